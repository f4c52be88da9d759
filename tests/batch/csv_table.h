// The program's output read back as a table, with cells found by column
// name; read with libcsv in strict mode, blanks kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kalvera::batch::testing {

class TCsvTable {
  public:
    // Throws std::runtime_error when `text` is no well-formed CSV.
    TCsvTable(std::string_view text, char delimiter);

    const std::vector<std::string> &Header() const { return header_; }
    std::size_t RowCount() const { return rows_.size(); }
    const std::vector<std::string> &Row(std::size_t row) const { return rows_.at(row); }
    // Throws std::out_of_range for a column the header lacks.
    const std::string &At(std::size_t row, std::string_view column) const;

  private:
    std::vector<std::string> header_;
    std::vector<std::vector<std::string>> rows_;
};

} // namespace kalvera::batch::testing
