#include "report/diagram_layout.h"
#include "report/utf8_sequence.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kalvera {

namespace {

constexpr double kGap = 0.6;      // mm kept free between labels and around their points
constexpr double kBeamInset = 16; // mm from the drawing's edges to the end supports
constexpr double kLoadArrowLength = kSheetLoadArrowMm;
constexpr double kSupportHeight = kSheetSupportHeightMm;
constexpr double kMomentReach = 9;  // mm, the largest moment's distance from the axis
constexpr int kRowsPerSide = 2;     // label rows tried on each side of a point
constexpr int kRowsBeyondReach = 1; // label rows kept free above and below the diagram

// Advance widths in em, rounded up from a sans-serif face's widest glyphs of
// each kind, so that the estimate is never short.
double EmWidth(char32_t c) {
    if (c >= '0' && c <= '9')
        return 0.56;
    if (c == ' ' || c == ',' || c == '.' || c == ':')
        return 0.3;
    if (c == '=' || c == '+' || c == '-' || c == 0x2212)
        return 0.6;
    if (c >= 'a' && c <= 'z')
        return (c == 'm' || c == 'w') ? 0.84 : 0.58;
    if (c >= 'A' && c <= 'Z')
        return (c == 'M' || c == 'W') ? 0.95 : 0.75;
    return 1.0; // Cyrillic, Greek, symbols: as wide as the widest of them
}

// Decodes UTF-8 leniently (report/utf8_sequence.h): a byte that begins no
// whole sequence counts as one wide character.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = Utf8SequenceLength(text, i);
        char32_t point = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
        for (std::size_t k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        points.push_back(point);
        i += length;
    }
    return points;
}

class TLabelPlacer {
  public:
    explicit TLabelPlacer(TDiagramLayout &layout) : layout_(layout) {}

    // The first free place among the rows `ys`, each tried centred on
    // `anchorX`, then ending at it, then starting at it; false when none is.
    bool Place(const std::string &text, double anchorX, const std::vector<double> &ys) {
        if (text.empty())
            return true;
        const double width = EstimatedLabelWidth(text);
        for (double y : ys) {
            for (double x : {anchorX - width / 2, anchorX - width - kGap, anchorX + kGap}) {
                const TDiagramBox box{std::clamp(x, 0.0, std::max(0.0, layout_.Width - width)), y,
                                      width, kDiagramLabelHeight};
                if (Free(box)) {
                    layout_.Labels.push_back({text, box});
                    return true;
                }
            }
        }
        pending_.push_back(text);
        return false;
    }

    // Labels that found no place, one line each under everything else.
    void PlacePending(double top) {
        double y = top;
        for (const std::string &text : pending_) {
            const double width = std::min(EstimatedLabelWidth(text), layout_.Width);
            layout_.Labels.push_back({text, {0, y, width, kDiagramLabelHeight}});
            y += kDiagramLabelHeight + kGap;
        }
        layout_.Height = std::max(layout_.Height, y);
    }

  private:
    bool Free(const TDiagramBox &box) const {
        if (box.X < 0 || box.X + box.Width > layout_.Width)
            return false;
        const TDiagramBox spaced{box.X - kGap / 2, box.Y - kGap / 2, box.Width + kGap,
                                 box.Height + kGap};
        return std::none_of(layout_.Labels.begin(), layout_.Labels.end(),
                            [&](const TDiagramLabel &label) { return Overlap(spaced, label.Box); });
    }

    TDiagramLayout &layout_;
    std::vector<std::string> pending_;
};

// Rows next to a point at height `y`: first on the side away from the axis.
std::vector<double> RowsBeside(double y, double axisY) {
    std::vector<double> above;
    std::vector<double> below;
    for (int row = 0; row < kRowsPerSide; ++row) {
        above.push_back(y - kGap - (row + 1) * (kDiagramLabelHeight + kGap));
        below.push_back(y + kGap + row * (kDiagramLabelHeight + kGap));
    }
    std::vector<double> rows = y <= axisY ? above : below;
    const std::vector<double> &other = y <= axisY ? below : above;
    rows.insert(rows.end(), other.begin(), other.end());
    return rows;
}

} // namespace

