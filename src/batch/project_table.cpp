#include "batch/project_table.h"

#include "batch/batch_errors.h"
#include "batch/column_map.h"
#include "batch/csv_reader.h"
#include "batch/decimal_evidence.h"
#include "batch/header_names.h"

#include <vector>

namespace kalvera::batch {

namespace {

// Every cell quoted, its quotation marks doubled (RFC 4180).
void AddCell(std::string &table, std::string_view text, bool first) {
    if (!first)
        table += ';';
    table += '"';
    for (char c : text) {
        if (c == '"')
            table += '"';
        table += c;
    }
    table += '"';
}

} // namespace

bool IsProjectPath(std::string_view path) {
    constexpr std::string_view kExtension = ".kalvera";
    return path.size() > kExtension.size() &&
           FoldedName(path.substr(path.size() - kExtension.size())) == kExtension;
}

std::optional<std::string> ProjectDecimalSymbol(const TProject &project) {
    std::optional<std::string> symbol;
    for (const TProjectElement &element : project.Elements) {
        if (symbol && *symbol != element.Request.DecimalSymbol)
            throw TInputError("the project's elements were typed with different decimal symbols (" +
                              *symbol + " and " + element.Request.DecimalSymbol +
                              "), which one table cannot hold");
        symbol = element.Request.DecimalSymbol;
    }
    return symbol;
}

std::string ProjectTable(const TProject &project) {
    (void)ProjectDecimalSymbol(project);
    std::string table;
    AddCell(table, "Марка", true);
    for (std::size_t i = 0; i < kInputFieldCount; ++i)
        AddCell(table, InputFieldName(static_cast<TInputField>(i)), false);
    AddCell(table, "CBSort", false);
    AddCell(table, "CB1", false);
    table += '\n';
    for (const TProjectElement &element : project.Elements) {
        AddCell(table, element.Mark, true);
        for (const std::string &text : element.Request.Texts)
            AddCell(table, text, false);
        AddCell(table, element.Request.Sort, false);
        AddCell(table, element.Request.GivenLoads ? "1" : "0", false);
        table += '\n';
    }
    return table;
}

TProject TableProject(TByteSource &input, std::optional<char> delimiter,
                      const std::string &decimalSymbol, const std::string &regional,
                      const TSheetParticulars &particulars, std::int32_t smallestWidth) {
    TCsvReader reader(input, delimiter);
    if (!reader.Next())
        throw TInputError("line 1: the table is empty; its first row must name the columns");
    const TColumnMap columns(reader.Cells(), reader.Line());
    const std::vector<std::string> header(reader.Cells().begin(), reader.Cells().end());
    const std::optional<std::size_t> idColumn = IdColumn(header);
    const TParticularColumns particularColumns(header);

    TProject project;
    std::vector<long> lines; // of each element's row, for a mark that stands twice
    // The table's own symbol, as its first row with a decimal says; kept as a
    // character, as assigning short literals to a string trips GCC 12's
    // false -Wrestrict at -O3.
    std::optional<char> tableSymbol;
    bool first = true;
    while (reader.Next()) {
        const std::span<const std::string> row = reader.Cells();
        const long line = reader.Line();
        if (row.size() != columns.ColumnCount())
            throw TInputError("line " + std::to_string(line) + ": the row has " +
                              std::to_string(row.size()) + " cells, the header " +
                              std::to_string(columns.ColumnCount()));
        if (decimalSymbol.empty() && !tableSymbol) {
            const TDecimalEvidence evidence = DecimalEvidenceOf(row, columns);
            if (evidence == TDecimalEvidence::Comma)
                tableSymbol = ',';
            else if (evidence == TDecimalEvidence::Point)
                tableSymbol = '.';
        }
        TProjectElement element;
        if (const auto reason = columns.Fill(row, line, element.Request))
            throw TInputError(*reason);
        element.SmallestWidth = smallestWidth;
        element.Mark = idColumn && !row[*idColumn].empty() ? row[*idColumn]
                                                           : "Элемент " + std::to_string(line);
        for (std::size_t i = 0; i < project.Elements.size(); ++i)
            if (project.Elements[i].Mark == element.Mark)
                throw TInputError("line " + std::to_string(line) + ": the mark " + element.Mark +
                                  " stands on line " + std::to_string(lines[i]) +
                                  " too; a project needs every mark once");
        if (first) {
            const TSheetParticulars own = particularColumns.Of(row, particulars);
            project.Object = own.Object;
            project.Designer = own.Designer;
            project.Checker = own.Checker;
            first = false;
        }
        project.Elements.push_back(std::move(element));
        lines.push_back(line);
    }
    const std::string symbol = !decimalSymbol.empty() ? decimalSymbol
                               : tableSymbol          ? std::string(1, *tableSymbol)
                                                      : regional;
    for (TProjectElement &element : project.Elements)
        element.Request.DecimalSymbol = symbol;
    return project;
}

} // namespace kalvera::batch
