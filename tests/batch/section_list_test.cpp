#include "batch/section_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvera::batch {
namespace {

struct TValidCase {
    const char *name;
    const char *Text;
    std::vector<TSection> Expected;
};

class SectionListValid : public ::testing::TestWithParam<TValidCase> {};

TEST_P(SectionListValid, GivesTheSectionsInTheirOrder) {
    const auto parsed = ParseSectionList(GetParam().Text);
    const auto *sections = std::get_if<std::vector<TSection>>(&parsed);
    ASSERT_NE(sections, nullptr) << std::get<std::string>(parsed);
    EXPECT_EQ(*sections, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SectionListValid,
    ::testing::Values(
        TValidCase{"three", "50x150,50x175,60x200", {{50, 150}, {50, 175}, {60, 200}}},
        TValidCase{"one", "250x250", {{250, 250}}},
        TValidCase{"unsorted_kept_as_given", "75x100,40x75", {{75, 100}, {40, 75}}},
        TValidCase{"capital_x_and_spaces", " 50X150 , 60 x 200 ", {{50, 150}, {60, 200}}},
        TValidCase{"wider_than_high", "200x100", {{200, 100}}},
        TValidCase{"largest_size", "99999x1", {{99999, 1}}},
        // Leading zeros count for nothing, however many there are.
        TValidCase{"leading_zeros", "050x0150,00060x000200", {{50, 150}, {60, 200}}},
        TValidCase{"many_leading_zeros", "000050x0000000150", {{50, 150}}},
        TValidCase{"zeros_before_five_digits", "0000099999x01", {{99999, 1}}},
        // The multiplication sign and the Cyrillic letter, as a designer types them.
        TValidCase{"multiplication_sign", "50\u00D7175", {{50, 175}}},
        TValidCase{"cyrillic_letters", "50\u0445175, 60 \u0425 200", {{50, 175}, {60, 200}}},
        TValidCase{"every_cross_in_one_list",
                   "50x150,50\u00D7175,60\u0445200",
                   {{50, 150}, {50, 175}, {60, 200}}}),
    [](const auto &row) { return std::string(row.param.name); });

struct TMalformedCase {
    const char *name;
    const char *Text;
    const char *Reason; // a part of the error text
};

class SectionListMalformed : public ::testing::TestWithParam<TMalformedCase> {};

TEST_P(SectionListMalformed, SaysWhatIsWrong) {
    const auto parsed = ParseSectionList(GetParam().Text);
    const auto *error = std::get_if<std::string>(&parsed);
    ASSERT_NE(error, nullptr) << "accepted";
    EXPECT_NE(error->find(GetParam().Reason), std::string::npos) << *error;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SectionListMalformed,
    ::testing::Values(
        TMalformedCase{"empty", "", "item 1 is empty"},
        TMalformedCase{"blank", "   ", "item 1 is empty"},
        TMalformedCase{"empty_item", "50x150,,60x200", "item 2 is empty"},
        TMalformedCase{"trailing_comma", "50x150,", "item 2 is empty"},
        TMalformedCase{"no_cross", "50150", "'50150' is no section"},
        TMalformedCase{"two_crosses", "50x150x2", "'50x150x2' is no section"},
        TMalformedCase{"other_separator", "50*150", "'50*150' is no section"},
        TMalformedCase{"sign_and_letter", "50\u00D7150\u04452", "is no section"},
        TMalformedCase{"two_signs", "50\u00D7\u00D7150", "is no section"},
        TMalformedCase{"cyrillic_es_is_no_cross", "50\u0441150", "is no section"},
        TMalformedCase{"missing_height", "50x", "'50x' has a size"},
        TMalformedCase{"missing_width", "x150", "'x150' has a size"},
        TMalformedCase{"zero", "0x150", "'0x150' has a size"},
        TMalformedCase{"zeros_only", "50x0000000", "'50x0000000' has a size"},
        TMalformedCase{"zeros_before_six_digits", "0100000x150", "'0100000x150' has a size"},
        TMalformedCase{"negative", "-50x150", "'-50x150' has a size"},
        TMalformedCase{"fraction", "50.5x150", "'50.5x150' has a size"},
        TMalformedCase{"too_many_digits", "100000x150", "'100000x150' has a size"},
        TMalformedCase{"beyond_int", "50x99999999999999999999", "has a size"},
        TMalformedCase{"listed_twice", "50x150,60x200,50X150", "'50X150' is listed twice"},
        TMalformedCase{"listed_twice_with_a_sign", "50x150,50\u00D7150", "is listed twice"}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace kalvera::batch
