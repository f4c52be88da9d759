// Text for the user (help, version, messages) on standard output or standard
// error, written whole, with the failure told when it is not.
//
// On POSIX the UTF-8 bytes go as they are. On Windows a console gets the
// text as UTF-16 through WriteConsoleW, which shows Cyrillic whatever the
// console's code page; redirected to a file or a pipe it stays UTF-8
// without a byte-order mark, as the results table is, so that one encoding
// serves both and nothing that the code page cannot hold is lost.
#pragma once

#include <string>
#include <string_view>

namespace kalvera::batch {

enum class TStandardStream { Output, Error };

// "" when all of `text` was written, else why not ("No space left on device").
std::string WriteStandardText(TStandardStream stream, std::string_view text);

} // namespace kalvera::batch
