// The page's way into the calculation. A calculation, which the page may run
// many times, is two plain exported functions over one request text and one
// outcome text in the module's memory, which the page writes and reads with
// TextEncoder and TextDecoder: embind would copy each text through its own
// JavaScript conversions, several times the calculation's own cost. The
// calculation sheet, the section selection and the default request, asked
// for once per press, cross through embind as plain JavaScript objects.
#include "web/page_calculation.h"

#include "calc/section_catalogue.h"
#include "calc/section_selection.h"
#include "report/selection_texts.h"

#include <emscripten/bind.h>
#include <emscripten/em_macros.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace {

using emscripten::val;
using kalvera::web::TPageOutcome;
using kalvera::web::TPageOutcomeKind;

kalvera::web::TPageSession &Session() {
    static kalvera::web::TPageSession session;
    return session;
}

// Bit i: line i is green; bit 16 + i: line i is bold.
constexpr int kBoldShift = 16;

std::uint32_t ReportStyles(const TPageOutcome &outcome) {
    std::uint32_t styles = 0;
    for (std::size_t i = 0; i < outcome.Lines.size(); ++i) {
        if (outcome.Lines[i].Color == static_cast<std::uint32_t>(kalvera::TReportColor::Green))
            styles |= 1U << i;
        if (outcome.Lines[i].Bold)
            styles |= 1U << (kBoldShift + i);
    }
    return styles;
}

// The outcome as one text, which the page takes apart (page.js, calculateRequest):
//   "R" styles "\n" line 1 "\n" ... line 10   the report (no line holds a line break)
//   "M" field "\n" message                     a missing field: "MLEA\nУкажите ..."
//   "E" kind "\n" dot message                  a failure; dot is "." when the box
//                                              appends a full stop, else "-"
std::string Packed(const TPageOutcome &outcome) {
    std::string text;
    switch (outcome.Kind) {
    case TPageOutcomeKind::Report:
        text = "R" + std::to_string(ReportStyles(outcome));
        for (const kalvera::web::TPageLine &line : outcome.Lines) {
            text += '\n';
            text += line.Text;
        }
        break;
    case TPageOutcomeKind::Missing:
        text = "M" + outcome.Field + "\n" + outcome.Message;
        break;
    case TPageOutcomeKind::Failure:
        text = "E" + outcome.Error + "\n" +
               (outcome.BoxText.size() > outcome.Message.size() ? "." : "-") + outcome.Message;
        break;
    }
    return text;
}

// The request text the page writes (page.js, calculateRequest): the
// fourteen field texts in the order of TInputField, then the sort, "1" or
// "0" for the given loads and the decimal symbol, a line break after each
// but the last (a one-line field cannot hold one).
kalvera::TRafterRequest ParsedRequest(std::string_view text) {
    kalvera::TRafterRequest request;
    auto next = [&text]() {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view part = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        return std::string(part);
    };
    for (std::size_t i = 0; i < kalvera::kInputFieldCount; ++i)
        request.Texts[i] = next();
    request.Sort = next();
    request.GivenLoads = next() == "1";
    request.DecimalSymbol = next();
    return request;
}

// The texts the two exported functions share with the page; the page reads
// them at the addresses these give, as the module's memory may have moved.
std::string &RequestText() {
    static std::string text;
    return text;
}

std::string &OutcomeText() {
    static std::string text;
    return text;
}

kalvera::TRafterRequest DefaultRequestOf(const std::string &decimalSymbol) {
    return kalvera::DefaultRequest(decimalSymbol);
}

val FieldNames() {
    val names = val::array();
    for (std::size_t i = 0; i < kalvera::kInputFieldCount; ++i)
        names.call<void>(
            "push", std::string(kalvera::InputFieldName(static_cast<kalvera::TInputField>(i))));
    return names;
}

val SheetRows(const std::vector<kalvera::TSheetRow> &rows) {
    val list = val::array();
    for (const kalvera::TSheetRow &row : rows) {
        val item = val::object();
        item.set("kind", row.Kind == kalvera::TSheetRowKind::Quantity  ? "quantity"
                         : row.Kind == kalvera::TSheetRowKind::Formula ? "formula"
                                                                       : "note");
        item.set("label", row.Label);
        item.set("value", row.Value);
        item.set("unit", row.Unit);
        list.call<void>("push", item);
    }
    return list;
}

