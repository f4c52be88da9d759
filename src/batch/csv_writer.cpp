#include "batch/csv_writer.h"

#include "batch/file_prefix.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace kalvera::batch {

namespace {

constexpr std::size_t kFlushSize = 1 << 20;
// A short table keeps a small buffer; a long one gets room for a whole flush
// and its last row at once, so that the buffer never doubles past it.
constexpr std::size_t kShortTable = 64 * 1024;
constexpr std::size_t kBufferCapacity = kFlushSize + 64 * 1024;
// Windows' write() counts in an unsigned int; a write never passes more.
constexpr std::size_t kMostPerWrite = std::size_t{1} << 30U;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

TCsvWriter::TCsvWriter(int fd, char delimiter, std::string_view lineBreak)
    : fd_(fd), delimiter_(delimiter), lineBreak_(lineBreak) {
    for (char c : {delimiter, '"', '\r', '\n'})
        needsQuotes_[static_cast<unsigned char>(c)] = true;
}

void TCsvWriter::Raw(std::string_view bytes) {
    buffer_ += bytes;
}

void TCsvWriter::RawBeforeFirstFlush(std::string_view bytes, std::function<bool()> decide,
                                     bool orAtTheEnd) {
    firstBytes_ = bytes;
    decideFirstBytes_ = std::move(decide);
    firstBytesState_ = TFirstBytes::AtFirstFlush;
    firstBytesAtTheEnd_ = orAtTheEnd;
}

void TCsvWriter::Cell(std::string_view text) {
    if (rowStarted_)
        buffer_ += delimiter_;
    rowStarted_ = true;

    const bool quote = (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back()))) ||
                       std::any_of(text.begin(), text.end(), [this](char c) {
                           return needsQuotes_[static_cast<unsigned char>(c)];
                       });
    if (!quote) {
        buffer_ += text;
        return;
    }
    buffer_ += '"';
    for (std::size_t from = 0;;) {
        const std::size_t mark = text.find('"', from);
        if (mark == std::string_view::npos) {
            buffer_ += text.substr(from);
            break;
        }
        buffer_ += text.substr(from, mark + 1 - from);
        buffer_ += '"'; // a quotation mark inside a quoted cell is doubled
        from = mark + 1;
    }
    buffer_ += '"';
}

void TCsvWriter::Finish() {
    Flush();
    if (firstBytesState_ == TFirstBytes::AtTheEnd && decideFirstBytes_())
        PrependToFile(fd_, firstBytes_);
    firstBytesState_ = TFirstBytes::Decided;
}

void TCsvWriter::EndRow() {
    buffer_ += lineBreak_;
    rowStarted_ = false;
    if (buffer_.size() >= kFlushSize)
        Flush();
    else if (buffer_.size() >= kShortTable && buffer_.capacity() < kBufferCapacity)
        buffer_.reserve(kBufferCapacity);
}

void TCsvWriter::Flush() {
    if (firstBytesState_ == TFirstBytes::AtFirstFlush) {
        const bool now = decideFirstBytes_();
        if (now)
            buffer_.insert(0, firstBytes_);
        firstBytesState_ =
            !now && firstBytesAtTheEnd_ ? TFirstBytes::AtTheEnd : TFirstBytes::Decided;
    }
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const auto wrote =
            write(fd_, buffer_.data() + done,
                  static_cast<unsigned>(std::min(buffer_.size() - done, kMostPerWrite)));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            throw TOutputError(std::string("cannot write the output: ") + std::strerror(errno));
        done += static_cast<std::size_t>(wrote);
    }
    buffer_.clear();
}

} // namespace kalvera::batch
