// The input table as UTF-8 bytes, whatever byte-order mark it starts with.
//
// Spreadsheets write UTF-8 with or without a mark, and their "Unicode text"
// export as UTF-16 LE (tab-separated) with the mark FF FE. The mark is judged
// on the first bytes of the input, however they arrive; UTF-16 in either byte
// order is turned into UTF-8 here, so that the CSV reading above sees one
// encoding. Anything without a mark passes through unchanged (cells that are
// not UTF-8 are read as Windows-1251 later, cell by cell).
#pragma once

#include "batch/byte_source.h"

#include <cstddef>
#include <string>

namespace kalvera::batch {

enum class TInputEncoding {
    Unmarked, // no byte-order mark: passed through
    Utf8,     // EF BB BF, dropped
    Utf16Le,  // FF FE
    Utf16Be,  // FE FF
};

class TTextSource final : public TByteSource {
  public:
    explicit TTextSource(TByteSource &raw) : raw_(raw) {}

    // UTF-8 without the mark. A UTF-16 unit that stands for no character
    // (a lone surrogate, an odd last byte) becomes U+FFFD.
    std::size_t Read(char *buffer, std::size_t size) override;

    // Known after the first Read.
    TInputEncoding Encoding() const { return encoding_; }

  private:
    void Start();
    void DecodeMore();

    TByteSource &raw_;
    bool started_ = false;
    bool endOfInput_ = false;
    TInputEncoding encoding_ = TInputEncoding::Unmarked;
    std::string pending_; // bytes ready for Read, from pendingBegin_
    std::size_t pendingBegin_ = 0;
    std::string undecoded_; // UTF-16 bytes waiting for the rest of their character
};

} // namespace kalvera::batch
