#include "batch/column_map.h"

#include "batch/csv_reader.h"
#include "batch/header_names.h"

#include <limits>

namespace kalvera::batch {

namespace {

constexpr std::size_t kAbsent = std::numeric_limits<std::size_t>::max();
constexpr std::string_view kSortColumn = "CBSort";
constexpr std::string_view kModeColumn = "CB1";

std::string LinePrefix(long line) {
    return "line " + std::to_string(line) + ": ";
}

void Place(std::size_t &slot, std::size_t column, std::string_view name, long line) {
    if (slot != kAbsent)
        throw TInputError(LinePrefix(line) + "the column " + std::string(name) + " stands twice");
    slot = column;
}

} // namespace

TColumnMap::TColumnMap(std::span<const std::string> header, long line)
    : columnCount_(header.size()) {
    fields_.fill(kAbsent);
    sort_ = givenLoads_ = kAbsent;
    for (std::size_t column = 0; column < header.size(); ++column) {
        const std::string &name = header[column];
        const THeaderColumn named = HeaderColumn(name);
        if (named.Kind == THeaderKind::Field)
            Place(fields_[static_cast<std::size_t>(named.Field)], column, name, line);
        else if (named.Kind == THeaderKind::Grade)
            Place(sort_, column, name, line);
        else if (named.Kind == THeaderKind::Mode)
            Place(givenLoads_, column, name, line);
        else
            carried_.push_back(column);
    }

    std::string missing;
    auto note = [&missing](std::string_view name) {
        missing += missing.empty() ? "" : ", ";
        missing += name;
    };
    for (std::size_t i = 0; i < kInputFieldCount; ++i)
        if (fields_[i] == kAbsent)
            note(InputFieldName(static_cast<TInputField>(i)));
    if (sort_ == kAbsent)
        note(kSortColumn);
    if (givenLoads_ == kAbsent)
        note(kModeColumn);
    if (!missing.empty())
        throw TInputError(LinePrefix(line) + "the header lacks the column" +
                          std::string(missing.find(',') == std::string::npos ? " " : "s ") +
                          missing);
}

std::optional<std::string> TColumnMap::Fill(std::span<const std::string> row, long line,
                                            TRafterRequest &request) const {
    const std::string &sort = row[sort_];
    if (sort != "1" && sort != "2" && sort != "3")
        return "line " + std::to_string(line) + ": CBSort must be 1, 2 or 3, not '" + sort + "'";
    const std::string &mode = row[givenLoads_];
    if (mode != "0" && mode != "1")
        return "line " + std::to_string(line) + ": CB1 must be 0 or 1, not '" + mode + "'";

    for (std::size_t i = 0; i < kInputFieldCount; ++i)
        request.Texts[i].assign(row[fields_[i]]);
    request.Sort.assign(sort);
    request.GivenLoads = mode == "1";
    return std::nullopt;
}

} // namespace kalvera::batch
