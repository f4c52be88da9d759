#include "web/utf16_report_box.h"

namespace kalvera::web {

// The style carries over a clearing, as in the window's rich-text box.
void TUtf16ReportBox::Clear() {
    text_.Clear();
    styles_ = 0;
    lineCount_ = 0;
}

void TUtf16ReportBox::TurnBoldOn() {
    bold_ = true;
}

void TUtf16ReportBox::SetColor(TReportColor color) {
    color_ = color;
}

void TUtf16ReportBox::AppendLine(std::string_view text) {
    // A report's ten lines all have their bits; a line past the sixteenth,
    // which no report writes, would have none.
    static_assert(kReportLineCount <= kBoldShift);
    if (lineCount_ > 0)
        text_.Append(u'\n');
    if (lineCount_ < kBoldShift) {
        if (color_ == TReportColor::Green)
            styles_ |= 1U << lineCount_;
        if (bold_)
            styles_ |= 1U << (kBoldShift + lineCount_);
    }
    text_.Append(text);
    ++lineCount_;
}

} // namespace kalvera::web
