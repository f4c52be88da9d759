#include "ui/report_box.h"

#include <QColor>
#include <QFont>
#include <QTextCursor>
#include <QTextEdit>

#include <cstdint>

void TRichEditReportBox::Clear() {
    edit_.clear();
}

void TRichEditReportBox::TurnBoldOn() {
    style_.setFontWeight(QFont::Bold);
}

void TRichEditReportBox::SetColor(kalvera::TReportColor color) {
    style_.setForeground(QColor::fromRgb(static_cast<std::uint32_t>(color)));
}

void TRichEditReportBox::AppendLine(std::string_view text) {
    QTextCursor cursor(edit_.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), style_);
    cursor.insertBlock(QTextBlockFormat(), style_);
}
