// The marks a new, copied or renamed element may take: never one another
// element has, never an empty one.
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

TEST(ProjectMarks, FreeMarkCountsOnFromTheBaseUntilNoElementHasIt) {
    struct TCase {
        std::vector<std::string> Marks;
        std::string Base;
        std::string Expected;
    };
    const TCase cases[] = {
        {{}, "СН-1", "СН-1"},
        {{"СН-1"}, "СН-1", "СН-2"},
        {{"СН-1", "СН-2", "СН-4"}, "СН-1", "СН-3"},
        {{"СН-1", "СН-9", "СН-10"}, "СН-9", "СН-11"},
        {{"Стропило"}, "Стропило", "Стропило-2"},
        {{"Стропило", "Стропило-2"}, "Стропило", "Стропило-3"},
        // A long run of digits is a name, not a count.
        {{"1234567890123"}, "1234567890123", "1234567890123-2"},
        {{""}, "", "-2"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(FreeMark(WithMarks(c.Marks), c.Base), c.Expected) << c.Base;
}

TEST(ProjectMarks, MarkProblemRefusesEmptyAndOtherElementsMarks) {
    const TProject project = WithMarks({"СН-1", "СН-2", "СН-3"});
    EXPECT_EQ(MarkProblem(project, 0, ""), "Укажите марку элемента.");
    EXPECT_EQ(MarkProblem(project, 0, "СН-3"), "Марка «СН-3» уже есть в проекте: элемент 3.");
    // Its own mark, and a new one, are free to take; marks differ by case.
    EXPECT_EQ(MarkProblem(project, 2, "СН-3"), std::nullopt);
    EXPECT_EQ(MarkProblem(project, 0, "сн-2"), std::nullopt);
    EXPECT_EQ(MarkProblem(project, 0, "СН-4"), std::nullopt);
}

} // namespace
} // namespace kalvera
