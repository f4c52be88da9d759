// Which carried cells a spreadsheet would take for a formula, and the
// apostrophe that makes them text.
#include "batch/spreadsheet_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvera::batch {
namespace {

using namespace std::string_literals;

struct TTextCase {
    std::string Cell;
    std::string Written;
};

TEST(SpreadsheetText, FormulaCellsGetAnApostropheNumbersAndTextStay) {
    const TTextCase cases[] = {
        {"=HYPERLINK(\"http://x\";\"y\")", "'=HYPERLINK(\"http://x\";\"y\")"},
        {"=1+1", "'=1+1"},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "'\r=1"},
        {"\0=1"s, "'\0=1"s},
        {"   =1", "'   =1"},           // blanks a reader may trim
        {"+7 913 000", "'+7 913 000"}, // a telephone number is no plain number
        {"-", "'-"},
        {"-e5", "'-e5"},
        {"-1,", "'-1,"},
        // Numbers stay numbers, in either decimal notation.
        {"-12,5", "-12,5"},
        {"-12.5", "-12.5"},
        {"+3", "+3"},
        {"-1.5e-3", "-1.5e-3"},
        {"  -4", "  -4"},
        // Text whose danger is not at its start stays as it is.
        {"north", "north"},
        {"a=b", "a=b"},
        {"'=quoted already", "'=quoted already"},
        {"", ""},
        {"   ", "   "},
        {"Север", "Север"},
    };
    for (const TTextCase &c : cases) {
        SCOPED_TRACE(c.Cell);
        EXPECT_EQ(SpreadsheetText(c.Cell), c.Written);
        EXPECT_EQ(ReadsAsFormula(c.Cell), c.Written != c.Cell);
    }
}

} // namespace
} // namespace kalvera::batch
