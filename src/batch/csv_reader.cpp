#include "batch/csv_reader.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>

namespace kalvera::batch {

namespace {

// The input block starts small, for the many short tables of the tests and
// the fuzzer, and doubles whenever a read fills it, up to the size that keeps
// a large table's reads cheap; beyond that only a longer line enlarges it.
constexpr std::size_t kFirstBlockSize = 4 * 1024;
constexpr std::size_t kBlockSize = 256 * 1024;
constexpr std::size_t kParsePiece = 64 * 1024;
constexpr std::size_t kSmallestCellGrowth = 4096; // bytes
// The cell buffer's most: the longest cell and one piece more, which is
// parsed before the cell's length is looked at.
constexpr std::size_t kCellRoom = TCsvReader::kLongestCell + kParsePiece;

// "строка 4: ячейка длиннее 64 МиБ ..." for the row that starts at `line`.
TInputError CellTooLong(long line) {
    return TInputError("строка " + std::to_string(line) + ": ячейка длиннее " +
                       std::to_string(TCsvReader::kLongestCell >> 20U) + " МиБ (" +
                       std::to_string(TCsvReader::kLongestCell) +
                       " байт); таблица с такой ячейкой не читается");
}

// Blanks belong to the cell: a field's text is taken exactly as it stands.
int NoSpace(unsigned char) {
    return 0;
}

bool IsLineBreak(char c) {
    return c == '\n' || c == '\r';
}

// The delimiter that stands most often outside quotation marks in the header;
// a comma when none does.
char GuessDelimiter(std::string_view header) {
    constexpr std::array<char, 3> candidates = {',', ';', '\t'};
    std::array<std::size_t, 3> counts{};
    bool quoted = false;
    for (char c : header) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted)
            for (std::size_t i = 0; i < candidates.size(); ++i)
                counts[i] += c == candidates[i] ? 1U : 0U;
    }
    const auto best = std::max_element(counts.begin(), counts.end());
    return *best == 0 ? ',' : candidates[static_cast<std::size_t>(best - counts.begin())];
}

} // namespace

TCsvReader::TCsvReader(TByteSource &input, std::optional<char> delimiter)
    : text_(input), delimiter_(delimiter), block_(kFirstBlockSize) {
    if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0)
        throw std::bad_alloc();
    csv_set_space_func(&parser_, NoSpace);
    csv_set_blk_size(&parser_, kSmallestCellGrowth);
}

TCsvReader::~TCsvReader() {
    csv_free(&parser_);
}

bool TCsvReader::ReadMore() {
    if (endOfInput_)
        return false;
    if (begin_ == end_) {
        begin_ = end_ = 0;
    } else if (end_ == block_.size()) {
        if (begin_ > 0) {
            std::copy(block_.begin() + static_cast<std::ptrdiff_t>(begin_),
                      block_.begin() + static_cast<std::ptrdiff_t>(end_), block_.begin());
            end_ -= begin_;
            begin_ = 0;
        }
        if (end_ == block_.size() || block_.size() < kBlockSize)
            block_.resize(block_.size() * 2);
    }
    const std::size_t got = text_.Read(block_.data() + end_, block_.size() - end_);
    end_ += got;
    endOfInput_ = got == 0;
    return got > 0;
}

// Lines holding nothing at all before the header, as a spreadsheet leaves
// them above a table; a CR's line ends only once it is known whether a LF
// follows.
void TCsvReader::SkipBlankLines() {
    for (;;) {
        if (begin_ == end_ && !ReadMore())
            return;
        const char c = block_[begin_];
        if (c == '\r' && begin_ + 1 == end_ && ReadMore())
            continue;
        if (!IsLineBreak(c))
            return;
        ++begin_;
        if (c == '\r' && begin_ < end_ && block_[begin_] == '\n')
            ++begin_;
        ++line_;
    }
}

// Looks at the whole header row before the parser sees it: its delimiter and
// its line break, the byte after a CR included.
void TCsvReader::Start() {
    started_ = true;
    SkipBlankLines();
    std::size_t scanned = 0;
    bool quoted = false;
    for (;;) {
        const std::string_view bytes(block_.data() + begin_, end_ - begin_);
        for (; scanned < bytes.size(); ++scanned) {
            const char c = bytes[scanned];
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && IsLineBreak(c))
                break;
        }
        const bool wholeLine =
            scanned < bytes.size() && (bytes[scanned] == '\n' || scanned + 1 < bytes.size());
        // A header longer than a cell may be is judged on its start; its
        // parsing refuses the long cell.
        if (wholeLine || scanned >= kLongestCell || !ReadMore())
            break;
    }
    const std::string_view bytes(block_.data() + begin_, end_ - begin_);
    const std::string_view header = bytes.substr(0, std::min(scanned, bytes.size()));
    if (!delimiter_)
        delimiter_ = GuessDelimiter(header);
    if (scanned + 1 < bytes.size() && bytes[scanned] == '\r' && bytes[scanned + 1] == '\n')
        lineBreak_ = "\r\n";
    csv_set_delim(&parser_, static_cast<unsigned char>(*delimiter_));
}

