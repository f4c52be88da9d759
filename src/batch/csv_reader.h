// Streams the rows of a CSV table (RFC 4180 quoting) from a byte source.
//
// The quoting rules are libcsv's, in its strict mode; this class adds what a
// spreadsheet export needs around it: the byte-order mark and UTF-16
// (text_source.h), the delimiter and line break found from the header row,
// cells decoded to UTF-8 one by one, and the line on which each row starts,
// so that messages can name it. Blanks in a cell are kept: " 150" stays
// " 150". Blank lines before the header and between rows are skipped.
//
// Every decision is taken on whole lines, so the rows, their lines and every
// message are the same however the input's bytes arrive. Memory stays flat:
// one input block holding at least the current line's start, and the cells
// of one row; a cell's buffer grows geometrically, so a long cell costs
// linear time. No cell may pass kLongestCell bytes: a longer one (a table
// that is no table, /dev/zero) is refused as soon as it passes the bound,
// before it takes the memory.
#pragma once

#include "batch/batch_errors.h"
#include "batch/byte_source.h"
#include "batch/cell_decoder.h"
#include "batch/text_source.h"

#include <csv.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalvera::batch {

class TCsvReader {
  public:
    // `delimiter`: none to find it from the header row (',', ';' or tab,
    // whichever stands most often outside quotation marks).
    TCsvReader(TByteSource &input, std::optional<char> delimiter);
    ~TCsvReader();
    TCsvReader(const TCsvReader &) = delete;
    TCsvReader &operator=(const TCsvReader &) = delete;

    // The most bytes one cell may hold, as read (64 MiB).
    static constexpr std::size_t kLongestCell = std::size_t{64} << 20U;

    // Reads the next row, the header first; false at the end of the table.
    // Throws TInputError (a cell longer than kLongestCell among the causes),
    // and std::bad_alloc when a cell outgrows the memory.
    bool Next();

    std::span<const std::string> Cells() const { return {cells_.data(), cellCount_}; }
    // 1-based line of the input on which the current row starts.
    long Line() const { return rowLine_; }

    // Known once the first row has been read.
    char Delimiter() const { return delimiter_.value_or(','); }
    // The input started with a UTF-8 or UTF-16 byte-order mark.
    bool HadByteOrderMark() const { return text_.Encoding() != TInputEncoding::Unmarked; }
    // Some cell of the rows read so far was read as Windows-1251.
    bool ReadWindows1251() const { return decoder_.ReadWindows1251(); }
    // "\r\n" or "\n", as the header row ends.
    std::string_view LineBreak() const { return lineBreak_; }

  private:
    static void OnField(void *bytes, std::size_t size, void *reader);
    static void OnRowEnd(int terminator, void *reader);

    void Start();
    void SkipBlankLines();
    bool ReadMore();
    void Feed(std::size_t size, bool endsLine);
    void Parse(const char *bytes, std::size_t size);
    void Finish();

    TTextSource text_;
    csv_parser parser_{};
    TCellDecoder decoder_;
    std::optional<char> delimiter_;
    bool started_ = false;
    bool finished_ = false;
    bool endOfInput_ = false;
    std::string_view lineBreak_ = "\n";

    std::vector<char> block_;
    std::size_t begin_ = 0; // next byte to feed
    std::size_t end_ = 0;   // end of the bytes read

    long line_ = 1;        // line of the next byte to feed
    bool rowOpen_ = false; // some of the current row has been fed
    bool rowReady_ = false;
    long openRowLine_ = 1; // where the row being fed started
    long rowLine_ = 0;

    std::vector<std::string> cells_;
    std::size_t cellCount_ = 0;
    bool cellTooLong_ = false; // a cell handed over passed kLongestCell
};

} // namespace kalvera::batch