val DiagramOf(const kalvera::TMomentDiagram &diagram) {
    val item = val::object();
    item.set("LA", diagram.LA);
    item.set("LB", diagram.LB);
    item.set("supportMoment", diagram.SupportMoment);
    // The curve as [x, m] pairs; a float crosses as a double, exactly.
    val curve = val::array();
    for (const kalvera::TMomentPoint &point : diagram.Curve) {
        val pair = val::array();
        pair.call<void>("push", static_cast<double>(point.X));
        pair.call<void>("push", static_cast<double>(point.M));
        curve.call<void>("push", pair);
    }
    item.set("curve", curve);
    auto peak = [](const std::optional<kalvera::TMomentPoint> &point) {
        if (!point)
            return val::null();
        val pair = val::array();
        pair.call<void>("push", static_cast<double>(point->X));
        pair.call<void>("push", static_cast<double>(point->M));
        return pair;
    };
    item.set("peakA", peak(diagram.PeakA));
    item.set("peakB", peak(diagram.PeakB));
    return item;
}

// The diagram as the desktop sheet places it: lines and labels in mm.
val LayoutOf(const kalvera::TDiagramLayout &layout) {
    val item = val::object();
    item.set("width", layout.Width);
    item.set("height", layout.Height);
    item.set("loadY", layout.LoadY);
    item.set("beamY", layout.BeamY);
    val supports = val::array();
    for (const double x : layout.SupportX)
        supports.call<void>("push", x);
    item.set("supportX", supports);
    item.set("axisY", layout.AxisY);
    val curve = val::array();
    for (const kalvera::TDiagramPoint &point : layout.Curve) {
        val pair = val::array();
        pair.call<void>("push", point.X);
        pair.call<void>("push", point.Y);
        curve.call<void>("push", pair);
    }
    item.set("curve", curve);
    val labels = val::array();
    for (const kalvera::TDiagramLabel &label : layout.Labels) {
        val entry = val::object();
        entry.set("text", label.Text);
        entry.set("x", label.Box.X);
        entry.set("y", label.Box.Y);
        entry.set("width", label.Box.Width);
        entry.set("height", label.Box.Height);
        labels.call<void>("push", entry);
    }
    item.set("labels", labels);
    return item;
}

// The sheet of the last successful calculation; null before the first.
val Sheet(int year, int month, int day, int hour, int minute) {
    const auto sheet = Session().LastSheet({year, month, day, hour, minute});
    if (!sheet)
        return val::null();
    val item = val::object();
    item.set("title", sheet->Title);
    item.set("program", sheet->Program);
    item.set("stamp", sheet->Stamp);
    val sections = val::array();
    for (const kalvera::TSheetSection &section : sheet->Sections) {
        val part = val::object();
        part.set("title", section.Title);
        part.set("columns", section.Columns);
        part.set("rows", SheetRows(section.Rows));
        sections.call<void>("push", part);
    }
    item.set("sections", sections);
    item.set("diagram", DiagramOf(sheet->Diagram));
    item.set("layout", LayoutOf(sheet->DiagramLayout));
    val report = val::array();
    for (const kalvera::TReportLine &line : sheet->Report) {
        val entry = val::object();
        entry.set("text", line.Text);
        entry.set("color", static_cast<std::uint32_t>(line.Color));
        entry.set("bold", line.Bold);
        report.call<void>("push", entry);
    }
    item.set("report", report);
    return item;
}

// One row of the section list: its figures when its calculation ran, and its
// note (why it fails, and the slender mark) as the window's dialog words it.
val CandidateRow(const kalvera::TCandidate &candidate, const std::string &decimalSymbol) {
    val row = val::object();
    row.set("b", candidate.Section.B);
    row.set("h", candidate.Section.H);
    row.set("section", kalvera::SectionText(candidate.Section));
    row.set("area", kalvera::AreaText(candidate.Section, decimalSymbol));
    row.set("passes", candidate.Passes());
    row.set("ran", candidate.Ran());
    // The page does not mark the typed section.
    row.set("note", kalvera::CandidateNote(candidate, false));
    row.set("slender", !kalvera::SlenderMark(candidate.Section).empty());
    if (candidate.Ran()) {
        const kalvera::TCandidateTexts texts = kalvera::DescribeCandidate(candidate, decimalSymbol);
        row.set("strengthUse", texts.StrengthUse);
        row.set("deflectionUse", texts.DeflectionUse);
        row.set("governs", std::string(texts.Governs));
    }
    return row;
}

