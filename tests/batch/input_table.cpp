#include "input_table.h"

namespace kalvera::batch::testing {

namespace {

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
        {"LEPokr", "10"},  {"LESnow", "120"}, {"LEYf", "1" + std::string(decimalSymbol) + "6"},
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
            const auto found = row.find(column);
            return found == row.end() ? std::string() : found->second;
        });
    return table;
}

} // namespace kalvera::batch::testing
