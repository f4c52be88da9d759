// Section selection against the calculation "Расчет" runs on its own: each
// section's texts typed into the request and the whole request calculated.
#include "calc/section_selection.h"

#include "calc/calculation.h"
#include "random_requests.h"
#include "support/extended_testing.h"
#include "support/same_result.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kalvera {
namespace {

using enum TInputField;

} // namespace

// Shows a section as "50 x 150" in failure messages.
void PrintTo(const TSection &section, std::ostream *out) {
    *out << section.B << " x " << section.H;
}

namespace {

// What "Расчет" gives for `request` with `section` typed into the form.
TCalculationOutcome CalculateTyped(TRafterRequest request, TSection section) {
    request.Text(LEStrB) = std::to_string(section.B);
    request.Text(LEStrH) = std::to_string(section.H);
    return Calculate(request);
}

bool PassesTyped(const TRafterRequest &request, TSection section) {
    const TCalculationOutcome outcome = CalculateTyped(request, section);
    const auto *calculation = std::get_if<TCalculation>(&outcome);
    return calculation != nullptr && calculation->Result.StrengthOk &&
           calculation->Result.DeflectionOk;
}

std::vector<TSection> Sections(const std::vector<TCandidate> &candidates) {
    std::vector<TSection> sections;
    for (const TCandidate &candidate : candidates)
        sections.push_back(candidate.Section);
    return sections;
}

TSelection Selected(const TSelectionOutcome &outcome) {
    if (const auto *selection = std::get_if<TSelection>(&outcome))
        return *selection;
    ADD_FAILURE() << "the selection stopped at a request fault";
    return {};
}

TRafterRequest GivenLoads(std::string design, std::string normative) {
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = true;
    request.Text(LEqr) = std::move(design);
    request.Text(LEqn) = std::move(normative);
    return request;
}

struct TModeCase {
    const char *name;
    bool GivenLoads;
    TSection Proposal; // worked out once by typing sections into the window
};

class SelectionOfDefaultInputs : public ::testing::TestWithParam<TModeCase> {
  protected:
    TRafterRequest Request() const {
        TRafterRequest request = DefaultRequest(",");
        request.GivenLoads = GetParam().GivenLoads;
        return request;
    }
};

TEST_P(SelectionOfDefaultInputs, PassingSetIsWhatRasschetPassesOneByOne) {
    const TRafterRequest request = Request();
    const TSelection selection = Selected(SelectSection(request, StandardSections()));

    std::vector<TSection> expected;
    for (const TSection &section : StandardSections())
        if (PassesTyped(request, section))
            expected.push_back(section);
    std::vector<TSection> passing = Sections(selection.Passing);
    auto byWidthThenHeight = [](const TSection &a, const TSection &b) {
        return a.B != b.B ? a.B < b.B : a.H < b.H;
    };
    std::sort(passing.begin(), passing.end(), byWidthThenHeight);
    EXPECT_EQ(passing, expected);
    EXPECT_FALSE(selection.Closest.has_value());
    EXPECT_TRUE(selection.Failed.empty());
    EXPECT_EQ(selection.Tried, StandardSections().size());
}

TEST_P(SelectionOfDefaultInputs, EachVerdictIsBitForBitTheTypedOne) {
    const TRafterRequest request = Request();
    const TSelection selection = Selected(SelectSection(request, StandardSections()));
    ASSERT_FALSE(selection.Passing.empty());
    for (const TCandidate &candidate : selection.Passing) {
        SCOPED_TRACE(::testing::PrintToString(candidate.Section));
        const TCalculationOutcome typed = CalculateTyped(request, candidate.Section);
        ASSERT_TRUE(std::holds_alternative<TCalculation>(typed));
        const TCalculation &expected = std::get<TCalculation>(typed);
        EXPECT_TRUE(SameResult(candidate.Result(), expected.Result));
        EXPECT_TRUE(SameLoads(candidate.Calculation().Loads, expected.Loads));
        EXPECT_EQ(candidate.Calculation().Input.StrBmm, expected.Input.StrBmm);
        EXPECT_EQ(candidate.Calculation().Input.StrHmm, expected.Input.StrHmm);
    }
}

TEST_P(SelectionOfDefaultInputs, ProposalPassesAndEveryLighterNeighbourFails) {
    const TRafterRequest request = Request();
    const TSelection selection = Selected(SelectSection(request, StandardSections()));
    ASSERT_FALSE(selection.Passing.empty());
    const TSection proposal = selection.Passing.front().Section;
    EXPECT_EQ(proposal, GetParam().Proposal);
    EXPECT_TRUE(PassesTyped(request, proposal));
    for (const TSection &section : StandardSections()) {
        if (section.Area() < proposal.Area()) {
            EXPECT_FALSE(PassesTyped(request, section)) << section.B << " x " << section.H;
        }
    }
}

TEST_P(SelectionOfDefaultInputs, EverySectionTriedComesBackOnceWithTheTypedVerdicts) {
    const TRafterRequest request = Request();
    const TSelection selection = Selected(SelectSection(request, StandardSections()));
    ASSERT_EQ(selection.Passing.size() + selection.Rejected.size() + selection.Failed.size(),
              selection.Tried);
    std::vector<TSection> returned = Sections(selection.Passing);
    for (const TCandidate &candidate : selection.Rejected) {
        SCOPED_TRACE(::testing::PrintToString(candidate.Section));
        returned.push_back(candidate.Section);
        const TCalculationOutcome typed = CalculateTyped(request, candidate.Section);
        ASSERT_TRUE(std::holds_alternative<TCalculation>(typed));
        const TRafterResult &expected = std::get<TCalculation>(typed).Result;
        EXPECT_TRUE(SameResult(candidate.Result(), expected));
        const TFailedChecks fails =
            !expected.StrengthOk
                ? (expected.DeflectionOk ? TFailedChecks::Strength : TFailedChecks::Both)
                : TFailedChecks::Deflection;
        EXPECT_FALSE(expected.StrengthOk && expected.DeflectionOk);
        EXPECT_EQ(candidate.FailedChecks(), fails);
    }
    std::vector<TSection> everySection(StandardSections().begin(), StandardSections().end());
    auto byWidthThenHeight = [](const TSection &a, const TSection &b) {
        return a.B != b.B ? a.B < b.B : a.H < b.H;
    };
    std::sort(returned.begin(), returned.end(), byWidthThenHeight);
    EXPECT_EQ(returned, everySection);
}

TEST_P(SelectionOfDefaultInputs, RejectedComeLightestFirstAsThePassingDo) {
    const TSelection selection = Selected(SelectSection(Request(), StandardSections()));
    ASSERT_GT(selection.Rejected.size(), 1u);
    for (std::size_t i = 1; i < selection.Rejected.size(); ++i) {
        const TSection &before = selection.Rejected[i - 1].Section;
        const TSection &after = selection.Rejected[i].Section;
        SCOPED_TRACE(::testing::PrintToString(after));
        EXPECT_TRUE(before.Area() < after.Area() ||
                    (before.Area() == after.Area() &&
                     (before.H > after.H || (before.H == after.H && before.B < after.B))));
    }
}

INSTANTIATE_TEST_SUITE_P(BothLoadModes, SelectionOfDefaultInputs,
                         ::testing::Values(TModeCase{"assembled_loads", false, {40, 200}},
                                           TModeCase{"given_loads", true, {40, 175}}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(SelectSection, EqualAreasPutTheHigherSectionFirst) {
    // 50 x 150, 60 x 125 and 75 x 100 all have 7500 mm2; light loads pass them all.
    const TSection sections[] = {{75, 100}, {100, 100}, {50, 150}, {40, 75}, {60, 125}};
    const TSelection selection = Selected(SelectSection(GivenLoads("10", "5"), sections));
    EXPECT_EQ(Sections(selection.Passing),
              (std::vector<TSection>{{40, 75}, {50, 150}, {60, 125}, {75, 100}, {100, 100}}));
}

TEST(SelectSection, NoneEnoughNamesTheClosestByItsLargerUse) {
    // Under a tenfold load nothing passes; the 100 x 200 is the stiffest and strongest.
    const TSection sections[] = {{40, 75}, {100, 200}, {50, 100}};
    const TSelection selection = Selected(SelectSection(GivenLoads("2000", "1300"), sections));
    EXPECT_TRUE(selection.Passing.empty());
    ASSERT_TRUE(selection.Closest.has_value());
    EXPECT_EQ(selection.Closest->Section, (TSection{100, 200}));
    EXPECT_FALSE(selection.Closest->Passes());
    // The closest is listed among the rejected too, all of them lightest first.
    EXPECT_EQ(Sections(selection.Rejected),
              (std::vector<TSection>{{40, 75}, {50, 100}, {100, 200}}));
}

TEST(SelectSection, ClosestIsTheLeastUsedNotTheHeaviest) {
    // Under a tenfold load nothing passes. The square 150 x 150 is the heaviest
    // and is tried last, yet the taller 75 x 275 is stronger and stiffer.
    const TSection sections[] = {{150, 150}, {75, 275}, {44, 75}};
    const TSelection selection = Selected(SelectSection(GivenLoads("2000", "1300"), sections));
    ASSERT_TRUE(selection.Passing.empty());
    ASSERT_TRUE(selection.Closest.has_value());
    EXPECT_EQ(selection.Closest->Section, (TSection{75, 275}));
}

TEST(SelectSection, OneFailingCandidateDoesNotStopTheOthers) {
    // A 1 x 1 section has no whole cubic millimetre of modulus: its stress divides by zero.
    const TSection sections[] = {{1, 1}, {50, 150}, {40, 75}};
    const TSelection selection = Selected(SelectSection(GivenLoads("200", "130"), sections));
    EXPECT_EQ(Sections(selection.Passing), (std::vector<TSection>{{50, 150}}));
    ASSERT_EQ(selection.Failed.size(), 1u);
    EXPECT_EQ(selection.Failed[0].Section, (TSection{1, 1}));
    const auto *failure = std::get_if<TCalcFailure>(&selection.Failed[0].Outcome);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->Kind, TFailureKind::ZeroDivide);
    EXPECT_FALSE(selection.Failed[0].Passes());
}

TEST(SelectSection, FailedChecksNameEachCheckThatFails) {
    // Under the default request 40 x 75 fails both checks; on 6 m spans a low
    // 100 x 100 bends too far (some 10 cm) under a moment it carries; on
    // 1,5 m spans a heavy load overstresses a 40 x 75 that hardly bends.
    struct TRow {
        const char *name;
        TRafterRequest Request;
        TSection Section;
        TFailedChecks Fails;
    };
    TRafterRequest longSpan = GivenLoads("35", "30");
    longSpan.Text(LEA) = "6000";
    longSpan.Text(LEB) = "6000";
    TRafterRequest shortSpan = GivenLoads("800", "100");
    shortSpan.Text(LEA) = "1500";
    shortSpan.Text(LEB) = "1500";
    const TRow rows[] = {
        {"both", DefaultRequest(","), {40, 75}, TFailedChecks::Both},
        {"deflection", longSpan, {100, 100}, TFailedChecks::Deflection},
        {"strength", shortSpan, {40, 75}, TFailedChecks::Strength},
    };
    for (const TRow &row : rows) {
        SCOPED_TRACE(row.name);
        const TSection sections[] = {row.Section};
        const TSelection selection = Selected(SelectSection(row.Request, sections));
        ASSERT_EQ(selection.Rejected.size(), 1u);
        EXPECT_EQ(selection.Rejected[0].FailedChecks(), row.Fails);
        const TCalculationOutcome typed = CalculateTyped(row.Request, row.Section);
        ASSERT_TRUE(std::holds_alternative<TCalculation>(typed));
        EXPECT_EQ(std::get<TCalculation>(typed).Result.StrengthOk,
                  row.Fails == TFailedChecks::Deflection);
        EXPECT_EQ(std::get<TCalculation>(typed).Result.DeflectionOk,
                  row.Fails == TFailedChecks::Strength);
    }
}

struct TThicknessCase {
    const char *name;
    bool GivenLoads;
    std::int32_t SmallestWidth; // mm
};

class SelectionWithSmallestThickness : public ::testing::TestWithParam<TThicknessCase> {};

// The filter is the same as handing SelectSection only the wide enough
// sections: same proposal, same candidates, bit for bit.
TEST_P(SelectionWithSmallestThickness, IsTheSelectionOfTheWideEnoughSectionsAlone) {
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = GetParam().GivenLoads;
    const std::int32_t smallest = GetParam().SmallestWidth;
    std::vector<TSection> wideEnough;
    for (const TSection &section : StandardSections())
        if (section.B >= smallest)
            wideEnough.push_back(section);

    const TSelection filtered =
        Selected(SelectSection(request, StandardSections(), TSelectionOptions{smallest}));
    const TSelection alone = Selected(SelectSection(request, wideEnough));
    EXPECT_EQ(filtered.Tried, wideEnough.size());
    EXPECT_EQ(Sections(filtered.Passing), Sections(alone.Passing));
    EXPECT_EQ(Sections(filtered.Rejected), Sections(alone.Rejected));
    for (const std::vector<TCandidate> *list : {&filtered.Passing, &filtered.Rejected})
        for (const TCandidate &candidate : *list)
            EXPECT_GE(candidate.Section.B, smallest) << candidate.Section.B;
    if (!filtered.Passing.empty()) {
        const TCalculationOutcome typed = CalculateTyped(request, filtered.Passing[0].Section);
        ASSERT_TRUE(std::holds_alternative<TCalculation>(typed));
        EXPECT_TRUE(SameResult(filtered.Passing[0].Result(), std::get<TCalculation>(typed).Result));
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, SelectionWithSmallestThickness,
                         ::testing::Values(TThicknessCase{"none_assembled", false, 0},
                                           TThicknessCase{"catalogue_smallest_given", true, 40},
                                           TThicknessCase{"between_widths_assembled", false, 45},
                                           TThicknessCase{"fifty_given", true, 50},
                                           TThicknessCase{"hundred_assembled", false, 100},
                                           TThicknessCase{"widest_only_given", true, 250}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(SelectSection, SmallestThicknessOfTheCatalogueChangesNothing) {
    for (const bool given : {false, true}) {
        TRafterRequest request = DefaultRequest(",");
        request.GivenLoads = given;
        const TSelection plain = Selected(SelectSection(request, StandardSections()));
        const TSelection forty =
            Selected(SelectSection(request, StandardSections(), TSelectionOptions{40}));
        EXPECT_EQ(Sections(plain.Passing), Sections(forty.Passing));
        EXPECT_EQ(Sections(plain.Rejected), Sections(forty.Rejected));
        EXPECT_EQ(plain.Tried, forty.Tried);
    }
}

TEST(SelectSection, ThickerThanEverySectionTriesNone) {
    const TSelectionOutcome outcome =
        SelectSection(DefaultRequest(","), StandardSections(), TSelectionOptions{251});
    const TSelection selection = Selected(outcome);
    EXPECT_EQ(selection.Tried, 0u);
    EXPECT_TRUE(selection.Passing.empty());
    EXPECT_TRUE(selection.Rejected.empty());
    EXPECT_TRUE(selection.Failed.empty());
    EXPECT_FALSE(selection.Closest.has_value());
}

TEST(SelectSection, ThickerThanEverySectionStillReportsAMissingField) {
    TRafterRequest request = DefaultRequest(",");
    request.Text(LEA).clear();
    const TSelectionOutcome outcome =
        SelectSection(request, StandardSections(), TSelectionOptions{251});
    EXPECT_TRUE(std::holds_alternative<TMissingField>(outcome));
}

TEST(SelectSection, LeavesNoFloatingPointFlagRaised) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const TSelectionOutcome outcome = SelectSection(DefaultRequest(","), StandardSections());
    EXPECT_TRUE(std::holds_alternative<TSelection>(outcome));
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

struct TFaultCase {
    const char *name;
    bool GivenLoads;
    std::vector<std::pair<TInputField, std::string>> Texts;
    // The message "Расчет" shows; the test also checks it is what "Расчет" gives.
    const char *Message;
};

class SelectionFault : public ::testing::TestWithParam<TFaultCase> {};

TEST_P(SelectionFault, GivesTheMessageOfRasschetInItsOrder) {
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = GetParam().GivenLoads;
    for (const auto &[field, text] : GetParam().Texts)
        request.Text(field) = text;

    const TSelectionOutcome selected = SelectSection(request, StandardSections());
    const TCalculationOutcome typed = CalculateTyped(request, {50, 150});
    std::string message;
    if (const auto *missing = std::get_if<TMissingField>(&selected)) {
        const auto *typedMissing = std::get_if<TMissingField>(&typed);
        ASSERT_NE(typedMissing, nullptr);
        EXPECT_EQ(missing->Field, typedMissing->Field);
        EXPECT_EQ(missing->Message, typedMissing->Message);
        message = missing->Message;
    } else if (const auto *failure = std::get_if<TCalcFailure>(&selected)) {
        const auto *typedFailure = std::get_if<TCalcFailure>(&typed);
        ASSERT_NE(typedFailure, nullptr);
        EXPECT_EQ(failure->Kind, typedFailure->Kind);
        EXPECT_EQ(failure->Message, typedFailure->Message);
        message = failure->Message;
    } else {
        FAIL() << "the selection ran";
    }
    EXPECT_EQ(message, GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, SelectionFault,
    ::testing::Values(
        TFaultCase{"span_a_missing_before_width",
                   false,
                   {{LEA, ""}, {LEStrB, ""}},
                   "Укажите длину пролета А."},
        TFaultCase{"pitch_missing", true, {{LEUgol, ""}}, "Укажите укол наклона стропильной ноги."},
        TFaultCase{"spacing_missing_after_empty_height",
                   false,
                   {{LEStrH, ""}, {LEStrStep, ""}},
                   "Укажите шаг стропильных ног."},
        TFaultCase{"design_load_missing",
                   true,
                   {{LEqr, ""}, {LEStrB, "x"}},
                   "Укажите расчетную нагрузку."},
        TFaultCase{"span_b_no_number",
                   false,
                   {{LEB, "2 000"}},
                   "'2 000' is not a valid floating point value"},
        TFaultCase{"normative_read_before_design",
                   true,
                   {{LEqr, "a"}, {LEqn, "b"}},
                   "'b' is not a valid floating point value"},
        TFaultCase{
            "zero_spans", true, {{LEA, "0"}, {LEB, "0"}}, "Invalid floating point operation"},
        TFaultCase{"pitch_beyond_any_cosine",
                   false,
                   {{LEUgol, "100000000000000000000"}},
                   "Invalid floating point operation"},
        TFaultCase{
            "zero_batten_spacing", false, {{LEObrStep, "0"}}, "Floating point division by zero"},
        // 3e38 m fits a float, its length along a 30 degree slope does not:
        // the slope lengths, formed once for every section, fault alike.
        TFaultCase{
            "slope_length_overflows_assembled", false, {{LEA, "3e41"}}, "Floating point overflow"},
        TFaultCase{
            "slope_length_overflows_given", true, {{LEB, "3e41"}}, "Floating point overflow"},
        // The slope length fits a float but not in centimetres; the load is
        // small enough for the moment to stay finite, so every section's
        // stress check runs before the deflection check's lengths fault.
        TFaultCase{"longer_length_in_centimetres_overflows",
                   true,
                   {{LEA, "2,95e39"}, {LEqr, "1e-40"}, {LEqn, "1e-40"}},
                   "Floating point overflow"}),
    [](const auto &row) { return std::string(row.param.name); });

struct TIgnoredSectionCase {
    const char *name;
    const char *Width;
    const char *Height;
};

class SelectionIgnoresTheTypedSection : public ::testing::TestWithParam<TIgnoredSectionCase> {};

TEST_P(SelectionIgnoresTheTypedSection, SameProposalWhateverTheFieldsHold) {
    TRafterRequest request = DefaultRequest(",");
    request.Text(LEStrB) = GetParam().Width;
    request.Text(LEStrH) = GetParam().Height;
    const TSelection selection = Selected(SelectSection(request, StandardSections()));
    ASSERT_FALSE(selection.Passing.empty());
    EXPECT_EQ(selection.Passing.front().Section, (TSection{40, 200}));
}

INSTANTIATE_TEST_SUITE_P(Texts, SelectionIgnoresTheTypedSection,
                         ::testing::Values(TIgnoredSectionCase{"both_empty", "", ""},
                                           TIgnoredSectionCase{"not_numbers", "abc", "5,5"},
                                           TIgnoredSectionCase{"huge", "9999999", "9999999"}),
                         [](const auto &row) { return std::string(row.param.name); });

// A selection keeping the proposal only is the selection keeping every
// section, told in fewer words: the same outcome, proposal, counts, failed
// sections and closest one, bit for bit. Checked on the fault table's
// requests, on random ones, on ones where a section sits on the limit of a
// check and on ones where no section passes.
void ExpectSameSelection(const TRafterRequest &request, std::span<const TSection> sections) {
    SCOPED_TRACE(::testing::PrintToString(request.Texts) + " grade " + request.Sort +
                 (request.GivenLoads ? " given" : " assembled"));
    const TSelectionOutcome every = SelectSection(request, sections);
    const TSelectionOutcome proposal =
        SelectSection(request, sections, TSelectionOptions{0, TSelectionDetail::Proposal});
    ASSERT_EQ(every.index(), proposal.index());
    if (const auto *failure = std::get_if<TCalcFailure>(&every)) {
        EXPECT_EQ(failure->Message, std::get<TCalcFailure>(proposal).Message);
        return;
    }
    if (const auto *missing = std::get_if<TMissingField>(&every)) {
        EXPECT_EQ(missing->Message, std::get<TMissingField>(proposal).Message);
        return;
    }
    const TSelection &all = std::get<TSelection>(every);
    const TSelection &few = std::get<TSelection>(proposal);
    EXPECT_EQ(few.Tried, all.Tried);
    EXPECT_EQ(all.PassingCount, all.Passing.size());
    EXPECT_EQ(all.RejectedCount, all.Rejected.size());
    EXPECT_EQ(few.PassingCount, all.PassingCount);
    EXPECT_EQ(few.RejectedCount, all.RejectedCount);
    EXPECT_TRUE(few.Rejected.empty());
    ASSERT_EQ(few.Passing.size(), all.Passing.empty() ? 0u : 1u);
    if (!all.Passing.empty()) {
        EXPECT_EQ(few.Passing.front().Section, all.Passing.front().Section);
        EXPECT_TRUE(SameResult(few.Passing.front().Result(), all.Passing.front().Result()));
        EXPECT_TRUE(SameBits(few.Passing.front().StrengthUse, all.Passing.front().StrengthUse));
    }
    EXPECT_EQ(Sections(few.Failed), Sections(all.Failed));
    ASSERT_EQ(few.Closest.has_value(), all.Closest.has_value());
    if (all.Closest) {
        EXPECT_EQ(few.Closest->Section, all.Closest->Section);
        EXPECT_TRUE(SameResult(few.Closest->Result(), all.Closest->Result()));
        EXPECT_TRUE(SameBits(few.Closest->DeflectionUse, all.Closest->DeflectionUse));
    }
}

TEST_P(SelectionFault, KeepingTheProposalOnlyStopsAlike) {
    TRafterRequest request = DefaultRequest(",");
    request.GivenLoads = GetParam().GivenLoads;
    for (const auto &[field, text] : GetParam().Texts)
        request.Text(field) = text;
    ExpectSameSelection(request, StandardSections());
}

TEST(SelectSectionProposalOnly, IsTheWholeSelectionOnRandomRequests) {
    testing_support::TRequestMaker maker(41);
    for (int i = 0; i < 400; ++i) {
        ExpectSameSelection(maker.Next(), StandardSections());
        if (HasFatalFailure())
            return;
    }
}

TEST(SelectSectionProposalOnly, IsTheWholeSelectionWithASectionOnTheLimit) {
    testing_support::TRequestMaker maker(43);
    const auto sections = StandardSections();
    int limits = 0;
    for (int i = 0; i < 120; ++i) {
        TRafterRequest request = maker.Next();
        request.Sort = "3";
        const TSection &section = sections[static_cast<std::size_t>(i * 7) % sections.size()];
        for (bool strength : {true, false}) {
            for (const TRafterRequest &limit :
                 testing_support::OnTheLimit(request, section, strength)) {
                ++limits;
                ExpectSameSelection(limit, sections);
                if (HasFatalFailure())
                    return;
            }
        }
    }
    EXPECT_GT(limits, 100);
}

TEST(SelectSectionProposalOnly, IsTheWholeSelectionWhenNoneOrSomeFail) {
    // Nothing passes: the closest is found among screened and calculated
    // sections alike; equal areas and a section that faults on its own.
    const TSection sections[] = {{150, 150}, {75, 275}, {44, 75}, {1, 1}, {60, 125}, {50, 150}};
    for (const char *design : {"2000", "900", "400", "200", "1e-30"}) {
        TRafterRequest request = GivenLoads(design, "1300");
        ExpectSameSelection(request, sections);
        request.GivenLoads = false;
        request.Text(LESnow) = design;
        ExpectSameSelection(request, sections);
    }
}

} // namespace
} // namespace kalvera
