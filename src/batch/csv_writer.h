// Writes CSV rows into a file descriptor through one reused buffer.
//
// A cell is quoted only when it must be (it holds the delimiter, a quotation
// mark or a line break) or when it starts or ends with a blank, which some
// readers would otherwise trim: "Запас 11,43%." with a comma delimiter comes
// out as "\"Запас 11,43%.\"".
#pragma once

#include "batch/batch_errors.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kalvera::batch {

class TCsvWriter {
  public:
    TCsvWriter(int fd, char delimiter, std::string_view lineBreak);

    // Bytes written before the first row as they are (a byte-order mark).
    void Raw(std::string_view bytes);
    // `bytes` go before everything else when `decide` says so as the table
    // is first written out: a mark that the rows read by then decide on.
    // With `orAtTheEnd` (a file of the program's own, open for reading and
    // writing), Finish asks again and puts them before the written table.
    void RawBeforeFirstFlush(std::string_view bytes, std::function<bool()> decide, bool orAtTheEnd);
    void Cell(std::string_view text);
    void EndRow();
    // Writes out what is buffered. Throws TOutputError.
    void Flush();
    // The table's end: Flush, and the bytes RawBeforeFirstFlush asks for
    // after all. Throws TOutputError.
    void Finish();

  private:
    int fd_;
    char delimiter_;
    std::string lineBreak_;
    std::array<bool, 256> needsQuotes_{};
    bool rowStarted_ = false;
    std::string buffer_;
    // When RawBeforeFirstFlush's bytes are still to be decided on.
    enum class TFirstBytes { Decided, AtFirstFlush, AtTheEnd };
    TFirstBytes firstBytesState_ = TFirstBytes::Decided;
    bool firstBytesAtTheEnd_ = false;
    std::string firstBytes_;
    std::function<bool()> decideFirstBytes_;
};

} // namespace kalvera::batch
