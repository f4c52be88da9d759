// The captions of the fourteen input fields, exactly as the main window
// shows them (a trailing blank included where the window has one). The
// window's layout and the calculation sheet both take them from here; a
// window test holds the layout to this table.
//
//   FieldCaption(TInputField::LEA)    -> "Пролет А, мм"
//   FieldCaption(TInputField::LEObrB) -> "Ширина обрешетки, мм "
//   SheetCaption(TInputField::LEObrB) -> "Ширина обрешетки, мм"
#pragma once

#include "calc/request.h"

#include <string_view>

namespace kalvera {

std::string_view FieldCaption(TInputField field);
// The caption without its trailing blanks, as a printed table shows it.
std::string_view SheetCaption(TInputField field);

// The caption in the calculation sheet's table of inputs: the sheet's own
// symbol where its formulas name the value by one ("γf,s" for LEYf), else
// SheetCaption.
std::string_view InputTableCaption(TInputField field);

// The caption of the timber grade box.
inline constexpr std::string_view kGradeCaption = "Сорт древесины";
// The caption of the given-loads check box.
inline constexpr std::string_view kGivenLoadsCaption = "Считать по заданным значениям нагрузки";

} // namespace kalvera
