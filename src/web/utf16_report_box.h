// The report box of the page's calculation: each line is turned into UTF-16
// as the report writes it, so that the page's answer (binding.cpp) takes the
// whole report in one copy, not line by line from texts kept as UTF-8.
//
//   TUtf16ReportBox box;
//   box.SetColor(TReportColor::Green);
//   box.AppendLine("Прочность обеспечена.");
//   box.AppendLine("");
//   box.Text()   -> u"Прочность обеспечена.\n"
//   box.Styles() -> 0b11 (both lines green, neither bold)
#pragma once

#include "report/report.h"
#include "web/utf16_text.h"

#include <cstdint>
#include <string_view>

namespace kalvera::web {

class TUtf16ReportBox final : public TReportBox {
  public:
    // Bit i of Styles(): line i is green; bit kBoldShift + i: line i is bold.
    static constexpr int kBoldShift = 16;

    void Clear() override;
    void TurnBoldOn() override;
    void SetColor(TReportColor color) override;
    void AppendLine(std::string_view text) override;

    // The lines with a line break between each two (none ends a line).
    std::u16string_view Text() const { return {text_.Data(), text_.Size()}; }
    std::uint32_t Styles() const { return styles_; }

  private:
    TUtf16Text text_;
    std::uint32_t styles_ = 0;
    int lineCount_ = 0;
    TReportColor color_ = TReportColor::Red;
    bool bold_ = false;
};

} // namespace kalvera::web
