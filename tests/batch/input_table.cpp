/*
 * Builds rows as maps from column name to cell text and renders them as delimited text with a
 * header line. The given-loads row is the assembled one with some cells overridden, so a change to
 * a shared default reaches both. The column list alone decides which cells are written and in what
 * order. Recoding to UTF-16 is a separate step over finished text.
 */
#include "input_table.h"

#include <cstdint>

namespace kalvera::batch::testing {

namespace {

// Inner quotation marks are doubled: a"b becomes "a""b", while a;b under the delimiter ';' only
// gains the outer pair.
std::string Quoted(const std::string &text, char delimiter) {
    if (text.find_first_of(std::string{delimiter, '"', '\r', '\n'}) == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// Writes the low 16 bits as two bytes: 0xFEFF gives FF FE in little-endian order and FE FF
// otherwise.
void PutUnit(std::uint32_t unit, bool littleEndian, std::string &out) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out += littleEndian ? low : high;
    out += littleEndian ? high : low;
}

// "1,6" or "1.6", appended piece by piece: g++ 12 at -O3 takes the operator+
// of a literal and a string for overlapping copies (a false -Wrestrict).
std::string OnePointSix(std::string_view decimalSymbol) {
    std::string text = "1";
    text.append(decimalSymbol).append("6");
    return text;
}

} // namespace

const std::vector<std::string> &InputColumns() {
    static const std::vector<std::string> columns = {
        "LEA",       "LEB",    "LEUgol", "LEStrB", "LEStrH", "LEStrStep", "LEObrB", "LEObrH",
        "LEObrStep", "LEPokr", "LESnow", "LEYf",   "LEqr",   "LEqn",      "CBSort", "CB1",
    };
    return columns;
}

TInputRow DefaultAssembledRow(std::string_view decimalSymbol) {
    return {
        {"LEA", "3000"},   {"LEB", "2000"},   {"LEUgol", "30"},
        {"LEStrB", "50"},  {"LEStrH", "150"}, {"LEStrStep", "1200"},
        {"LEObrB", "100"}, {"LEObrH", "32"},  {"LEObrStep", "350"},
        {"LEPokr", "10"},  {"LESnow", "120"}, {"LEYf", OnePointSix(decimalSymbol)},
        {"LEqr", ""},      {"LEqn", ""},      {"CBSort", "2"},
        {"CB1", "0"},
    };
}

TInputRow DefaultGivenRow(std::string_view decimalSymbol) {
    return With(DefaultAssembledRow(decimalSymbol), {{"LEStrStep", ""},
                                                     {"LEObrB", ""},
                                                     {"LEObrH", ""},
                                                     {"LEObrStep", ""},
                                                     {"LEPokr", ""},
                                                     {"LESnow", ""},
                                                     {"LEYf", ""},
                                                     {"LEqr", "200"},
                                                     {"LEqn", "130"},
                                                     {"CB1", "1"}});
}

// The row comes by value, so the caller's own stays unchanged; a column it lacks, such as "id", is
// added.
TInputRow With(TInputRow row, const TInputRow &changes) {
    for (const auto &[column, text] : changes)
        row[column] = text;
    return row;
}

std::string RenderTable(const std::vector<std::string> &columns, const std::vector<TInputRow> &rows,
                        char delimiter, std::string_view lineBreak) {
    std::string table;
    auto line = [&](auto cellOf) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                table += delimiter;
            table += Quoted(cellOf(columns[i]), delimiter);
        }
        table += lineBreak;
    };
    line([](const std::string &column) { return column; });
    for (const TInputRow &row : rows)
        line([&row](const std::string &column) {
            // A column missing from the row gives an empty cell, and a cell whose name is not in
            // `columns` is left out.
            const auto found = row.find(column);
            return found == row.end() ? std::string() : found->second;
        });
    return table;
}

std::string Utf16WithMark(std::string_view utf8, bool littleEndian) {
    std::string out;
    PutUnit(0xFEFF, littleEndian, out);
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const unsigned char *end = p + utf8.size();
    while (p < end) {
        std::uint32_t code = *p;
        int extra = 0;
        // The lead byte tells how many bytes follow, and the mask keeps its payload: for D0 B4,
        // 0xD0 & 0x1F is 0x10 with one byte to come.
        if (code >= 0xF0) {
            code &= 0x07;
            extra = 3;
        } else if (code >= 0xE0) {
            code &= 0x0F;
            extra = 2;
        } else if (code >= 0xC0) {
            code &= 0x1F;
            extra = 1;
        }
        // Each further byte adds six bits: 0x10 << 6 | 0x34 is 0x434. The test against `end` stops
        // a sequence cut short by the end of the text.
        for (++p; extra > 0 && p < end; --extra, ++p)
            code = (code << 6) | (*p & 0x3FU);
        // Past 0xFFFF a surrogate pair is needed: 0x1F600 less 0x10000 is 0xF600, which gives
        // 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            PutUnit(0xD800 + ((code - 0x10000) >> 10), littleEndian, out);
            PutUnit(0xDC00 + ((code - 0x10000) & 0x3FF), littleEndian, out);
        } else {
            PutUnit(code, littleEndian, out);
        }
    }
    return out;
}

std::string OneGivenRowTable() {
    std::vector<std::string> columns = {"id"};
    columns.insert(columns.end(), InputColumns().begin(), InputColumns().end());
    return RenderTable(columns, {With(DefaultGivenRow(","), {{"id", "1"}})}, ';');
}

} // namespace kalvera::batch::testing
