// The selection's quick screen against "Расчет" with the section typed in:
// a verdict it gives is the calculation's, on ordinary, hostile and
// on-the-limit requests, and it gives one for most ordinary candidates.
#include "calc/section_screen.h"

#include "calc/calculation.h"
#include "calc/request.h"
#include "random_requests.h"
#include "support/extended_testing.h"
#include "support/rough_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kalvera {
namespace {

using testing_support::TRequestMaker;

// The shared steps a selection forms for `request`, and the screen made of
// them; none when they fault or lie beyond the screen's range.
struct TScreenedRequest {
    TRafterInput Input;
    TRafterLoads Loads;
    std::optional<TBeamGeometry> Geometry;
    std::optional<TRafterResult> Beam;
    TSpanTerms Span;
    std::optional<TScreenShared> Screen;
};

std::optional<TScreenedRequest> Screened(const TRafterRequest &request) {
    if (CheckRequest(request, TSectionSource::Supplied))
        return std::nullopt;
    try {
        TScreenedRequest s;
        s.Input = ReadRafterInput(request, TSectionSource::Supplied);
        const TPitchFactors pitch = AssemblePitchFactors(s.Input);
        if (s.Input.GivenLoads) {
            s.Loads = AssembleLoads(s.Input, pitch);
            s.Beam = AnalyseBeam(s.Input, s.Loads);
            s.Span = SpanTerms(s.Beam->LA, s.Beam->LB);
        } else {
            AddRoofLoads(s.Input, pitch, s.Loads);
            s.Geometry = BeamGeometry(s.Input, s.Loads.CosA);
            s.Span = SpanTerms(s.Geometry->LA, s.Geometry->LB);
        }
        s.Screen = PrepareScreen(s.Input, s.Loads, s.Geometry ? &*s.Geometry : nullptr,
                                 s.Beam ? &*s.Beam : nullptr, s.Span);
        return s;
    } catch (const ECalcError &) {
        return std::nullopt;
    }
}

struct TTally {
    int Candidates = 0;
    int Decided = 0;
};

// Every standard section of `request` screened and typed in; a failure
// names the request and the section.
void ExpectScreenAgrees(const TRafterRequest &request, TTally &tally) {
    const std::optional<TScreenedRequest> screened = Screened(request);
    if (!screened || !screened->Screen)
        return;
    for (const TSection &section : StandardSections()) {
        const TScreenOutcome quick = ScreenSection(*screened->Screen, section);
        ++tally.Candidates;
        if (quick.Verdict == TScreenVerdict::Unsure)
            continue;
        ++tally.Decided;
        TRafterRequest typed = request;
        typed.Text(TInputField::LEStrB) = std::to_string(section.B);
        typed.Text(TInputField::LEStrH) = std::to_string(section.H);
        const TCalculationOutcome outcome = Calculate(typed);
        const auto *calculation = std::get_if<TCalculation>(&outcome);
        SCOPED_TRACE(::testing::PrintToString(typed.Texts) + " grade " + typed.Sort +
                     (typed.GivenLoads ? " given" : " assembled") + ", section " +
                     std::to_string(section.B) + " x " + std::to_string(section.H));
        ASSERT_NE(calculation, nullptr) << "a screened section's calculation stopped";
        const TRafterResult &r = calculation->Result;
        const bool passes = r.StrengthOk && r.DeflectionOk;
        ASSERT_EQ(passes, quick.Verdict == TScreenVerdict::Passes);
        if (quick.Verdict == TScreenVerdict::Fails) {
            // The larger use as the selection forms it.
            const Extended strength = Extended(r.Ratio) * Extended{100};
            const Extended deflection = Extended(r.Fmax) / r.Flim * Extended{100};
            const Extended larger = std::max(strength, deflection);
            const TUseBounds uses = FailedUses(quick);
            EXPECT_LE(ValueOf(uses.Least), larger);
            EXPECT_GE(ValueOf(uses.Most), larger);
        }
    }
}

TEST(SectionScreen, VerdictsAreTheCalculationsOnRandomRequests) {
    TRequestMaker maker(17);
    TTally tally;
    for (int i = 0; i < 300; ++i) {
        ExpectScreenAgrees(maker.Next(), tally);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    // Not a check of the verdicts, which must hold whatever the share: a
    // screen that decides next to nothing would test nothing here either.
    EXPECT_GT(tally.Decided, tally.Candidates / 2);
}

TEST(SectionScreen, VerdictsAreTheCalculationsOnTheLimitOfEachCheck) {
    TRequestMaker maker(29);
    TTally tally;
    int limits = 0;
    const auto sections = StandardSections();
    for (int i = 0; i < 150; ++i) {
        TRafterRequest request = maker.Next();
        request.Sort = std::string("2");
        const TSection &section = sections[static_cast<std::size_t>(i) % sections.size()];
        for (bool strength : {true, false}) {
            for (const TRafterRequest &limit :
                 testing_support::OnTheLimit(request, section, strength)) {
                ++limits;
                ExpectScreenAgrees(limit, tally);
                if (::testing::Test::HasFatalFailure())
                    return;
            }
        }
    }
    EXPECT_GT(limits, 100);
}

// The default request and the forms a designer fills: every section decided
// at once but the odd one on the edge.
TEST(SectionScreen, DecidesOrdinaryRequests) {
    TRequestMaker maker(5);
    for (bool given : {false, true}) {
        TTally tally;
        TRafterRequest request = DefaultRequest(",");
        request.GivenLoads = given;
        ExpectScreenAgrees(request, tally);
        EXPECT_EQ(tally.Decided, tally.Candidates);
        EXPECT_EQ(tally.Candidates, static_cast<int>(StandardSections().size()));
    }
}

TEST(SectionScreen, AgreesOnHostileRequests) {
    struct TCase {
        const char *name;
        TInputField field;
        const char *text;
    };
    const TCase cases[] = {
        {"a pitch of 90 degrees: a cosine of almost zero", TInputField::LEUgol, "90"},
        {"a pitch past 90 degrees: a negative cosine", TInputField::LEUgol, "135"},
        {"a roofing that lifts", TInputField::LEPokr, "-1e38"},
        {"a snow load near the float's end", TInputField::LESnow, "3e38"},
        {"a tiny span", TInputField::LEA, "1e-30"},
    };
    for (const TCase &c : cases) {
        for (bool given : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (given ? ", given loads" : ", assembled loads"));
            TRafterRequest request = DefaultRequest(",");
            request.GivenLoads = given;
            request.Text(c.field) = c.text;
            TTally tally;
            ExpectScreenAgrees(request, tally);
        }
    }
}

TEST(SectionScreen, LeavesWhatItCannotBoundToTheCalculation) {
    // No spans: an allowed deflection of zero, which no ratio can be taken to.
    TRafterRequest noSpans = DefaultRequest(",");
    // Whole strings assigned: GCC 12 at -O3 misreads a literal's assignment
    // here as a huge overlapping copy (-Wrestrict).
    noSpans.Text(TInputField::LEA) = std::string("0");
    noSpans.Text(TInputField::LEB) = std::string("0");
    const std::optional<TScreenedRequest> screened = Screened(noSpans);
    ASSERT_TRUE(screened);
    EXPECT_FALSE(screened->Screen);

    // A grade the table lacks: a resistance of zero, which every candidate's
    // calculation divides by.
    TRafterRequest unknownGrade = DefaultRequest(",");
    unknownGrade.Sort = std::string("4");
    const std::optional<TScreenedRequest> ungraded = Screened(unknownGrade);
    ASSERT_TRUE(ungraded);
    EXPECT_FALSE(ungraded->Screen);
}

} // namespace
} // namespace kalvera
