// The page's way into the core: plain exported functions over texts in the
// module's memory, no binding generator, so that the page's start registers
// nothing and carries no glue for one (page.js reads and writes the texts).
//
// A request crosses as UTF-8, which the page writes straight into the room
// kalvera_request_room gives: its fourteen field texts in the order of
// TInputField, then the sort, "1" or "0" for the given loads and the decimal
// symbol, a line break after each but the last (a one-line field cannot hold
// one). Everything the core answers crosses as UTF-16 at
// kalvera_outcome_text(), the form of a JavaScript string (web/utf16_text.h):
// a calculation, which the page may run many times, as one packed text
// (Pack); the sheet, the selection and the defaults, asked for once per
// press, as JSON (web/json_text.h).
#include "web/json_text.h"
#include "web/page_calculation.h"
#include "web/utf16_text.h"

#include "calc/section_catalogue.h"
#include "calc/section_selection.h"
#include "report/failure_box_text.h"
#include "report/selection_texts.h"

#include <emscripten/em_macros.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <string_view>

namespace {

using kalvera::web::TJsonText;
using kalvera::web::TPageOutcome;
using kalvera::web::TPageOutcomeKind;

kalvera::web::TPageSession &Session() {
    static kalvera::web::TPageSession session;
    return session;
}

// The texts the exported functions share with the page; the page reads them
// at the addresses these give, as the module's memory may have moved.
std::string &RequestText() {
    static std::string text;
    return text;
}

kalvera::web::TUtf16Text &OutcomeText() {
    static kalvera::web::TUtf16Text text;
    return text;
}

// The request the page wrote, parsed into one request kept from call to
// call, so that its texts reuse their storage. The texts are a few bytes
// each: a plain scan for their ends costs less than a library search per
// text.
kalvera::TRafterRequest &ParsedRequest(std::size_t size) {
    static kalvera::TRafterRequest request;
    const std::string_view text(RequestText().data(), std::min(size, RequestText().size()));
    std::size_t at = 0;
    auto next = [&text, &at]() {
        const std::size_t start = at;
        while (at < text.size() && text[at] != '\n')
            ++at;
        const std::string_view part = text.substr(start, at - start);
        if (at < text.size())
            ++at;
        return part;
    };
    for (std::string &field : request.Texts)
        field = next();
    request.Sort = next();
    request.GivenLoads = next() == "1";
    request.DecimalSymbol = next();
    return request;
}

// The outcome as one text, which the page takes apart (page.js, readOutcome):
//   "R" styles "\n" line 1 "\n" ... line 10   the report (no line holds a line
//                                              break; styles as TUtf16ReportBox
//                                              gives them)
//   "M" field "\n" message                     a missing field: "MLEA\nУкажите ..."
//   "E" kind "\n" dot box "\n" message         a failure; dot is "." when the box
//                                              appends a full stop, else "-"; box
//                                              is the box's text where it shortens
//                                              a long quoted field text, else empty
//                                              (no message holds a line break: a
//                                              field's text cannot); kind is empty
//                                              for an exception that escaped
void Pack(const TPageOutcome &outcome, kalvera::web::TUtf16Text &text) {
    text.Clear();
    switch (outcome.Kind) {
    case TPageOutcomeKind::Report:
        text.Append(u'R');
        text.Append(std::to_string(Session().Report().Styles()));
        text.Append(u'\n');
        text.Append(Session().Report().Text());
        break;
    case TPageOutcomeKind::Missing:
        text.Append(u'M');
        text.Append(outcome.Field);
        text.Append(u'\n');
        text.Append(outcome.Message);
        break;
    case TPageOutcomeKind::Failure: {
        const std::string &whole =
            outcome.BoxDetails.empty() ? outcome.BoxText : outcome.BoxDetails;
        text.Append(u'E');
        text.Append(outcome.Error);
        text.Append(u'\n');
        text.Append(whole.size() > outcome.Message.size() ? u'.' : u'-');
        if (!outcome.BoxDetails.empty())
            text.Append(outcome.BoxText);
        text.Append(u'\n');
        text.Append(outcome.Message);
        break;
    }
    }
}

// A JSON answer into the outcome text; returns its length in UTF-16 units.
std::size_t Answer(const TJsonText &json) {
    OutcomeText().Clear();
    OutcomeText().Append(std::string_view(json.Text()));
    return OutcomeText().Size();
}

void WriteRequest(TJsonText &json, const kalvera::TRafterRequest &request) {
    json.BeginObject();
    json.Key("texts");
    json.BeginArray();
    for (const std::string &text : request.Texts)
        json.String(text);
    json.EndArray();
    json.Key("sort");
    json.String(request.Sort);
    json.Key("givenLoads");
    json.Bool(request.GivenLoads);
    json.Key("decimalSymbol");
    json.String(request.DecimalSymbol);
    json.EndObject();
}

void WriteSheetRows(TJsonText &json, const std::vector<kalvera::TSheetRow> &rows) {
    json.BeginArray();
    for (const kalvera::TSheetRow &row : rows) {
        json.BeginObject();
        json.Key("kind");
        json.String(row.Kind == kalvera::TSheetRowKind::Quantity  ? "quantity"
                    : row.Kind == kalvera::TSheetRowKind::Formula ? "formula"
                                                                  : "note");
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

// The diagram as the desktop sheet places it: lines and labels in mm.
void WriteLayout(TJsonText &json, const kalvera::TDiagramLayout &layout) {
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
    for (const kalvera::TDiagramPoint &point : layout.Curve)
        WritePair(json, point.X, point.Y);
    json.EndArray();
    json.Key("labels");
    json.BeginArray();
    for (const kalvera::TDiagramLabel &label : layout.Labels) {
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

void WriteSheet(TJsonText &json, const kalvera::TSheet &sheet) {
    json.BeginObject();
    json.Key("title");
    json.String(sheet.Title);
    json.Key("program");
    json.String(sheet.Program);
    json.Key("stamp");
    json.String(sheet.Stamp);
    json.Key("sections");
    json.BeginArray();
    for (const kalvera::TSheetSection &section : sheet.Sections) {
        json.BeginObject();
        json.Key("title");
        json.String(section.Title);
        json.Key("columns");
        json.Number(section.Columns);
        json.Key("rows");
        WriteSheetRows(json, section.Rows);
        json.EndObject();
    }
    json.EndArray();
    json.Key("layout");
    WriteLayout(json, sheet.DiagramLayout);
    json.Key("report");
    json.BeginArray();
    for (const kalvera::TReportLine &line : sheet.Report) {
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

// One row of the section list: its figures when its calculation ran, and its
// note (why it fails, and the slender mark) as the window's dialog words it.
void WriteCandidate(TJsonText &json, const kalvera::TCandidate &candidate,
                    const std::string &decimalSymbol) {
    json.BeginObject();
    json.Key("b");
    json.Number(candidate.Section.B);
    json.Key("h");
    json.Number(candidate.Section.H);
    json.Key("section");
    json.String(kalvera::SectionText(candidate.Section));
    json.Key("area");
    json.String(kalvera::AreaText(candidate.Section, decimalSymbol));
    json.Key("passes");
    json.Bool(candidate.Passes());
    json.Key("ran");
    json.Bool(candidate.Ran());
    // The page does not mark the typed section.
    json.Key("note");
    json.String(kalvera::CandidateNote(candidate, false));
    json.Key("slender");
    json.Bool(!kalvera::SlenderMark(candidate.Section).empty());
    if (candidate.Ran()) {
        const kalvera::TCandidateTexts texts = kalvera::DescribeCandidate(candidate, decimalSymbol);
        json.Key("strengthUse");
        json.String(texts.StrengthUse);
        json.Key("deflectionUse");
        json.String(texts.DeflectionUse);
        json.Key("governs");
        json.String(texts.Governs);
    }
    json.EndObject();
}

// A failure's "status" and the box's text: "error", "boxText", and, where
// the box shortens a long quoted field text, "details" with the whole message.
void WriteFailure(TJsonText &json, std::string_view message) {
    const kalvera::TFailureBoxText box = kalvera::FailureBoxText(message);
    json.String("error");
    json.Key("boxText");
    json.String(box.Text);
    if (!box.Whole.empty()) {
        json.Key("details");
        json.String(box.Whole);
    }
}

// Whatever escapes drawing up an answer (memory running out above all), as
// {"status": "error", ...}: it ends in the failure box, as in the window.
std::size_t FailureAnswer(const std::exception &error) {
    TJsonText json;
    json.BeginObject();
    json.Key("status");
    WriteFailure(json, error.what());
    json.EndObject();
    return Answer(json);
}

// The section dialog's content for `request`, or the message "Расчет" gives:
// every section checked, the passing ones first, lightest first, then those
// that fail a check and those whose calculation stopped, as the window lists
// them; `closest` is the row to offer when none passes.
void WriteSelection(TJsonText &json, const kalvera::TRafterRequest &request) {
    const auto outcome = kalvera::SelectSection(request, kalvera::StandardSections());
    json.BeginObject();
    json.Key("status");
    if (const auto *missing = std::get_if<kalvera::TMissingField>(&outcome)) {
        json.String("missing");
        json.Key("field");
        json.String(kalvera::InputFieldName(missing->Field));
        json.Key("boxText");
        json.String(missing->Message);
    } else if (const auto *failure = std::get_if<kalvera::TCalcFailure>(&outcome)) {
        WriteFailure(json, failure->Message);
    } else {
        const auto &selection = std::get<kalvera::TSelection>(outcome);
        json.String("selection");
        json.Key("summary");
        json.String(
            kalvera::SelectionSummary(selection, kalvera::TSelectionOptions{}.SmallestWidth));
        json.Key("slenderExplanation");
        json.String(kalvera::kSlenderExplanation);
        json.Key("rows");
        json.BeginArray();
        int closest = -1;
        int index = 0;
        for (const auto *list : {&selection.Passing, &selection.Rejected, &selection.Failed})
            for (const kalvera::TCandidate &candidate : *list) {
                if (selection.Passing.empty() && selection.Closest &&
                    candidate.Section == selection.Closest->Section)
                    closest = index;
                WriteCandidate(json, candidate, request.DecimalSymbol);
                ++index;
            }
        json.EndArray();
        json.Key("closest");
        json.Number(closest);
    }
    json.EndObject();
}

} // namespace

// Room for a request text of at least `size` bytes; the page writes it
// there and keeps the address until it needs more room. Null when the
// memory cannot grow that far (a pasted text of hundreds of megabytes).
extern "C" EMSCRIPTEN_KEEPALIVE char *kalvera_request_room(std::size_t size) {
    try {
        if (RequestText().size() < size)
            RequestText().resize(size);
    } catch (const std::bad_alloc &) {
        return nullptr; // the room so far stays as it was
    }
    return RequestText().data();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char16_t *kalvera_outcome_text() {
    return OutcomeText().Data();
}

// One calculation of the request text's first `size` bytes; returns the
// outcome text's length in UTF-16 units (Pack).
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_calculate(std::size_t size) {
    Pack(Session().Run(ParsedRequest(size)), OutcomeText());
    return OutcomeText().Size();
}

// The failure box for what escaped one of the page's own presses (the
// browser's words, in the request text's first `size` bytes, as UTF-8): the
// window's rule for its failure box applied, packed as a calculation's
// failure is (Pack). The page shows the words as they are when this fails.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_failure(std::size_t size) {
    const std::string_view words(RequestText().data(), std::min(size, RequestText().size()));
    Pack(kalvera::web::Failure({}, std::string(words)), OutcomeText());
    return OutcomeText().Size();
}

// What the page's start needs, for the decimal symbol in the request
// text's first `size` bytes: {"fieldNames": the fields in the order of the
// request's texts, "defaultRequest": {texts, sort, givenLoads, decimalSymbol}}.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_start(std::size_t size) {
    TJsonText json;
    json.BeginObject();
    json.Key("fieldNames");
    json.BeginArray();
    for (std::size_t i = 0; i < kalvera::kInputFieldCount; ++i)
        json.String(kalvera::InputFieldName(static_cast<kalvera::TInputField>(i)));
    json.EndArray();
    json.Key("defaultRequest");
    WriteRequest(json, kalvera::DefaultRequest(std::string_view(
                           RequestText().data(), std::min(size, RequestText().size()))));
    json.EndObject();
    return Answer(json);
}

// The sheet of the last successful calculation, stamped with the given
// local time, as JSON; null before the first; {"status": "error", ...}
// (WriteFailure) when it cannot be drawn up (memory running out above all).
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_sheet(int year, int month, int day, int hour,
                                                          int minute) {
    try {
        TJsonText json;
        if (const auto sheet = Session().LastSheet({year, month, day, hour, minute}))
            WriteSheet(json, *sheet);
        else
            json.Null();
        return Answer(json);
    } catch (const std::exception &error) {
        return FailureAnswer(error);
    }
}

// The section selection for the request text's first `size` bytes, as JSON
// (WriteSelection).
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_selection(std::size_t size) {
    try {
        TJsonText json;
        WriteSelection(json, ParsedRequest(size));
        return Answer(json);
    } catch (const std::exception &error) {
        return FailureAnswer(error);
    }
}
