#include "web/page_answers.h"

#include "calc/section_catalogue.h"
#include "calc/section_selection.h"
#include "project/project_file.h"
#include "report/element_verdict.h"
#include "report/failure_box_text.h"
#include "report/selection_texts.h"
#include "report/shown_text.h"
#include "report/title_block_text.h"

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace kalvera::web {

namespace {

void WriteMissing(TJsonText &json, std::string_view field, std::string_view message) {
    json.BeginObject();
    json.Key("status");
    json.String("missing");
    json.Key("field");
    json.String(field);
    json.Key("message");
    json.String(message);
    json.Key("boxText");
    json.String(message);
    json.EndObject();
}

void WriteRequest(TJsonText &json, const TRafterRequest &request) {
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

// One row of the section list: its figures when its calculation ran, and its
// note (why it fails, and the slender mark) as the window's dialog words it.
void WriteCandidate(TJsonText &json, const TCandidate &candidate,
                    const std::string &decimalSymbol) {
    json.BeginObject();
    json.Key("b");
    json.Integer(candidate.Section.B);
    json.Key("h");
    json.Integer(candidate.Section.H);
    json.Key("section");
    json.String(SectionText(candidate.Section));
    json.Key("area");
    json.String(AreaText(candidate.Section, decimalSymbol));
    json.Key("passes");
    json.Bool(candidate.Passes());
    json.Key("ran");
    json.Bool(candidate.Ran());
    // The page does not mark the typed section.
    json.Key("note");
    json.String(CandidateNote(candidate, false));
    json.Key("slender");
    json.Bool(!SlenderMark(candidate.Section).empty());
    if (candidate.Ran()) {
        const TCandidateTexts texts = DescribeCandidate(candidate, decimalSymbol);
        json.Key("strengthUse");
        json.String(texts.StrengthUse);
        json.Key("deflectionUse");
        json.String(texts.DeflectionUse);
        json.Key("governs");
        json.String(texts.Governs);
    }
    json.EndObject();
}

} // namespace

void WriteOutcome(TJsonText &json, const TPageOutcome &outcome, const TPageSession &session) {
    switch (outcome.Kind) {
    case TPageOutcomeKind::Report: {
        // The lines' texts, colours and weights in three arrays rather than
        // as ten objects: a third fewer bytes for the page to decode and
        // parse, where each calculation's answer is read.
        const std::vector<TReportLine> &lines = session.ReportLines();
        json.BeginObject();
        json.Key("status");
        json.String("report");
        json.Key("texts");
        json.BeginArray();
        for (const TReportLine &line : lines)
            json.String(line.Text);
        json.EndArray();
        json.Key("colors");
        json.BeginArray();
        for (const TReportLine &line : lines)
            json.Integer(static_cast<long long>(line.Color));
        json.EndArray();
        json.Key("bold");
        json.BeginArray();
        for (const TReportLine &line : lines)
            json.Bool(line.Bold);
        json.EndArray();
        json.Key("warnings");
        json.BeginArray();
        for (const std::string &warning : session.Warnings())
            json.String(warning);
        json.EndArray();
        json.EndObject();
        break;
    }
    case TPageOutcomeKind::Missing:
        WriteMissing(json, outcome.Field, outcome.Message);
        break;
    case TPageOutcomeKind::Failure:
        WriteFailure(json, outcome.Error, outcome.Message);
        break;
    }
}

void WriteFailure(TJsonText &json, std::string_view error, std::string_view message) {
    const std::string shown = ShownText(message);
    const TFailureBoxText box = FailureBoxText(shown);
    json.BeginObject();
    json.Key("status");
    json.String("error");
    json.Key("error");
    json.String(error);
    json.Key("message");
    json.String(shown);
    json.Key("boxText");
    json.String(box.Text);
    if (!box.Whole.empty()) {
        json.Key("details");
        json.String(box.Whole);
    }
    json.EndObject();
}

void WriteSelection(TJsonText &json, const TRafterRequest &request, std::int32_t smallestWidth) {
    const auto outcome =
        SelectSection(request, StandardSections(), TSelectionOptions{smallestWidth});
    if (const auto *missing = std::get_if<TMissingField>(&outcome)) {
        WriteMissing(json, InputFieldName(missing->Field), missing->Message);
        return;
    }
    if (const auto *failure = std::get_if<TCalcFailure>(&outcome)) {
        WriteFailure(json, FailureKindName(failure->Kind), failure->Message);
        return;
    }
    const auto &selection = std::get<TSelection>(outcome);
    json.BeginObject();
    json.Key("status");
    json.String("selection");
    json.Key("summary");
    json.String(SelectionSummary(selection, smallestWidth));
    json.Key("slenderExplanation");
    json.String(kSlenderExplanation);
    json.Key("rows");
    json.BeginArray();
    long long closest = -1;
    long long index = 0;
    for (const auto *list : {&selection.Passing, &selection.Rejected, &selection.Failed})
        for (const TCandidate &candidate : *list) {
            if (selection.Passing.empty() && selection.Closest &&
                candidate.Section == selection.Closest->Section)
                closest = index;
            WriteCandidate(json, candidate, request.DecimalSymbol);
            ++index;
        }
    json.EndArray();
    json.Key("closest");
    json.Integer(closest);
    json.EndObject();
}

void WriteProject(TJsonText &json, const TPageProject &project, std::size_t chosen) {
    json.BeginObject();
    json.Key("status");
    json.String("project");
    const TProject &open = project.Project();
    for (const auto &[name, text] : {std::pair{"object", &open.Object},
                                     {"designer", &open.Designer},
                                     {"checker", &open.Checker}}) {
        json.Key(name);
        json.String(*text);
    }
    json.Key("chosen");
    json.Integer(static_cast<long long>(project.Within(chosen)));
    json.Key("elements");
    json.BeginArray();
    for (std::size_t i = 0; i < open.Elements.size(); ++i) {
        const TProjectElement &element = open.Elements[i];
        json.BeginObject();
        json.Key("mark");
        json.String(element.Mark);
        json.Key("request");
        WriteRequest(json, element.Request);
        json.Key("smallestWidth");
        json.Integer(element.SmallestWidth);
        // The window's line for it and its shade, in the report's colours.
        const TElementVerdict &verdict = project.Verdict(i);
        json.Key("line");
        json.String(ElementLine(element.Mark, verdict));
        json.Key("shade");
        json.String(verdict.Shade == TVerdictShade::Green ? "green"
                    : verdict.Shade == TVerdictShade::Red ? "red"
                                                          : "grey");
        json.Key("color");
        if (verdict.Shade == TVerdictShade::Grey)
            json.Null();
        else
            json.Integer(static_cast<long long>(
                verdict.Shade == TVerdictShade::Green ? TReportColor::Green : TReportColor::Red));
        json.Key("detail");
        json.String(verdict.Detail);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

void WriteRefusal(TJsonText &json, std::string_view message) {
    json.BeginObject();
    json.Key("status");
    json.String("refused");
    json.Key("message");
    json.String(message);
    json.Key("boxText");
    json.String(message);
    json.EndObject();
}

void WriteProjectFile(TJsonText &json, const TPageProject &project) {
    std::string text;
    if (const auto problem = project.Text(text)) {
        WriteFailure(json, {}, *problem);
        return;
    }
    json.BeginObject();
    json.Key("status");
    json.String("file");
    json.Key("text");
    json.String(text);
    json.EndObject();
}

void WriteStart(TJsonText &json, std::string_view decimalSymbol) {
    json.BeginObject();
    json.Key("fieldNames");
    json.BeginArray();
    for (std::size_t i = 0; i < kInputFieldCount; ++i)
        json.String(InputFieldName(static_cast<TInputField>(i)));
    json.EndArray();
    // The title block's texts are bounded as the window's dialog bounds them.
    json.Key("titleBlockLimit");
    json.Number(static_cast<double>(kTitleBlockTextLimit));
    json.Key("titleBlockLimitNote");
    json.String(TitleBlockLimitNote());
    json.Key("defaultRequest");
    WriteRequest(json, DefaultRequest(decimalSymbol));
    json.Key("projectLimit");
    json.Integer(static_cast<long long>(kLargestProjectBytes));
    json.EndObject();
}

} // namespace kalvera::web
