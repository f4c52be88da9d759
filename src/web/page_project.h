// The project open in the page: its elements in the project room's own form
// (project/project.h), read and written only by that room, and what each
// element's last calculation in this visit concluded, for the element list.
//
//   TPageProject project;
//   project.Open(text)           -> the room's message, or nothing and the file's project
//   project.Store(0, request, 40) // "Расчет" keeps the form in the chosen element
//   project.Text()               -> the project file, as the page saves and keeps it
#pragma once

#include "calc/request.h"
#include "project/project.h"
#include "report/recording_report_box.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvera::web {

// An element's last calculation: the report's two conclusions, coloured as
// the report colours them, or the message that stopped it; nothing before one.
struct TElementVerdict {
    std::vector<TReportLine> Conclusions; // empty when the calculation stopped
    std::string Message;
};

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

    // A new element with the defaults of element `from`'s decimal symbol
    // and smallest thickness, after the last; its index.
    std::size_t Add(std::size_t from);
    // A copy of element `index` after it, under a free mark; its index.
    std::size_t Duplicate(std::size_t index);
    std::optional<std::string> Rename(std::size_t index, std::string_view mark);
    // Element `index` gone; the last element stays, as a project has one.
    void Remove(std::size_t index);
    void Store(std::size_t index, const TRafterRequest &request, std::int32_t smallestWidth);
    void SetVerdict(std::size_t index, TElementVerdict verdict);
    void SetParticulars(std::string object, std::string designer, std::string checker);

    const TProject &Project() const { return project_; }
    const std::optional<TElementVerdict> &Verdict(std::size_t index) const {
        return verdicts_[index];
    }
    // `index` within the project's elements (the last one past the end).
    std::size_t Within(std::size_t index) const;

  private:
    TProject project_;
    std::vector<std::optional<TElementVerdict>> verdicts_; // one per element
};

} // namespace kalvera::web
