#include "batch/command_line.h"

#include "batch/windows_text.h"

#include <windows.h>

#include <shellapi.h>

namespace kalvera::batch {

std::vector<std::string> CommandLineArguments(int argc, char **argv) {
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return {argv, argv + argc};
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        arguments.push_back(Utf8Text(wide[i]));
    LocalFree(wide);
    return arguments;
}

} // namespace kalvera::batch
