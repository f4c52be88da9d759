// Puts a file's whole new contents at a path, or leaves the path as it was:
// the bytes go into a new file beside it, which is flushed to disk and then
// renamed over the path. A path that is a symbolic link keeps its link, and
// the file it points to is replaced; a file replaced keeps its permissions
// and, where the program may set them, its owner and group; a new one gets
// those the user's umask gives. A file with other names (hard links) is not
// replaced: a new file under one name would part it from the others, and
// writing into it in place would let a failure leave it half-written under
// every name. The temporary file is removed on the signals that end the
// program (sheet/removal_on_signal.h).
//
// Written on the system's calls rather than on QSaveFile, which keeps the
// system's error number to itself and hands back only its text in the
// current locale's language; the window words the reason itself.
//
//   ReplaceFile("/home/a/roof.pdf", bytes)    -> {} once the file is there
//   ReplaceFile("/media/cd/roof.pdf", bytes)  -> std::errc::read_only_file_system
//   ReplaceFile("/home/a/linked.pdf", bytes)  -> std::errc::too_many_links
#pragma once

#include <string>
#include <string_view>
#include <system_error>

// {} on success, std::errc::too_many_links for a file with other names, else
// the error of the first step that failed; no temporary file is left behind
// either way.
std::error_code ReplaceFile(const std::string &path, std::string_view bytes);
