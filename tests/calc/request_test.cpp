#include "calc/request.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalvera {
namespace {

using enum TInputField;

struct TMissingCase {
    const char *name;
    bool givenLoads;
    std::vector<TInputField> emptied;
    TInputField expectedField;
    const char *expectedMessage;
};

class CheckRequestTest : public ::testing::TestWithParam<TMissingCase> {};

TEST_P(CheckRequestTest, NamesTheFirstMissingFieldOfTheMode) {
    const TMissingCase &c = GetParam();
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = c.givenLoads;
    for (TInputField field : c.emptied)
        request.Text(field).clear();
    const auto missing = CheckRequest(request);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->Field, c.expectedField);
    EXPECT_EQ(missing->Message, c.expectedMessage);
}

const std::vector<TInputField> kAllFields = {LEA,       LEB,    LEUgol, LEStrB,    LEStrH,
                                             LEStrStep, LEObrB, LEObrH, LEObrStep, LEPokr,
                                             LESnow,    LEYf,   LEqr,   LEqn};

INSTANTIATE_TEST_SUITE_P(
    Modes, CheckRequestTest,
    ::testing::Values(
        TMissingCase{"AllEmptyAssembled", false, kAllFields, LEA, "Укажите длину пролета А."},
        TMissingCase{"AllEmptyGiven", true, kAllFields, LEA, "Укажите длину пролета А."},
        TMissingCase{"SpanBHasLatinLetter", false, {LEB, LEUgol}, LEB, "Укажите длину пролета B."},
        TMissingCase{
            "Pitch", true, {LEUgol, LEStrH}, LEUgol, "Укажите укол наклона стропильной ноги."},
        TMissingCase{"RafterWidth",
                     false,
                     {LEStrB, LEStrStep},
                     LEStrB,
                     "Укажите ширину сечения стропильной ноги."},
        TMissingCase{"RafterHeight",
                     true,
                     {LEStrH, LEqr},
                     LEStrH,
                     "Укажите высоту сечения стропильной ноги."},
        TMissingCase{
            "RafterSpacing", false, {LEStrStep, LEYf}, LEStrStep, "Укажите шаг стропильных ног."},
        TMissingCase{
            "BattenWidth", false, {LEObrB, LEObrH}, LEObrB, "Укажите ширину сечения обрешетки."},
        TMissingCase{"BattenHeight",
                     false,
                     {LEObrH, LEObrStep},
                     LEObrH,
                     "Укажите высоту сечения обрешетки."},
        TMissingCase{
            "BattenSpacing", false, {LEObrStep, LEPokr}, LEObrStep, "Укажите шаг обрешетки."},
        TMissingCase{"Roofing", false, {LEPokr, LESnow}, LEPokr, "Укажите вес покрытия."},
        TMissingCase{"Snow", false, {LESnow, LEYf}, LESnow, "Укажите снеговую нагрузку."},
        TMissingCase{"SnowFactor",
                     false,
                     {LEYf, LEqr, LEqn},
                     LEYf,
                     "Укажите коэффициент запаса по снеговой нагрузке."},
        TMissingCase{
            "BothGivenLoadsEmpty", true, {LEqr, LEqn}, LEqr, "Укажите расчетную нагрузку."},
        TMissingCase{"GivenNormativeLoad",
                     true,
                     {LEqn, LEYf, LESnow},
                     LEqn,
                     "Укажите нормативную нагрузку."}),
    test_support::RowName());

TEST(CheckRequest, FieldsOfTheOtherModeAreNotLookedAt) {
    TRafterRequest assembled = DefaultRequest(".");
    assembled.Text(LEqr).clear();
    assembled.Text(LEqn).clear();
    EXPECT_FALSE(CheckRequest(assembled).has_value());

    TRafterRequest given = DefaultRequest(".");
    given.GivenLoads = true;
    for (TInputField field : {LEStrStep, LEObrB, LEObrH, LEObrStep, LEPokr, LESnow, LEYf})
        given.Text(field).clear();
    EXPECT_FALSE(CheckRequest(given).has_value());
}

TEST(CheckRequest, BlanksAreNotMissing) {
    TRafterRequest request = DefaultRequest(".");
    request.Text(LEA) = "   ";
    EXPECT_FALSE(CheckRequest(request).has_value());
}

TEST(InputFieldNames, RoundTripEveryField) {
    for (std::size_t i = 0; i < kInputFieldCount; ++i) {
        const auto field = static_cast<TInputField>(i);
        EXPECT_EQ(InputFieldByName(InputFieldName(field)), field) << InputFieldName(field);
    }
    EXPECT_FALSE(InputFieldByName("LEa").has_value());
}

} // namespace
} // namespace kalvera
