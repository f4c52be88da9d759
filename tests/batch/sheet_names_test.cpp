// File names of the calculation sheets for hostile ids: one run's sequence,
// so that repeats meet the names handed out before them.
#include "batch/sheet_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kalvera::batch {
namespace {

struct TNameCase {
    std::string Id;
    long Line;
    std::string Name;
};

TEST(SheetNames, HostileIdsGiveDistinctSafeNames) {
    const TNameCase cases[] = {
        {"north", 2, "north.pdf"},
        {"../x", 3, "_._x.pdf"},                  // no climbing out of the folder
        {"/etc/x", 4, "_etc_x.pdf"},              // no absolute path
        {"con", 5, "_con.pdf"},                   // device names of other systems
        {"CON.txt", 6, "_CON.txt.pdf"},           //
        {"lpt9", 7, "_lpt9.pdf"},                 //
        {"", 8, "8.pdf"},                         // no id: the line
        {"north", 9, "north-2.pdf"},              // a repeat
        {"NORTH", 10, "NORTH-3.pdf"},             // a repeat on a case-blind disk
        {"8", 11, "8-2.pdf"},                     // meets a line's name
        {"..", 12, "__.pdf"},                     //
        {".", 13, "_.pdf"},                       //
        {".hidden", 14, "_hidden.pdf"},           // no hidden file
        {"a\\b:c*?\"<>|", 15, "a_b_c______.pdf"}, //
        {"tab\tnew\nline", 16, "tab_new_line.pdf"},
        {"север 1", 17, "север_1.pdf"}, // non-ASCII letters stay
        {"x-2", 18, "x-2.pdf"},         //
        {"x", 19, "x.pdf"},             //
        {"x", 20, "x-3.pdf"},           // "x-2" is taken by an id
        // Invisible or reordering characters: each one "_", its bytes whole.
        {"a\u0085b", 21, "a_b.pdf"},                   // C1 next line
        {"a\u009Fb\u0080", 22, "a_b_.pdf"},            // C1, both ends of the block
        {"bill\u202Efdp.exe", 23, "bill_fdp.exe.pdf"}, // right-to-left override
        {"\u2066x\u2069", 24, "_x_.pdf"},              // isolates
        {"l\u200Er\u200Fz\u200B", 25, "l_r_z_.pdf"},   // direction marks, zero width
        {"\u061C\uFEFFq\u2028", 26, "__q_.pdf"},
        {"\x7F\x01", 27, "__-2.pdf"}, // C0 and DEL
        {"\xFF\xC3", 28, "__-3.pdf"}, // no UTF-8 at all: byte by byte
        // Spaces that draw as nothing or as a gap, and look-alikes of the
        // characters a name must not hold.
        {"ж\u00A0ё", 29, "ж_ё.pdf"},                  // no-break space
        {"\u3000\u2800\u3164", 30, "___.pdf"},        // ideographic space, Braille blank, filler
        {"a\u2215b\uFF0Fc", 31, "a_b_c.pdf"},         // division slash, fullwidth solidus
        {"north\u2024pdf", 32, "north_pdf.pdf"},      // one dot leader
        {"x\U000E0041\U000E007Fy", 33, "x__y.pdf"},   // tag characters
        {"\u2002\u202F\u205F\u1680", 34, "____.pdf"}, // other spaces
        {"s\u00ADt\u2060u\uFE0F", 35, "s_t_u_.pdf"},  // soft hyphen, word joiner, selector
        {"c\uFF3Cd\uFF1Ae\uFF0E", 36, "c_d_e_.pdf"},  // fullwidth \ : .
        {"q\u2044r\u29F8s\u2216", 37, "q_r_s_.pdf"},  // fraction slash, big solidus, set minus
        {"\u115F\uFFA0\u034F\u180E", 38, "____-2.pdf"},
        {"\xC0\xAF\xED\xA0\x80", 39, "_____.pdf"}, // overlong "/", a surrogate
        // No name a command would take for an option.
        {"-rf", 40, "_rf.pdf"},
        {"--help", 41, "_-help.pdf"},
        {"-", 42, "_-2.pdf"}, // "." took "_.pdf"
    };
    TSheetNames names;
    for (const TNameCase &c : cases) {
        SCOPED_TRACE(c.Id);
        EXPECT_EQ(names.NameFor(c.Id, c.Line), c.Name);
    }
}

TEST(SheetNames, LongIdsAreCutWholeCharactersAndStayDistinct) {
    std::string cyrillic;
    for (int i = 0; i < 100; ++i)
        cyrillic += "щ"; // two bytes each
    const std::string ids[] = {std::string(300, 'x'), std::string(300, 'x'), cyrillic};
    TSheetNames names;
    std::set<std::string> seen;
    std::string last;
    for (const std::string &id : ids) {
        last = names.NameFor(id, 2);
        EXPECT_LE(last.size(), TSheetNames::kLongestName);
        EXPECT_TRUE(last.ends_with(".pdf"));
        EXPECT_TRUE(seen.insert(last).second) << last;
    }
    // The Cyrillic name is cut between characters: only whole "щ" remain.
    const std::string stem = last.substr(0, last.size() - 4);
    ASSERT_FALSE(stem.empty());
    EXPECT_EQ(stem.size() % 2, 0u);
    EXPECT_TRUE(cyrillic.starts_with(stem));
}

} // namespace
} // namespace kalvera::batch
