#include "batch/csv_reader.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace kalvera::batch {

namespace {

constexpr std::size_t kBlockSize = 256 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

TCsvReader::TCsvReader(int fd, std::optional<char> delimiter)
    : fd_(fd), delimiter_(delimiter), block_(kBlockSize) {
    if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0)
        throw std::runtime_error("cannot set up the CSV parser");
    csv_set_space_func(&parser_, NoSpace);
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
        } else {
            block_.resize(block_.size() * 2);
        }
    }
    for (;;) {
        const ssize_t got = read(fd_, block_.data() + end_, block_.size() - end_);
        if (got > 0) {
            end_ += static_cast<std::size_t>(got);
            return true;
        }
        if (got == 0) {
            endOfInput_ = true;
            return false;
        }
        if (errno != EINTR)
            throw TInputError(std::string("cannot read the input: ") + std::strerror(errno));
    }
}

// Looks at the header row before the parser sees it: byte-order mark,
// delimiter, line break.
void TCsvReader::Start() {
    started_ = true;
    std::size_t scanned = 0;
    bool quoted = false;
    for (;;) {
        const std::string_view bytes(block_.data() + begin_, end_ - begin_);
        if (bytes.size() >= kByteOrderMark.size() && line_ == 1 && !hadByteOrderMark_ &&
            bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            hadByteOrderMark_ = true;
            begin_ += kByteOrderMark.size();
            continue;
        }
        for (; scanned < bytes.size(); ++scanned) {
            const char c = bytes[scanned];
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && IsLineBreak(c))
                break;
        }
        // A short table may not even hold the three bytes of the mark yet.
        const bool maybeMark = !hadByteOrderMark_ && bytes.size() < kByteOrderMark.size() &&
                               kByteOrderMark.substr(0, bytes.size()) == bytes;
        if ((scanned < bytes.size() && !maybeMark) || !ReadMore())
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

// Feeds `size` bytes from begin_: at most one line, so that at most one row
// ends and the line count stays right.
void TCsvReader::Feed(std::size_t size) {
    const char *bytes = block_.data() + begin_;
    if (pendingCr_) {
        pendingCr_ = false;
        if (bytes[0] != '\n')
            ++line_;
    }
    if (!rowOpen_)
        openRowLine_ = line_;
    if (csv_parse(&parser_, bytes, size, OnField, OnRowEnd, this) != size)
        throw TInputError("line " + std::to_string(line_) +
                          ": misplaced quotation mark (the row starts at line " +
                          std::to_string(openRowLine_) + ")");
    begin_ += size;

    const char last = bytes[size - 1];
    if (last == '\n') {
        ++line_;
    } else if (last == '\r') {
        if (begin_ < end_) {
            if (block_[begin_] != '\n')
                ++line_;
        } else {
            pendingCr_ = true;
        }
    }
    if (rowReady_)
        rowOpen_ = false;
    else if (!rowOpen_)
        rowOpen_ = std::any_of(bytes, bytes + size, [](char c) { return !IsLineBreak(c); });
}

void TCsvReader::Finish() {
    finished_ = true;
    if (csv_fini(&parser_, OnField, OnRowEnd, this) != 0)
        throw TInputError("line " + std::to_string(openRowLine_) +
                          ": a quotation mark is never closed");
}

bool TCsvReader::Next() {
    if (!started_) {
        ReadMore();
        Start();
    }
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
        if (stop != end && *stop == '\r' && stop + 1 != end && stop[1] == '\n')
            ++stop;
        Feed(static_cast<std::size_t>(stop - bytes) + (stop == end ? 0 : 1));
    }
    return true;
}

} // namespace kalvera::batch
