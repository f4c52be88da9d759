#include "report/recording_report_box.h"

#include <utility>

namespace kalvera {

// Clearing removes the text only; the current style carries over, as in a
// rich-text box.
void TRecordingReportBox::Clear() {
    for (TReportLine &line : lines_)
        spareTexts_.push_back(std::move(line.Text));
    lines_.clear();
}

void TRecordingReportBox::TurnBoldOn() {
    bold_ = true;
}

void TRecordingReportBox::SetColor(TReportColor color) {
    color_ = color;
}

void TRecordingReportBox::AppendLine(std::string_view text) {
    std::string stored;
    if (!spareTexts_.empty()) {
        stored = std::move(spareTexts_.back());
        spareTexts_.pop_back();
    }
    stored.assign(text);
    lines_.push_back(TReportLine{std::move(stored), color_, bold_});
}

} // namespace kalvera
