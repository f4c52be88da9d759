// The one rule for the title block's texts (object, element mark, designed
// by, checked by), whichever road they come in by: the window's dialog, its
// settings, kalvera-batch's options or cells, the page. Every renderer and
// the PDF's metadata see only texts that went through TitleBlockText:
//
//   - at most kTitleBlockTextLimit characters (code points) of the text as
//     given are kept; the dialog takes no more, kalvera-batch refuses more;
//   - a line break, tab or other spacing control becomes a space, every other
//     control character (C0, DEL, C1) and every noncharacter is removed, and a
//     byte that begins no valid UTF-8 sequence becomes U+FFFD, so that the
//     XMP packet stays well-formed XML and nothing draws as a box;
//   - explicit direction controls are balanced within the text (an ending
//     that closes nothing is dropped, one left open is closed), and a text
//     holding any of them, or right-to-left letters, is wrapped in FIRST
//     STRONG ISOLATE ... POP DIRECTIONAL ISOLATE, so that no text reorders a
//     neighbour where two are shown side by side (the metadata's subject
//     joins the object and the element). Plain texts stay byte for byte.
//
//   TitleBlockText("Иванов\tИ.И.")          -> "Иванов И.И."
//   TitleBlockText("a\x1b[31mb")           -> "a[31mb"
//   TitleBlockText("\u202Eabc")            -> "\u2068\u202Eabc\u202C\u2069"
#pragma once

#include "report/sheet.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kalvera {

// The longest title-block text, in characters.
inline constexpr std::size_t kTitleBlockTextLimit = 500;

// Characters in `text` (a byte of no valid sequence counts as one).
std::size_t CharacterCount(std::string_view text);

// The first kTitleBlockTextLimit characters of `text`, cut between characters.
std::string_view WithinTitleBlockLimit(std::string_view text);

std::string TitleBlockText(std::string_view given);
TSheetParticulars TitleBlockParticulars(const TSheetParticulars &given);

// What the dialog says under its fields: "В каждом поле не более 500 знаков."
std::string TitleBlockLimitNote();
// Why a longer text is refused: "текст длиннее 500 знаков".
std::string TitleBlockTextTooLong();

} // namespace kalvera
