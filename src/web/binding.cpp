// The page's way into the core: plain exported functions over texts in the
// module's memory, no binding generator, so that the page's start registers
// nothing and carries no glue for one (page/core_link.js reads and writes
// the texts).
//
// A request crosses as UTF-8, which the page writes straight into the room
// kalvera_request_room gives: its fourteen field texts in the order of
// TInputField, then the sort, "1" or "0" for the given loads and the decimal
// symbol, a line break after each but the last (a one-line field cannot hold
// one). Every answer, a calculation's, the sheet, the selection, the
// defaults and a failure alike, crosses back in one form: a JSON text in
// UTF-8 at kalvera_answer(), of the length in bytes the call returns
// (web/page_answers.h).
#include "report/booklet.h"
#include "web/json_text.h"
#include "web/page_answers.h"
#include "web/page_calculation.h"
#include "web/page_project.h"
#include "web/sheet_json.h"

#include <emscripten/em_macros.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using kalvera::web::TJsonText;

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

TJsonText &AnswerText() {
    static TJsonText text;
    return text;
}

std::string_view RequestBytes(std::size_t size) {
    return {RequestText().data(), std::min(size, RequestText().size())};
}

// The request the page wrote, parsed into one request kept from call to
// call, so that its texts reuse their storage. The texts are a few bytes
// each: a plain scan for their ends costs less than a library search per
// text.
kalvera::TRafterRequest &ParsedRequest(std::size_t size) {
    static kalvera::TRafterRequest request;
    const std::string_view text = RequestBytes(size);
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

// The answer `write` gives, in the answer text; whatever escapes it (memory
// running out above all) as a failure with the exception's words, which ends
// in the failure box, as in the window. Returns the answer's length in bytes.
template <typename TWrite> std::size_t Answer(TWrite write) {
    TJsonText &json = AnswerText();
    try {
        json.Clear();
        write(json);
    } catch (const std::exception &error) {
        json.Clear();
        kalvera::web::WriteFailure(json, {}, error.what());
    }
    return json.Text().size();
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

// The last answer's first byte; its length is what the call that gave it
// returned.
extern "C" EMSCRIPTEN_KEEPALIVE const char *kalvera_answer() {
    return AnswerText().Text().data();
}

// One calculation of the request text's first `size` bytes.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_calculate(std::size_t size) {
    return Answer([size](TJsonText &json) {
        const kalvera::web::TPageOutcome outcome = Session().Run(ParsedRequest(size));
        kalvera::web::WriteOutcome(json, outcome, Session());
    });
}

// The failure box for what escaped one of the page's own presses: the
// browser's words, in the request text's first `size` bytes, as UTF-8.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_failure(std::size_t size) {
    return Answer(
        [size](TJsonText &json) { kalvera::web::WriteFailure(json, {}, RequestBytes(size)); });
}

// What the page's start needs, for the decimal symbol in the request
// text's first `size` bytes.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_start(std::size_t size) {
    return Answer([size](TJsonText &json) { kalvera::web::WriteStart(json, RequestBytes(size)); });
}

// The sheet of the last successful calculation, stamped with the given
// local time (web/sheet_json.h); null before the first. The request text's
// first `size` bytes hold the title block's four texts (object, element
// mark, designer, checker), a line break after each but the last (a
// one-line field holds none).
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_sheet(int year, int month, int day, int hour,
                                                          int minute, std::size_t size) {
    return Answer([&](TJsonText &json) {
        const std::string_view text = RequestBytes(size);
        kalvera::TSheetParticulars particulars;
        std::size_t at = 0;
        for (std::string *part : {&particulars.Object, &particulars.Element, &particulars.Designer,
                                  &particulars.Checker}) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            if (at < text.size())
                part->assign(text.substr(at, end - at));
            at = end + 1;
        }
        if (const auto sheet = Session().LastSheet({year, month, day, hour, minute}, particulars))
            kalvera::web::WriteSheetJson(json, *sheet);
        else
            json.Null();
    });
}

// The section selection for the request text's first `size` bytes, trying
// no section thinner than `smallestWidth` mm.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_selection(std::size_t size,
                                                              std::int32_t smallestWidth) {
    return Answer([&](TJsonText &json) {
        kalvera::web::WriteSelection(json, ParsedRequest(size), smallestWidth);
    });
}

