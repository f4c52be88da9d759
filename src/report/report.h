// The ten-line report of one calculation.
//
// WriteReport drives an abstract report box through four operations (clear,
// bold on, set colour, append line); the window adapts its rich-text box to
// it, and TRecordingReportBox keeps the finished lines as data.
#pragma once

#include "calc/analysis.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalvera {

enum class TReportColor : std::uint32_t {
    Red = 0xFF0000,
    Green = 0x008000,
};

struct TReportLine {
    std::string Text; // UTF-8, no line break; empty for a blank line
    TReportColor Color = TReportColor::Red;
    bool Bold = false;

    friend bool operator==(const TReportLine &, const TReportLine &) = default;
};

inline constexpr std::size_t kReportLineCount = 10;

class TReportBox {
  public:
    virtual ~TReportBox() = default;
    virtual void Clear() = 0;
    virtual void TurnBoldOn() = 0;
    virtual void SetColor(TReportColor color) = 0;
    // Appends `text` and a line break, in the current style.
    virtual void AppendLine(std::string_view text) = 0;
};

// Records the lines with the style current when each was appended.
class TRecordingReportBox final : public TReportBox {
  public:
    void Clear() override;
    void TurnBoldOn() override;
    void SetColor(TReportColor color) override;
    void AppendLine(std::string_view text) override;

    const std::vector<TReportLine> &Lines() const { return lines_; }

  private:
    std::vector<TReportLine> lines_;
    // Texts of cleared lines, kept so that the next report reuses their storage.
    std::vector<std::string> spareTexts_;
    TReportColor color_ = TReportColor::Red;
    bool bold_ = false;
};

// The numbers of a report exactly as it prints them: the one-decimal format
// for all but the reserve, which is Reserve x 100 formed in extended precision
// in the two-decimal format, and printed only when the strength is ensured.
struct TPrintedQuantities {
    std::string Mmax;     // kg*m
    std::string Capacity; // kg*m
    std::string Reserve;  // percent; empty when the strength is not ensured
    std::string Fmax;     // cm
    std::string Flim;     // cm
    std::string W;        // cm3
    std::string I;        // cm4
    std::string fmd;      // MPa
};

TPrintedQuantities PrintQuantities(const TRafterResult &result, std::string_view decimalSymbol);

// Clears `box` and writes the ten lines for `result`.
void WriteReport(const TRafterResult &result, std::string_view decimalSymbol, TReportBox &box);

} // namespace kalvera
