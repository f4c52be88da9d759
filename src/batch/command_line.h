// The program's arguments as UTF-8. POSIX passes them as the user's bytes;
// Windows passes main() the arguments in the system's ANSI code page, which
// garbles a Cyrillic file name or a "50×175" section, so there they are taken
// from the command line's UTF-16 text instead.
#pragma once

#include <string>
#include <vector>

namespace kalvera::batch {

std::vector<std::string> CommandLineArguments(int argc, char **argv);

} // namespace kalvera::batch