void TCsvReader::OnField(void *bytes, std::size_t size, void *reader) {
    auto &self = *static_cast<TCsvReader *>(reader);
    // Nothing may throw through libcsv: Parse refuses the cell on return.
    if (size > kLongestCell || self.cellTooLong_) {
        self.cellTooLong_ = true;
        return;
    }
    if (self.cellCount_ == self.cells_.size())
        self.cells_.emplace_back();
    self.decoder_.Decode(std::string_view(static_cast<const char *>(bytes), size),
                         self.cells_[self.cellCount_]);
    ++self.cellCount_;
}

void TCsvReader::OnRowEnd(int, void *reader) {
    auto &self = *static_cast<TCsvReader *>(reader);
    self.rowReady_ = true;
    self.rowLine_ = self.openRowLine_;
}

// libcsv grows a cell's buffer by a fixed step; the step is raised to the
// buffer's size between pieces, which makes the growth geometric, up to the
// room of the longest cell.
void TCsvReader::Parse(const char *bytes, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const std::size_t piece = std::min(kParsePiece, size - done);
        if (csv_parse(&parser_, bytes + done, piece, OnField, OnRowEnd, this) != piece) {
            if (csv_error(&parser_) == CSV_ENOMEM || csv_error(&parser_) == CSV_ETOOBIG)
                throw std::bad_alloc();
            throw TInputError("line " + std::to_string(line_) +
                              ": misplaced quotation mark (the row starts at line " +
                              std::to_string(openRowLine_) + ")");
        }
        // The cell being read, or one handed over in this piece.
        if (cellTooLong_ || parser_.entry_pos > kLongestCell)
            throw CellTooLong(openRowLine_);
        done += piece;
        const std::size_t buffer = csv_get_buffer_size(&parser_);
        const std::size_t room = buffer < kCellRoom ? kCellRoom - buffer : 0;
        csv_set_blk_size(&parser_, std::max(kSmallestCellGrowth, std::min(buffer, room)));
    }
}

// Feeds `size` bytes from begin_: at most one line, so that at most one row
// ends and the line count stays right. `endsLine`: they end with the line's
// break (LF, CR LF or a CR followed by anything else).
void TCsvReader::Feed(std::size_t size, bool endsLine) {
    const char *bytes = block_.data() + begin_;
    if (!rowOpen_)
        openRowLine_ = line_;
    Parse(bytes, size);
    begin_ += size;
    if (endsLine)
        ++line_;
    if (rowReady_)
        rowOpen_ = false;
    else if (!rowOpen_)
        rowOpen_ = std::any_of(bytes, bytes + size, [](char c) { return !IsLineBreak(c); });
}

void TCsvReader::Finish() {
    finished_ = true;
    if (csv_fini(&parser_, OnField, OnRowEnd, this) != 0) {
        if (csv_error(&parser_) == CSV_ENOMEM || csv_error(&parser_) == CSV_ETOOBIG)
            throw std::bad_alloc();
        throw TInputError("line " + std::to_string(openRowLine_) +
                          ": a quotation mark is never closed");
    }
    if (cellTooLong_)
        throw CellTooLong(openRowLine_);
}

bool TCsvReader::Next() {
    if (!started_)
        Start();
    rowReady_ = false;
    cellCount_ = 0;
    while (!rowReady_) {
        if (begin_ == end_ && !ReadMore()) {
            if (finished_)
                return false;
            Finish();
            return rowReady_;
        }
        const char *bytes = block_.data() + begin_;
        const char *end = block_.data() + end_;
        const char *stop = std::find_if(bytes, end, IsLineBreak);
        if (stop == end) {
            Feed(static_cast<std::size_t>(end - bytes), false); // the line goes on
            continue;
        }
        if (*stop == '\r' && stop + 1 == end && !endOfInput_) {
            // Whether a LF belongs to this CR is known only after the next read.
            if (stop != bytes)
                Feed(static_cast<std::size_t>(stop - bytes), false);
            else
                ReadMore();
            continue;
        }
        if (*stop == '\r' && stop + 1 != end && stop[1] == '\n')
            ++stop;
        Feed(static_cast<std::size_t>(stop - bytes) + 1, true);
    }
    return true;
}

} // namespace kalvera::batch
