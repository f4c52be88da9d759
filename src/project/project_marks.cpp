#include "project/project_marks.h"

#include <algorithm>

namespace kalvera {

namespace {

constexpr std::string_view kMarkStem = "СН-";
constexpr std::string_view kCopyOpening = " (копия";

bool Taken(const TProject &project, std::string_view mark, std::size_t except) {
    for (std::size_t i = 0; i < project.Elements.size(); ++i)
        if (i != except && project.Elements[i].Mark == mark)
            return true;
    return false;
}

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// `mark` without a copy's " (копия)" or " (копия N)" at its end.
std::string_view Original(std::string_view mark) {
    const std::size_t at = mark.rfind(kCopyOpening);
    if (at == std::string_view::npos || mark.back() != ')')
        return mark;
    std::string_view rest = mark.substr(at + kCopyOpening.size());
    rest.remove_suffix(1); // ")"
    if (rest.empty() || (rest.size() > 1 && rest.front() == ' ' && AllDigits(rest.substr(1))))
        return mark.substr(0, at);
    return mark;
}

} // namespace

std::string NewMark(const TProject &project) {
    for (std::size_t n = project.Elements.size() + 1;; ++n) {
        std::string mark = std::string(kMarkStem) + std::to_string(n);
        if (!Taken(project, mark, project.Elements.size()))
            return mark;
    }
}

std::string CopyMark(const TProject &project, std::string_view mark) {
    const std::string stem = std::string(Original(mark)) + std::string(kCopyOpening);
    for (std::size_t n = 1;; ++n) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely of an overlap
        // in " " + std::to_string(n).
        std::string copy = stem;
        if (n > 1) {
            copy += ' ';
            copy += std::to_string(n);
        }
        copy += ')';
        if (!Taken(project, copy, project.Elements.size()))
            return copy;
    }
}

std::optional<std::string> MarkProblem(const TProject &project, std::size_t index,
                                       std::string_view mark, std::string_view shown) {
    if (mark.empty())
        return "Укажите марку элемента.";
    if (Taken(project, mark, index))
        return "Марка «" + std::string(shown) + "» уже есть в проекте.";
    return std::nullopt;
}

} // namespace kalvera
