// Where the calculation sheet draws the design scheme and the moment diagram,
// and where each of their labels goes, in millimetres from the drawing's
// top-left corner. Plain geometry, so that the placement can be tested for
// every pair of spans without a painter.
//
// No two labels overlap and none leaves the drawing's width: each label tries
// a few places near its point (centred on it, then beside it, then a row
// further off); one that finds none goes to a line of its own under the
// drawing. Text widths are estimated generously from the characters at
// kDiagramLabelPoints; a renderer draws each label inside its box.
#pragma once

#include "calc/moment_diagram.h"
#include "report/sheet_style.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kalvera {

inline constexpr double kDiagramLabelPoints = kSheetDiagramLabelPoints;   // the labels' size
inline constexpr double kDiagramLabelHeight = kSheetDiagramLabelHeightMm; // mm, one line

struct TDiagramBox {
    double X = 0; // mm
    double Y = 0;
    double Width = 0;
    double Height = 0;
};

bool Overlap(const TDiagramBox &a, const TDiagramBox &b);

struct TDiagramLabel {
    std::string Text; // UTF-8
    TDiagramBox Box;
};

struct TDiagramPoint {
    double X = 0; // mm
    double Y = 0;
};

// The texts to place; an empty one is left out.
struct TDiagramTexts {
    std::string Load;          // "qр⊥ = 207,1 кг/м"
    std::string SpanA;         // "LA = 3,464 м"
    std::string SpanB;         // "LB = 2,309 м"
    std::string ReactionA;     // "RA = 288,9 кг"
    std::string ReactionB;     // "RB = 772,3 кг"
    std::string ReactionC;     // "RC = 134,4 кг"
    std::string SupportMoment; // "MB = 241,7"
    std::string PeakA;         // "201,6"
    std::string PeakB;
    std::string NoBeam; // shown instead of the diagram when the spans are no beam
};

struct TDiagramLayout {
    double Width = 0;  // mm
    double Height = 0; // mm, the legend lines included
    double LoadY = 0;  // the line the load arrows hang from
    double BeamY = 0;
    std::array<double, 3> SupportX{}; // A, B, C
    double AxisY = 0;                 // the moment diagram's zero line
    std::vector<TDiagramPoint> Curve; // the moment diagram; empty when the spans are no beam
    std::vector<TDiagramLabel> Labels;
};

// The generous width of `text` at kDiagramLabelPoints, mm.
double EstimatedLabelWidth(std::string_view text);

TDiagramLayout LayOutDiagram(const TMomentDiagram &diagram, const TDiagramTexts &texts,
                             double width);

} // namespace kalvera
