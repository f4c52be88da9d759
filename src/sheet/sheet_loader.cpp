#include "sheet/sheet_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <string_view>

namespace {

// The folder of the running program, "" when it cannot be read.
std::string ProgramFolder() {
    std::array<char, PATH_MAX> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        return {};
    const std::string_view program(path.data(), static_cast<std::size_t>(length));
    const auto slash = program.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(program.substr(0, slash));
}

// The one place a library is looked for: lib/kalvera beside the program's bin
// folder. The build tree has the same layout, so there is nothing else to try,
// and an installed program never reaches into a build folder.
void *OpenLibrary(const char *library, std::string &error) {
    const std::string path = ProgramFolder() + "/../lib/kalvera/" + library;
    if (access(path.c_str(), F_OK) != 0) {
        error = std::string(library) + " was not found: " + path;
        return nullptr;
    }
    if (void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
        return handle;
    const char *reason = dlerror();
    error = reason != nullptr ? reason : path + " could not be loaded";
    return nullptr;
}

} // namespace

void *LoadSheetSymbol(const char *library, const char *symbol, std::string &error) {
    void *handle = OpenLibrary(library, error);
    if (handle == nullptr)
        return nullptr;
    void *entry = dlsym(handle, symbol);
    if (entry == nullptr)
        error = std::string(library) + " has no " + symbol;
    return entry;
}
