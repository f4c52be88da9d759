// The design scheme's labels on the calculation sheet: for every pair of
// spans from 1:10 to 10:1 no two labels overlap, none leaves the drawing,
// and none is lost.
#include "calc/calculation.h"
#include "report/diagram_layout.h"
#include "report/sheet_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvera {
namespace {

TSheet SheetOf(int spanA, int spanB, bool givenLoads, const char *design = "200") {
    TRafterRequest request = DefaultRequest(",");
    request.Text(TInputField::LEA) = std::to_string(spanA);
    request.Text(TInputField::LEB) = std::to_string(spanB);
    request.GivenLoads = givenLoads;
    request.Text(TInputField::LEqr) = design;
    const TCalculationOutcome outcome = Calculate(request);
    return BuildSheet(request, std::get<TCalculation>(outcome), {});
}

void ExpectTidy(const TDiagramLayout &layout, std::size_t expectedLabels) {
    ASSERT_EQ(layout.Labels.size(), expectedLabels);
    for (std::size_t i = 0; i < layout.Labels.size(); ++i) {
        const TDiagramBox &box = layout.Labels[i].Box;
        SCOPED_TRACE(layout.Labels[i].Text);
        EXPECT_GE(box.X, 0);
        EXPECT_LE(box.X + box.Width, layout.Width);
        EXPECT_GE(box.Y, 0);
        EXPECT_LE(box.Y + box.Height, layout.Height);
        EXPECT_GE(box.Width, EstimatedLabelWidth(layout.Labels[i].Text) - 1e-9);
        for (std::size_t j = i + 1; j < layout.Labels.size(); ++j)
            EXPECT_FALSE(Overlap(box, layout.Labels[j].Box)) << layout.Labels[j].Text;
        // No label lies on the moment curve.
        for (const TDiagramPoint &point : layout.Curve)
            EXPECT_FALSE(point.X > box.X && point.X < box.X + box.Width && point.Y > box.Y &&
                         point.Y < box.Y + box.Height)
                << point.X << " " << point.Y;
    }
    for (const TDiagramPoint &point : layout.Curve) {
        EXPECT_GE(point.Y, 0);
        EXPECT_LE(point.Y, layout.Height);
    }
}

std::size_t LabelCount(const TSheet &sheet) {
    // Load, three reactions, two spans, the support moment and the peaks.
    return 7u + (sheet.Diagram.PeakA ? 1u : 0u) + (sheet.Diagram.PeakB ? 1u : 0u);
}

TEST(DiagramLayout, NoLabelOverlapsOrLeavesTheDrawingFromOneToTenToTenToOne) {
    const int tenths[] = {10, 12, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100};
    for (bool given : {false, true})
        for (int a : tenths)
            for (int b : tenths) {
                // Spans from 500 to 5000 mm, ratios from 1:10 to 10:1.
                const int spanA = a * 50;
                const int spanB = b * 50;
                SCOPED_TRACE(std::to_string(spanA) + " / " + std::to_string(spanB));
                const TSheet sheet = SheetOf(spanA, spanB, given);
                ExpectTidy(sheet.DiagramLayout, LabelCount(sheet));
            }
}

TEST(DiagramLayout, TheCasesThatOnceClashed) {
    // Unequal spans whose labels were clipped or lay on one another.
    const int pairs[][2] = {{4800, 1200}, {5000, 1000}, {6000, 600}, {1000, 5000}, {5000, 800}};
    for (const auto &pair : pairs) {
        SCOPED_TRACE(std::to_string(pair[0]) + " / " + std::to_string(pair[1]));
        const TSheet sheet = SheetOf(pair[0], pair[1], false);
        ExpectTidy(sheet.DiagramLayout, LabelCount(sheet));
    }
}

TEST(DiagramLayout, UpwardLoadAndHugeNumbersStayTidy) {
    // A negative load turns the diagram over; long numbers make wide labels.
    for (const char *design : {"-200", "123456789", "-0,000123456"}) {
        SCOPED_TRACE(design);
        const TSheet sheet = SheetOf(6000, 600, true, design);
        ExpectTidy(sheet.DiagramLayout, LabelCount(sheet));
    }
}

TEST(DiagramLayout, NoBeamShowsItsNoteInstead) {
    const TSheet sheet = SheetOf(3000, -800, true);
    ASSERT_TRUE(sheet.Diagram.Curve.empty());
    EXPECT_TRUE(sheet.DiagramLayout.Curve.empty());
    bool noted = false;
    for (const TDiagramLabel &label : sheet.DiagramLayout.Labels)
        noted = noted || label.Text == "Пролеты не образуют балку: эпюра не строится.";
    EXPECT_TRUE(noted);
    // Load, two spans and the note; no reactions of a beam that is none.
    ExpectTidy(sheet.DiagramLayout, 4);
}

TEST(DiagramLayout, EstimatedWidthGrowsWithTheText) {
    EXPECT_LT(EstimatedLabelWidth("1"), EstimatedLabelWidth("11"));
    EXPECT_LT(EstimatedLabelWidth("LA"), EstimatedLabelWidth("Пролет"));
    // A broken UTF-8 sequence still counts.
    EXPECT_GT(EstimatedLabelWidth("\xD0"), EstimatedLabelWidth(""));
}

} // namespace
} // namespace kalvera