// The project open in the page (web/page_project.h) and the element the form
// shows; every call below answers the list as it then stands, or a failure
// and the project as it was.
namespace {

kalvera::web::TPageProject &OpenProject() {
    static kalvera::web::TPageProject project;
    return project;
}

std::size_t &Chosen() {
    static std::size_t chosen = 0;
    return chosen;
}

std::size_t AnswerProject() {
    return Answer([](TJsonText &json) {
        Chosen() = OpenProject().Within(Chosen());
        kalvera::web::WriteProject(json, OpenProject(), Chosen());
    });
}

// The request text's first `size` bytes as lines, `count` of them at most
// (the last takes the rest).
std::vector<std::string> RequestLines(std::size_t size, std::size_t count) {
    std::vector<std::string> lines;
    std::string_view text = RequestBytes(size);
    while (lines.size() + 1 < count) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            break;
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    lines.emplace_back(text);
    lines.resize(count);
    return lines;
}

} // namespace

// A project of one element: the request text's first `size` bytes (as for
// kalvera_calculate) and `smallestWidth`.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_project_reset(std::size_t size,
                                                                  std::int32_t smallestWidth) {
    OpenProject().Reset(ParsedRequest(size), smallestWidth);
    Chosen() = 0;
    return AnswerProject();
}

// The project file in the request room's first `size` bytes in place of the
// open project; the room's message, and the project as it was, when it
// cannot be read.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_project_open(std::size_t size) {
    if (const auto problem = OpenProject().Open(RequestBytes(size)))
        return Answer([&](TJsonText &json) { kalvera::web::WriteFailure(json, {}, *problem); });
    Chosen() = 0;
    return AnswerProject();
}

// The open project's file, to save or keep.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_project_file() {
    return Answer([](TJsonText &json) { kalvera::web::WriteProjectFile(json, OpenProject()); });
}

extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_project_choose(std::size_t index) {
    Chosen() = index;
    return AnswerProject();
}

extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_project_add() {
    Chosen() = OpenProject().Add(Chosen());
    return AnswerProject();
}

extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_project_duplicate() {
    Chosen() = OpenProject().Duplicate(Chosen());
    return AnswerProject();
}

extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_project_remove() {
    OpenProject().Remove(Chosen());
    return AnswerProject();
}

// The chosen element marked with the request room's first `size` bytes.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_project_rename(std::size_t size) {
    if (const auto problem = OpenProject().Rename(Chosen(), RequestBytes(size)))
        return Answer([&](TJsonText &json) { kalvera::web::WriteRefusal(json, *problem); });
    return AnswerProject();
}

// The object, the designer and the checker, a line each.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_project_particulars(std::size_t size) {
    std::vector<std::string> lines = RequestLines(size, 3);
    OpenProject().SetParticulars(std::move(lines[0]), std::move(lines[1]), std::move(lines[2]));
    return AnswerProject();
}

// "Расчет" on the chosen element: the request (as for kalvera_calculate) and
// `smallestWidth` stored into it, then calculated; its verdict kept for the
// list. Answers the calculation's outcome.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_project_calculate(std::size_t size,
                                                                      std::int32_t smallestWidth) {
    return Answer([&](TJsonText &json) {
        kalvera::TRafterRequest &request = ParsedRequest(size);
        const std::size_t chosen = OpenProject().Within(Chosen());
        OpenProject().Store(chosen, request, smallestWidth);
        const kalvera::web::TPageOutcome outcome = Session().Run(request);
        OpenProject().SetVerdict(chosen, Session().Verdict());
        kalvera::web::WriteOutcome(json, outcome, Session());
    });
}

// The open project's booklet, stamped at the time given: its list sheet and
// every element's sheet that calculates, numbered through (report/booklet.h),
// as an array of the sheets' documents.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t kalvera_project_booklet(int year, int month, int day,
                                                                    int hour, int minute) {
    return Answer([&](TJsonText &json) {
        const kalvera::TProject &project = OpenProject().Project();
        std::vector<kalvera::TBookletElement> elements;
        for (const kalvera::TProjectElement &element : project.Elements)
            elements.push_back({element.Mark, element.Request});
        const kalvera::TBooklet booklet =
            kalvera::BuildBooklet({project.Object, {}, project.Designer, project.Checker}, elements,
                                  {year, month, day, hour, minute});
        json.BeginArray();
        for (const kalvera::TSheet &sheet : booklet.Sheets)
            kalvera::web::WriteSheetJson(json, sheet);
        json.EndArray();
    });
}
