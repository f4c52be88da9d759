// Streams the rows of a CSV table (RFC 4180 quoting) from a file descriptor.
//
// The quoting rules are libcsv's, in its strict mode; this class adds what a
// spreadsheet export needs around it: the byte-order mark, the delimiter
// found from the header row, cells decoded to UTF-8 one by one, and the line
// on which each row starts, so that messages can name it. Blanks in a cell are
// kept: " 150" stays " 150". Blank lines between rows are skipped.
//
// Memory stays flat: one input block and the cells of one row.
#pragma once

#include "batch/cell_decoder.h"

#include <csv.h>

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kalvera::batch {

// The table cannot be read on: not CSV, or the input failed. The message
// names the line where it can.
class TInputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TCsvReader {
  public:
    // `delimiter`: none to find it from the header row (',', ';' or tab,
    // whichever stands most often outside quotation marks).
    TCsvReader(int fd, std::optional<char> delimiter);
    ~TCsvReader();
    TCsvReader(const TCsvReader &) = delete;
    TCsvReader &operator=(const TCsvReader &) = delete;

    // Reads the next row, the header first; false at the end of the table.
    // Throws TInputError.
    bool Next();

    std::span<const std::string> Cells() const { return {cells_.data(), cellCount_}; }
    // 1-based line of the input on which the current row starts.
    long Line() const { return rowLine_; }

    // Known once the first row has been read.
    char Delimiter() const { return delimiter_.value_or(','); }
    bool HadByteOrderMark() const { return hadByteOrderMark_; }
    // "\r\n" or "\n", as the header row ends.
    std::string_view LineBreak() const { return lineBreak_; }

  private:
    static void OnField(void *bytes, std::size_t size, void *reader);
    static void OnRowEnd(int terminator, void *reader);

    void Start();
    bool ReadMore();
    void Feed(std::size_t size);
    void Finish();

    int fd_;
    csv_parser parser_{};
    TCellDecoder decoder_;
    std::optional<char> delimiter_;
    bool started_ = false;
    bool finished_ = false;
    bool endOfInput_ = false;
    bool hadByteOrderMark_ = false;
    std::string_view lineBreak_ = "\n";

    std::vector<char> block_;
    std::size_t begin_ = 0; // next byte to feed
    std::size_t end_ = 0;   // end of the bytes read

    long line_ = 1;          // line of the next byte to feed
    bool pendingCr_ = false; // a CR ended the last block; its line break is not yet counted
    bool rowOpen_ = false;   // some of the current row has been fed
    bool rowReady_ = false;
    long openRowLine_ = 1; // where the row being fed started
    long rowLine_ = 0;

    std::vector<std::string> cells_;
    std::size_t cellCount_ = 0;
};

} // namespace kalvera::batch
