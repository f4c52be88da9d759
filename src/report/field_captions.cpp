#include "report/field_captions.h"

#include <array>

namespace kalvera {

namespace {

// Indexed by TInputField.
constexpr std::array<std::string_view, kInputFieldCount> kCaptions = {
    "Пролет А, мм",             // LEA
    "Пролет В, мм",             // LEB
    "Угол наклона, град ",      // LEUgol
    "Ширина сечения ноги, мм",  // LEStrB
    "Высота сечения ноги, мм ", // LEStrH
    "Шаг стропил, мм ",         // LEStrStep
    "Ширина обрешетки, мм ",    // LEObrB
    "Высота обрешетки, мм ",    // LEObrH
    "Шаг обрешетки, мм ",       // LEObrStep
    "Покрытие, кг/м2",          // LEPokr
    "Снеговая, кг/м2",          // LESnow
    "Коэф. запаса для снега",   // LEYf
    "q(расч), кг/м",            // LEqr
    "q(норм), кг/м",            // LEqn
};

} // namespace

std::string_view FieldCaption(TInputField field) {
    return kCaptions[static_cast<std::size_t>(field)];
}

std::string_view SheetCaption(TInputField field) {
    std::string_view caption = FieldCaption(field);
    while (!caption.empty() && caption.back() == ' ')
        caption.remove_suffix(1);
    return caption;
}

} // namespace kalvera

namespace kalvera {

std::string_view InputTableCaption(TInputField field) {
    if (field == TInputField::LEYf)
        return "Коэф. надежности для снега γf,s";
    return SheetCaption(field);
}

} // namespace kalvera
