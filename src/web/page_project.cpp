#include "web/page_project.h"

#include "project/project_file.h"
#include "project/project_marks.h"
#include "report/title_block_text.h"

#include <iterator>
#include <utility>
#include <variant>

namespace kalvera::web {

namespace {} // namespace

TPageProject::TPageProject() {
    Reset(DefaultRequest(), 0);
}

void TPageProject::Reset(const TRafterRequest &request, std::int32_t smallestWidth) {
    project_ = TProject{};
    project_.Elements.push_back({NewMark(project_), request, smallestWidth});
    verdicts_.assign(1, {});
}

std::optional<std::string> TPageProject::Open(std::string_view text) {
    auto read = ReadProject(text);
    if (auto *error = std::get_if<TProjectError>(&read))
        return std::move(error->Message);
    TProject &project = std::get<TProject>(read);
    // A project of no element is a valid file; the list shows one to fill.
    if (project.Elements.empty()) {
        TPageProject empty;
        project.Elements = empty.project_.Elements;
    }
    project_ = std::move(project);
    verdicts_.assign(project_.Elements.size(), {});
    return std::nullopt;
}

std::optional<std::string> TPageProject::Text(std::string &text) const {
    text = WriteProject(project_);
    if (text.size() <= kLargestProjectBytes)
        return std::nullopt;
    // The room's own words for a file it would not read back.
    auto read = ReadProject(text);
    text.clear();
    if (auto *error = std::get_if<TProjectError>(&read))
        return std::move(error->Message);
    return std::nullopt;
}

std::size_t TPageProject::Within(std::size_t index) const {
    return index < project_.Elements.size() ? index : project_.Elements.size() - 1;
}

std::size_t TPageProject::Add(std::size_t from) {
    from = Within(from);
    const TProjectElement &model = project_.Elements[from];
    TProjectElement element{NewMark(project_), DefaultRequest(model.Request.DecimalSymbol),
                            model.SmallestWidth};
    const auto at = static_cast<std::ptrdiff_t>(from + 1);
    project_.Elements.insert(project_.Elements.begin() + at, std::move(element));
    verdicts_.insert(verdicts_.begin() + at, TElementVerdict{});
    return from + 1;
}

std::size_t TPageProject::Duplicate(std::size_t index) {
    index = Within(index);
    TProjectElement copy = project_.Elements[index];
    copy.Mark = CopyMark(project_, copy.Mark);
    const auto at = static_cast<std::ptrdiff_t>(index + 1);
    project_.Elements.insert(project_.Elements.begin() + at, std::move(copy));
    verdicts_.insert(verdicts_.begin() + at, verdicts_[index]);
    return index + 1;
}

std::optional<std::string> TPageProject::Rename(std::size_t index, std::string_view mark) {
    index = Within(index);
    if (auto problem = MarkProblem(project_, index, mark, TitleBlockText(mark)))
        return problem;
    project_.Elements[index].Mark = mark;
    return std::nullopt;
}

void TPageProject::Remove(std::size_t index) {
    if (project_.Elements.size() < 2)
        return;
    index = Within(index);
    const auto at = static_cast<std::ptrdiff_t>(index);
    project_.Elements.erase(project_.Elements.begin() + at);
    verdicts_.erase(verdicts_.begin() + at);
}

void TPageProject::Store(std::size_t index, const TRafterRequest &request,
                         std::int32_t smallestWidth) {
    index = Within(index);
    TProjectElement &element = project_.Elements[index];
    if (element.Request.Texts != request.Texts || element.Request.Sort != request.Sort ||
        element.Request.GivenLoads != request.GivenLoads ||
        element.Request.DecimalSymbol != request.DecimalSymbol)
        verdicts_[index] = {};
    element.Request = request;
    element.SmallestWidth = smallestWidth;
}

void TPageProject::SetVerdict(std::size_t index, TElementVerdict verdict) {
    verdicts_[Within(index)] = std::move(verdict);
}

void TPageProject::SetParticulars(std::string object, std::string designer, std::string checker) {
    project_.Object = std::move(object);
    project_.Designer = std::move(designer);
    project_.Checker = std::move(checker);
}

} // namespace kalvera::web
