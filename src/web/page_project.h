// The project open in the page: its elements in the project room's own form
// (project/project.h), read and written only by that room, and what each
// element's last calculation in this visit concluded, for the element list
// (report/element_verdict.h, as the window's list says it).
//
//   TPageProject project;
//   project.Open(text)           -> the room's message, or nothing and the file's project
//   project.Store(0, request, 40) // "Расчет" keeps the form in the chosen element
//   project.Text()               -> the project file, as the page saves and keeps it
#pragma once

#include "calc/request.h"
#include "project/project.h"
#include "report/element_verdict.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvera::web {

class TPageProject {
  public:
    // A project of one element with the window's defaults.
    TPageProject();

    // A project of one element marked "СН-1" with `request` and `smallestWidth`.
    void Reset(const TRafterRequest &request, std::int32_t smallestWidth);
    // The project file `text` in place of the open project, or the room's
    // Russian message and the open project as it was.
    std::optional<std::string> Open(std::string_view text);
    // The project file of the open project; the room's message instead when
    // it is larger than any project the room reads back.
    std::optional<std::string> Text(std::string &text) const;

    // A new element with the defaults in element `from`'s decimal symbol
    // and its smallest thickness, after it, under a new mark; its index.
    std::size_t Add(std::size_t from);
    // A copy of element `index` after it, under a copy's mark; its index.
    std::size_t Duplicate(std::size_t index);
    // Element `index` marked `mark`, or the message why not.
    std::optional<std::string> Rename(std::size_t index, std::string_view mark);
    // Element `index` gone; the last element stays, as a project has one.
    void Remove(std::size_t index);
    // The form's texts into element `index`; changed, its verdict is grey again.
    void Store(std::size_t index, const TRafterRequest &request, std::int32_t smallestWidth);
    void SetVerdict(std::size_t index, TElementVerdict verdict);
    void SetParticulars(std::string object, std::string designer, std::string checker);

    const TProject &Project() const { return project_; }
    const TElementVerdict &Verdict(std::size_t index) const { return verdicts_[index]; }
    // `index` within the project's elements (the last one past the end).
    std::size_t Within(std::size_t index) const;

  private:
    TProject project_;
    std::vector<TElementVerdict> verdicts_; // one per element
};

} // namespace kalvera::web
