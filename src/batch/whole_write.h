// Writes bytes whole to a descriptor: a file the program writes in one piece
// (a project file, a booklet), its temporary one under TOutputFile.
#pragma once

#include <string>
#include <string_view>

namespace kalvera::batch {

// Throws TOutputError naming `path` when the system refuses.
void WriteWhole(int fd, std::string_view bytes, const std::string &path);

} // namespace kalvera::batch