// The section dialog's content for `request`, or the message "Расчет" gives:
// every section checked, the passing ones first, lightest first, then those
// that fail a check and those whose calculation stopped, as the window lists
// them; `closest` is the row to offer when none passes.
val Selection(const kalvera::TRafterRequest &request) {
    const auto outcome = kalvera::SelectSection(request, kalvera::StandardSections());
    val item = val::object();
    if (const auto *missing = std::get_if<kalvera::TMissingField>(&outcome)) {
        item.set("status", "missing");
        item.set("field", std::string(kalvera::InputFieldName(missing->Field)));
        item.set("boxText", std::string(missing->Message));
        return item;
    }
    if (const auto *failure = std::get_if<kalvera::TCalcFailure>(&outcome)) {
        item.set("status", "error");
        item.set("boxText", kalvera::web::FailureBoxText(failure->Message));
        return item;
    }
    const auto &selection = std::get<kalvera::TSelection>(outcome);
    item.set("status", "selection");
    item.set("summary",
             kalvera::SelectionSummary(selection, kalvera::TSelectionOptions{}.SmallestWidth));
    item.set("slenderExplanation", std::string(kalvera::kSlenderExplanation));
    val rows = val::array();
    int closest = -1;
    int index = 0;
    for (const auto *list : {&selection.Passing, &selection.Rejected, &selection.Failed})
        for (const kalvera::TCandidate &candidate : *list) {
            if (selection.Passing.empty() && selection.Closest &&
                candidate.Section == selection.Closest->Section)
                closest = index;
            rows.call<void>("push", CandidateRow(candidate, request.DecimalSymbol));
            ++index;
        }
    item.set("rows", rows);
    item.set("closest", closest);
    return item;
}

} // namespace

// Room for a request text of `size` bytes; the page writes it there.
extern "C" EMSCRIPTEN_KEEPALIVE char *kalvera_request_text(std::size_t size) {
    RequestText().resize(size);
    return RequestText().data();
}

// One calculation of the request text's first `size` bytes; returns the
// outcome text's length in bytes (Packed), found at kalvera_outcome_text().
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_calculate(std::size_t size) {
    const std::string_view text(RequestText().data(), std::min(size, RequestText().size()));
    OutcomeText() = Packed(Session().Run(ParsedRequest(text)));
    return OutcomeText().size();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char *kalvera_outcome_text() {
    return OutcomeText().data();
}

EMSCRIPTEN_BINDINGS(kalvera_page) {
    using namespace emscripten;
    value_array<std::array<std::string, kalvera::kInputFieldCount>>("FieldTexts")
        .element(emscripten::index<0>())
        .element(emscripten::index<1>())
        .element(emscripten::index<2>())
        .element(emscripten::index<3>())
        .element(emscripten::index<4>())
        .element(emscripten::index<5>())
        .element(emscripten::index<6>())
        .element(emscripten::index<7>())
        .element(emscripten::index<8>())
        .element(emscripten::index<9>())
        .element(emscripten::index<10>())
        .element(emscripten::index<11>())
        .element(emscripten::index<12>())
        .element(emscripten::index<13>());
    value_object<kalvera::TRafterRequest>("Request")
        .field("texts", &kalvera::TRafterRequest::Texts)
        .field("sort", &kalvera::TRafterRequest::Sort)
        .field("givenLoads", &kalvera::TRafterRequest::GivenLoads)
        .field("decimalSymbol", &kalvera::TRafterRequest::DecimalSymbol);
    function("defaultRequest", &DefaultRequestOf);
    function("fieldNames", &FieldNames);
    function("sheet", &Sheet);
    function("selection", &Selection);
}
