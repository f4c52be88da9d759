#include "project/project_marks.h"

#include <algorithm>

namespace kalvera {

namespace {

bool Taken(const TProject &project, std::string_view mark) {
    return std::any_of(project.Elements.begin(), project.Elements.end(),
                       [mark](const TProjectElement &element) { return element.Mark == mark; });
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

} // namespace

std::string FreeMark(const TProject &project, std::string_view base) {
    if (!Taken(project, base))
        return std::string(base);
    std::size_t digits = base.size();
    while (digits > 0 && IsDigit(base[digits - 1]))
        --digits;
    const std::string_view stem = base.substr(0, digits);
    // A long run of digits is a name, not a count: counted from 2 after it.
    const std::string_view number = base.substr(digits);
    unsigned long long next = 2;
    std::string prefix = std::string(stem) + (number.empty() ? "-" : "");
    if (!number.empty() && number.size() <= 9)
        next = std::stoull(std::string(number)) + 1;
    else if (!number.empty())
        prefix = std::string(base) + "-";
    for (;; ++next) {
        std::string mark = prefix + std::to_string(next);
        if (!Taken(project, mark))
            return mark;
    }
}

std::optional<std::string> MarkProblem(const TProject &project, std::size_t index,
                                       std::string_view mark) {
    if (mark.empty())
        return "Укажите марку элемента.";
    for (std::size_t i = 0; i < project.Elements.size(); ++i)
        if (i != index && project.Elements[i].Mark == mark)
            return "Марка «" + std::string(mark) + "» уже есть в проекте: элемент " +
                   std::to_string(i + 1) + ".";
    return std::nullopt;
}

} // namespace kalvera
