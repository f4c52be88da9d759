/*
 * Words a selection as one line of text: the count of passing sections and the first of them, else
 * the closest one, else that none could be calculated. Sections that failed are listed after
 * either of the first two.
 */
#include "web/selection_summary.h"

namespace kalvera::web {

namespace {

std::string SectionText(const TSection &section) {
    return std::to_string(section.B) + " × " + std::to_string(section.H);
}

} // namespace

std::string SelectionSummary(const TSelection &selection) {
    std::string text;
    if (!selection.Passing.empty()) {
        // Takes the front of Passing as the lightest without comparing, so the selection must put
        // that one first.
        text = "Обе проверки проходят сечения: " + std::to_string(selection.Passing.size()) +
               " из " + std::to_string(selection.Tried) + ". Самое легкое, " +
               SectionText(selection.Passing.front().Section) + " мм, выделено.";
    } else if (selection.Closest) {
        text = "Ни одно сечение не проходит обе проверки. Ближе всего подходит " +
               SectionText(selection.Closest->Section) + " мм.";
    } else {
        text = "Ни одно сечение не удалось рассчитать.";
    }
    // With neither a passing nor a closest section the text already says that nothing could be
    // calculated.
    if (!selection.Failed.empty() && (!selection.Passing.empty() || selection.Closest)) {
        text += " Не удалось рассчитать: ";
        for (std::size_t i = 0; i < selection.Failed.size(); ++i) {
            if (i > 0)
                text += ", ";
            text += SectionText(selection.Failed[i].Section);
        }
        text += ".";
    }
    return text;
}

} // namespace kalvera::web
