#include "csv_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kalvera::batch {

namespace {

constexpr std::size_t kFlushSize = 1 << 20;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

TCsvWriter::TCsvWriter(int fd, char delimiter, std::string_view lineBreak)
    : fd_(fd), delimiter_(delimiter), lineBreak_(lineBreak) {
    buffer_.reserve(kFlushSize + 64 * 1024);
}

void TCsvWriter::Raw(std::string_view bytes) {
    buffer_ += bytes;
}

void TCsvWriter::Cell(std::string_view text) {
    if (rowStarted_)
        buffer_ += delimiter_;
    rowStarted_ = true;

    bool quote = !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
    for (char c : text)
        quote = quote || c == delimiter_ || c == '"' || c == '\n' || c == '\r';
    if (!quote) {
        buffer_ += text;
        return;
    }
    buffer_ += '"';
    for (char c : text) {
        if (c == '"')
            buffer_ += '"';
        buffer_ += c;
    }
    buffer_ += '"';
}

void TCsvWriter::EndRow() {
    buffer_ += lineBreak_;
    rowStarted_ = false;
    if (buffer_.size() >= kFlushSize)
        Flush();
}

void TCsvWriter::Flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t wrote = write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            throw TOutputError(std::string("cannot write the output: ") + std::strerror(errno));
        done += static_cast<std::size_t>(wrote);
    }
    buffer_.clear();
}

} // namespace kalvera::batch
