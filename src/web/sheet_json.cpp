#include "web/sheet_json.h"

#include "report/sheet_style.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace kalvera::web {

namespace {

const char *KindName(TSheetRowKind kind) {
    switch (kind) {
    case TSheetRowKind::Quantity:
        return "quantity";
    case TSheetRowKind::Formula:
        return "formula";
    case TSheetRowKind::Note:
        return "note";
    case TSheetRowKind::Warning:
        return "warning";
    }
    return "note";
}

void WriteStyle(TJsonText &json) {
    json.BeginObject();
    for (const auto &[name, value] : {
             std::pair{"pageWidthMm", kSheetPageWidthMm},
             {"pageHeightMm", kSheetPageHeightMm},
             {"sideMarginMm", kSheetSideMarginMm},
             {"topMarginMm", kSheetTopMarginMm},
             {"contentWidthMm", kSheetContentWidthMm},
             {"titleBlockGapMm", kSheetTitleBlockGapMm},
             {"sectionGapMm", kSheetSectionGapMm},
             {"diagramGapMm", kSheetDiagramGapMm},
             {"ruleGapMm", kSheetRuleGapMm},
             {"columnGapMm", kSheetColumnGapMm},
             {"indentMm", kSheetIndentMm},
             {"quantityLabelShare", kSheetQuantityLabelShare},
             {"quantityValueShare", kSheetQuantityValueShare},
             {"quantityUnitGapMm", kSheetQuantityUnitGapMm},
             {"titlePoints", kSheetTitlePoints},
             {"headingPoints", kSheetHeadingPoints},
             {"bodyPoints", kSheetBodyPoints},
             {"titleBlockPoints", kSheetTitleBlockPoints},
             {"diagramLabelPoints", kSheetDiagramLabelPoints},
             {"lineSpacing", kSheetLineSpacing},
             {"titleBlockCaptionMm", kSheetTitleBlockCaptionMm},
             {"titleBlockSignatureMm", kSheetTitleBlockSignatureMm},
             {"titleBlockRightMm", kSheetTitleBlockRightMm},
             {"titleBlockPaddingMm", kSheetTitleBlockPaddingMm},
             {"titleBlockFrameMm", kSheetTitleBlockFrameMm},
             {"titleBlockLineMm", kSheetTitleBlockLineMm},
             {"objectCellMm", kSheetObjectCellMm},
             {"elementCellMm", kSheetElementCellMm},
             {"personCellMm", kSheetPersonCellMm},
             {"thinStrokeMm", kSheetThinStrokeMm},
             {"beamStrokeMm", kSheetBeamStrokeMm},
             {"ruleStrokeMm", kSheetRuleStrokeMm},
             {"loadArrows", double(kSheetLoadArrows)},
             {"arrowHeadMm", kSheetArrowHeadMm},
             {"arrowHalfWidthMm", kSheetArrowHalfWidthMm},
             {"arrowGapMm", kSheetArrowGapMm},
             {"supportHalfWidthMm", kSheetSupportHalfWidthMm},
             {"supportHeightMm", kSheetSupportHeightMm},
         }) {
        json.Key(name);
        json.Number(value);
    }
    for (const auto &[name, value] : {std::pair{"textColour", kSheetTextColour},
                                      {"warningColour", kSheetWarningColour},
                                      {"diagramFill", kSheetDiagramFill}}) {
        json.Key(name);
        json.Number(value);
    }
    json.Key("fontFamilies");
    json.BeginArray();
    for (std::string_view family : kSheetFontFamilies)
        json.String(family);
    json.EndArray();
    for (const auto &[name, value] : {std::pair{"diagramHeading", kSheetDiagramHeading},
                                      {"reportHeading", kSheetReportHeading},
                                      {"objectCaption", kSheetObjectCaption},
                                      {"elementCaption", kSheetElementCaption},
                                      {"designerCaption", kSheetDesignerCaption},
                                      {"checkerCaption", kSheetCheckerCaption},
                                      {"signatureCaption", kSheetSignatureCaption},
                                      {"dateCaption", kSheetDateCaption}}) {
        json.Key(name);
        json.String(value);
    }
    json.EndObject();
}

void WriteRows(TJsonText &json, const std::vector<TSheetRow> &rows) {
    json.BeginArray();
    for (const TSheetRow &row : rows) {
        json.BeginObject();
        json.Key("kind");
        json.String(KindName(row.Kind));
        json.Key("label");
        json.String(row.Label);
        json.Key("value");
        json.String(row.Value);
        json.Key("unit");
        json.String(row.Unit);
        json.EndObject();
    }
    json.EndArray();
}

// A point as an [x, y] pair; a float widens to a double exactly.
void WritePair(TJsonText &json, double x, double y) {
    json.BeginArray();
    json.Number(x);
    json.Number(y);
    json.EndArray();
}

// The diagram as the painter places it: lines and labels in mm.
void WriteLayout(TJsonText &json, const TDiagramLayout &layout) {
    json.BeginObject();
    for (const auto &[name, value] : {std::pair{"width", layout.Width},
                                      {"height", layout.Height},
                                      {"loadY", layout.LoadY},
                                      {"beamY", layout.BeamY},
                                      {"axisY", layout.AxisY}}) {
        json.Key(name);
        json.Number(value);
    }
    json.Key("supportX");
    json.BeginArray();
    for (const double x : layout.SupportX)
        json.Number(x);
    json.EndArray();
    json.Key("curve");
    json.BeginArray();
    for (const TDiagramPoint &point : layout.Curve)
        WritePair(json, point.X, point.Y);
    json.EndArray();
    json.Key("labels");
    json.BeginArray();
    for (const TDiagramLabel &label : layout.Labels) {
        json.BeginObject();
        json.Key("text");
        json.String(label.Text);
        for (const auto &[name, value] : {std::pair{"x", label.Box.X},
                                          {"y", label.Box.Y},
                                          {"width", label.Box.Width},
                                          {"height", label.Box.Height}}) {
            json.Key(name);
            json.Number(value);
        }
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

} // namespace

void WriteSheetJson(TJsonText &json, const TSheet &sheet) {
    json.BeginObject();
    json.Key("style");
    WriteStyle(json);
    for (const auto &[name, value] : {std::pair{"title", &sheet.Title},
                                      {"program", &sheet.Program},
                                      {"stamp", &sheet.Stamp},
                                      {"date", &sheet.Date}}) {
        json.Key(name);
        json.String(*value);
    }
    json.Key("sheetNumbers");
    json.BeginArray();
    for (const std::string &number : sheet.SheetNumbers)
        json.String(number);
    json.EndArray();
    json.Key("particulars");
    json.BeginObject();
    for (const auto &[name, value] : {std::pair{"object", &sheet.Particulars.Object},
                                      {"element", &sheet.Particulars.Element},
                                      {"designer", &sheet.Particulars.Designer},
                                      {"checker", &sheet.Particulars.Checker}}) {
        json.Key(name);
        json.String(*value);
    }
    json.EndObject();
    json.Key("sections");
    json.BeginArray();
    for (const TSheetSection &section : sheet.Sections) {
        json.BeginObject();
        json.Key("title");
        json.String(section.Title);
        json.Key("columns");
        json.Number(section.Columns);
        json.Key("newPage");
        json.Bool(section.NewPage);
        json.Key("rows");
        WriteRows(json, section.Rows);
        json.EndObject();
    }
    json.EndArray();
    json.Key("sectionsBeforeDiagram");
    json.Number(double(sheet.SectionsBeforeDiagram));
    json.Key("layout");
    WriteLayout(json, sheet.DiagramLayout);
    json.Key("report");
    json.BeginArray();
    for (const TReportLine &line : sheet.Report) {
        json.BeginObject();
        json.Key("text");
        json.String(line.Text);
        json.Key("color");
        json.Number(static_cast<std::uint32_t>(line.Color));
        json.Key("bold");
        json.Bool(line.Bold);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

} // namespace kalvera::web
