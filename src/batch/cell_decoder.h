// Turns the bytes of one CSV cell into UTF-8 text.
//
// Spreadsheets export either UTF-8 or, in Russian settings, Windows-1251; a
// table may even mix both when rows are pasted together. So every cell is
// judged on its own: valid UTF-8 is taken as it is, anything else is read as
// Windows-1251 (the byte C0 becomes "А").
#pragma once

#include <string>
#include <string_view>

namespace kalvera::batch {

// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

class TCellDecoder {
  public:
    // Replaces `text` with the UTF-8 form of `bytes`.
    void Decode(std::string_view bytes, std::string &text);
    // Some cell so far was read as Windows-1251.
    bool ReadWindows1251() const { return readWindows1251_; }

  private:
    bool readWindows1251_ = false;
};

} // namespace kalvera::batch
