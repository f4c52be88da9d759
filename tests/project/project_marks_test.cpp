// The marks a new, copied or renamed element may take, as the window gives
// them: never one another element has, never an empty one.
#include "project/project_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvera {
namespace {

TProject WithMarks(const std::vector<std::string> &marks) {
    TProject project;
    for (const std::string &mark : marks)
        project.Elements.push_back({mark, DefaultRequest(","), 0});
    return project;
}

TEST(ProjectMarks, NewMarkNumbersOnFromTheElementCount) {
    EXPECT_EQ(NewMark(WithMarks({})), "СН-1");
    EXPECT_EQ(NewMark(WithMarks({"СН-1"})), "СН-2");
    EXPECT_EQ(NewMark(WithMarks({"СН-1", "СН-3"})), "СН-4");
    EXPECT_EQ(NewMark(WithMarks({"Стропило", "СН-3", "СН-4"})), "СН-5");
}

TEST(ProjectMarks, CopyMarkNumbersCopiesOfTheSameOriginal) {
    struct TCase {
        std::vector<std::string> Marks;
        std::string Copied;
        std::string Expected;
    };
    const TCase cases[] = {
        {{"СН-1"}, "СН-1", "СН-1 (копия)"},
        {{"СН-1", "СН-1 (копия)"}, "СН-1", "СН-1 (копия 2)"},
        // A copy of a copy is numbered on from the original.
        {{"СН-1", "СН-1 (копия)"}, "СН-1 (копия)", "СН-1 (копия 2)"},
        {{"СН-1", "СН-1 (копия)", "СН-1 (копия 2)"}, "СН-1 (копия 2)", "СН-1 (копия 3)"},
        // Brackets that are no copy's stay part of the mark.
        {{"Б (копия А)"}, "Б (копия А)", "Б (копия А) (копия)"},
        {{"Б (копия 2x)"}, "Б (копия 2x)", "Б (копия 2x) (копия)"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(CopyMark(WithMarks(c.Marks), c.Copied), c.Expected) << c.Copied;
}

TEST(ProjectMarks, MarkProblemRefusesEmptyAndOtherElementsMarks) {
    const TProject project = WithMarks({"СН-1", "СН-2", "СН-3"});
    EXPECT_EQ(MarkProblem(project, 0, "", ""), "Укажите марку элемента.");
    EXPECT_EQ(MarkProblem(project, 0, "СН-3", "СН-3"), "Марка «СН-3» уже есть в проекте.");
    // Its own mark, and a new one, are free to take; marks differ by case.
    EXPECT_EQ(MarkProblem(project, 2, "СН-3", "СН-3"), std::nullopt);
    EXPECT_EQ(MarkProblem(project, 0, "сн-2", "сн-2"), std::nullopt);
}

} // namespace
} // namespace kalvera