bool Overlap(const TDiagramBox &a, const TDiagramBox &b) {
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height &&
           b.Y < a.Y + a.Height;
}

double EstimatedLabelWidth(std::string_view text) {
    double ems = 0;
    for (char32_t c : CodePoints(text))
        ems += EmWidth(c);
    return ems * kDiagramLabelPoints * kMillimetresPerPoint + 1.0;
}

TDiagramLayout LayOutDiagram(const TMomentDiagram &diagram, const TDiagramTexts &texts,
                             double width) {
    TDiagramLayout layout;
    layout.Width = width;
    TLabelPlacer placer(layout);
    const double row = kDiagramLabelHeight + kGap;

    const bool drawable = !diagram.Curve.empty();
    const double total = drawable ? double(diagram.LA) + double(diagram.LB) : 2.0;
    const double spanA = drawable ? double(diagram.LA) : 1.0;
    const double beamLeft = kBeamInset;
    const double beamWidth = width - 2 * kBeamInset;
    const auto beamX = [&](double x) { return beamLeft + beamWidth * x / total; };
    layout.SupportX = {beamLeft, beamX(spanA), beamLeft + beamWidth};

    // The load's label, the load, the beam on its supports.
    placer.Place(texts.Load, width / 2, {0});
    layout.LoadY = row + kGap;
    layout.BeamY = layout.LoadY + kLoadArrowLength;

    // Reactions at their supports, spans under their middles: three rows.
    const double underBeam = layout.BeamY + kSupportHeight + kGap;
    const std::vector<double> rowsUnder{underBeam, underBeam + row, underBeam + 2 * row};
    placer.Place(texts.ReactionA, layout.SupportX[0], rowsUnder);
    placer.Place(texts.ReactionB, layout.SupportX[1], rowsUnder);
    placer.Place(texts.ReactionC, layout.SupportX[2], rowsUnder);
    placer.Place(texts.SpanA, (layout.SupportX[0] + layout.SupportX[1]) / 2, rowsUnder);
    placer.Place(texts.SpanB, (layout.SupportX[1] + layout.SupportX[2]) / 2, rowsUnder);

    // The moment diagram with room for two label rows beyond its reach.
    const double momentTop = underBeam + 3 * row + kGap;
    layout.AxisY = momentTop + kRowsBeyondReach * row + kGap + kMomentReach;
    const double momentBottom = layout.AxisY + kMomentReach + kGap + kRowsBeyondReach * row;
    // Rows beside a point that stay inside the diagram's band.
    const auto inBand = [&](std::vector<double> rows) {
        // A row the sums above put on the band's edge is in it, whatever
        // their last bit.
        constexpr double kEdge = 1e-9;
        std::erase_if(rows, [&](double y) {
            return y < momentTop - kEdge || y + kDiagramLabelHeight > momentBottom + kEdge;
        });
        return rows;
    };
    layout.Height = momentBottom;
    if (drawable) {
        double largest = 0;
        for (const TMomentPoint &point : diagram.Curve)
            largest = std::max(largest, std::fabs(double(point.M)));
        const double scale = largest > 0 && std::isfinite(largest) ? kMomentReach / largest : 0;
        const auto at = [&](const TMomentPoint &point) {
            const double y = layout.AxisY + double(point.M) * scale;
            return TDiagramPoint{beamX(point.X), std::isfinite(y) ? y : layout.AxisY};
        };
        for (const TMomentPoint &point : diagram.Curve)
            layout.Curve.push_back(at(point));
        const TDiagramPoint support = layout.Curve[layout.Curve.size() / 2];
        placer.Place(texts.SupportMoment, support.X, inBand(RowsBeside(support.Y, layout.AxisY)));
        for (const auto &[peak, text] :
             {std::pair{diagram.PeakA, &texts.PeakA}, std::pair{diagram.PeakB, &texts.PeakB}}) {
            if (!peak)
                continue;
            const TDiagramPoint point = at(*peak);
            placer.Place(*text, point.X, inBand(RowsBeside(point.Y, layout.AxisY)));
        }
    } else {
        placer.Place(texts.NoBeam, width / 2, {layout.AxisY + kGap});
    }
    placer.PlacePending(momentBottom + kGap);
    return layout;
}

} // namespace kalvera
