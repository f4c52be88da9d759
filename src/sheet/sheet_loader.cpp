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

void *OpenLibrary(const char *library, std::string &error) {
    const std::string folder = ProgramFolder();
    const std::string candidates[] = {
        folder + "/../lib/kalvera/" + library,
        std::string(KALVERA_BUILD_LIBRARY_DIR) + "/" + library,
    };
    for (const std::string &candidate : candidates) {
        if (access(candidate.c_str(), F_OK) != 0)
            continue;
        if (void *handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL))
            return handle;
        const char *reason = dlerror();
        error = reason != nullptr ? reason : candidate + " could not be loaded";
        return nullptr;
    }
    error = std::string(library) + " was not found beside the program";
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
