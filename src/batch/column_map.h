// Which column of the table holds which input: the fourteen fields, the grade
// CBSort and the load mode CB1, found by name in the header row (the
// controls' names or the window's captions, batch/header_names.h); every
// other column is carried through to the output.
#pragma once

#include "calc/request.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kalvera::batch {

class TColumnMap {
  public:
    // Throws TInputError naming every required column the header lacks, or a
    // column that stands twice; `line` is the header's line for that message.
    TColumnMap(std::span<const std::string> header, long line);

    std::size_t ColumnCount() const { return columnCount_; }
    // Indexes of the carried-through columns, in the order of the table.
    const std::vector<std::size_t> &Carried() const { return carried_; }
    // Indexes of the fourteen number fields' columns, in the order of the form.
    const std::array<std::size_t, kInputFieldCount> &FieldColumns() const { return fields_; }

    // Fills the texts, grade and mode of `request` from a row of ColumnCount()
    // cells. Gives the reason when the row cannot be a request (a grade or
    // mode the window cannot hold); `line` is the row's line for that reason.
    std::optional<std::string> Fill(std::span<const std::string> row, long line,
                                    TRafterRequest &request) const;

  private:
    std::array<std::size_t, kInputFieldCount> fields_{};
    std::size_t sort_ = 0;
    std::size_t givenLoads_ = 0;
    std::vector<std::size_t> carried_;
    std::size_t columnCount_ = 0;
};

} // namespace kalvera::batch
