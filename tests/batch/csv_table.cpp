/*
 * Parses the text with libcsv callbacks that gather cells into a current row and finished rows
 * into a list, then splits the list into header and data rows. Lookup by name is a linear search
 * of the header, so the first of two equal names wins.
 */
#include "csv_table.h"

#include <csv.h>

#include <algorithm>
#include <stdexcept>

namespace kalvera::batch::testing {

namespace {

// As the space test it answers 0 for each byte, so libcsv trims nothing from bare cells.
int NoSpace(unsigned char) {
    return 0;
}

struct TCollector {
    std::vector<std::vector<std::string>> Rows;
    std::vector<std::string> Current;
};

void OnField(void *bytes, std::size_t size, void *data) {
    static_cast<TCollector *>(data)->Current.emplace_back(static_cast<const char *>(bytes), size);
}

void OnRow(int, void *data) {
    auto &collector = *static_cast<TCollector *>(data);
    collector.Rows.push_back(std::move(collector.Current));
    // A moved-from vector has no specified content, so it is emptied before the next row.
    collector.Current.clear();
}

} // namespace

TCsvTable::TCsvTable(std::string_view text, char delimiter) {
    csv_parser parser{};
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_space_func(&parser, NoSpace);
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
    TCollector collector;
    // csv_fini delivers a last row without a line break and, under CSV_STRICT_FINI, fails on an
    // open quotation mark.
    const bool parsed =
        csv_parse(&parser, text.data(), text.size(), OnField, OnRow, &collector) == text.size() &&
        csv_fini(&parser, OnField, OnRow, &collector) == 0;
    csv_free(&parser);
    if (!parsed || collector.Rows.empty())
        throw std::runtime_error("the output is no CSV table");
    header_ = std::move(collector.Rows.front());
    rows_.assign(std::make_move_iterator(collector.Rows.begin() + 1),
                 std::make_move_iterator(collector.Rows.end()));
}

const std::string &TCsvTable::At(std::size_t row, std::string_view column) const {
    const auto found = std::find(header_.begin(), header_.end(), column);
    if (found == header_.end())
        throw std::out_of_range("no output column " + std::string(column));
    return Row(row).at(static_cast<std::size_t>(found - header_.begin()));
}

} // namespace kalvera::batch::testing
