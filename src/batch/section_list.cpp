#include "batch/section_list.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <optional>

namespace kalvera::batch {

namespace {

constexpr std::size_t kMostDigits = 5; // 99999 mm, far beyond any sawn section

constexpr std::string_view kForm = "write each section as WIDTHxHEIGHT in whole millimetres "
                                   "(x, \u00D7 or Cyrillic \u0445 between them), "
                                   "e.g. 50x150,50x175";

// Strings are joined piece by piece: g++ 12 at -O3 takes `"'" + std::string(...)`
// for an overlapping copy.
std::string Joined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces)
        text.append(piece);
    return text;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

// Leading zeros, however many, change nothing ("000050" is 50).
std::optional<std::int32_t> ParseMillimetres(std::string_view text) {
    const std::size_t firstDigit = std::min(text.find_first_not_of('0'), text.size());
    if (!text.empty() && firstDigit == text.size())
        return std::nullopt; // zero
    text.remove_prefix(firstDigit);
    if (text.empty() || text.size() > kMostDigits ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value == 0)
        return std::nullopt;
    return value;
}

namespace {

// What may stand between width and height: the Latin letter, the
// multiplication sign and the Cyrillic letter "х", as a designer types a
// section ("50x175", "50×175", "50х175"), in either case.
constexpr std::string_view kCrosses[] = {"x", "X", "\u00D7", "\u0445", "\u0425"};

struct TCross {
    std::size_t At = std::string_view::npos;
    std::size_t Size = 0;
};

// The first cross at or after `from`.
TCross FindCross(std::string_view item, std::size_t from) {
    TCross first;
    for (std::string_view cross : kCrosses) {
        const std::size_t at = item.find(cross, from);
        if (at < first.At)
            first = {at, cross.size()};
    }
    return first;
}

std::variant<TSection, std::string> ParseSection(std::string_view item) {
    const TCross cross = FindCross(item, 0);
    if (cross.At == std::string_view::npos ||
        FindCross(item, cross.At + cross.Size).At != std::string_view::npos)
        return Joined({"'", item, "' is no section; ", kForm});
    const auto b = ParseMillimetres(Trimmed(item.substr(0, cross.At)));
    const auto h = ParseMillimetres(Trimmed(item.substr(cross.At + cross.Size)));
    if (!b || !h)
        return Joined(
            {"'", item, "' has a size that is no whole number of millimetres from 1 to 99999"});
    return TSection{*b, *h};
}

} // namespace

std::variant<std::vector<TSection>, std::string> ParseSectionList(std::string_view text) {
    std::vector<TSection> sections;
    std::size_t number = 0;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        const std::string_view item = Trimmed(
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        ++number;
        if (item.empty())
            return Joined({"item ", std::to_string(number), " is empty; ", kForm});
        auto parsed = ParseSection(item);
        if (auto *error = std::get_if<std::string>(&parsed))
            return std::move(*error);
        const TSection section = std::get<TSection>(parsed);
        if (std::find(sections.begin(), sections.end(), section) != sections.end())
            return Joined({"'", item, "' is listed twice"});
        sections.push_back(section);
        if (comma == std::string_view::npos)
            return sections;
        start = comma + 1;
    }
}

} // namespace kalvera::batch
