// The main window's rich-text box as the report's TReportBox: one current
// character style (colour and bold), each appended line a paragraph of its
// own in that style. The empty paragraph a line leaves behind it carries the
// style too, so that blank report lines keep their colour. Lines go in through
// a cursor of their own, so the box keeps showing the report from its top.
#pragma once

#include "report/report.h"

#include <QTextCharFormat>

class QTextEdit;

class TRichEditReportBox final : public kalvera::TReportBox {
  public:
    explicit TRichEditReportBox(QTextEdit &edit) : edit_(edit) {}

    void Clear() override;
    void TurnBoldOn() override;
    void SetColor(kalvera::TReportColor color) override;
    void AppendLine(std::string_view text) override;

  private:
    QTextEdit &edit_;
    QTextCharFormat style_;
};
