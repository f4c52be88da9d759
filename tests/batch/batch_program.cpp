/*
 * File helpers for the batch tests that need no system calls of their own: filling, listing and
 * removing a scratch directory, and reading a file back byte for byte.
 */
#include "batch_program.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace kalvera::batch::testing {

namespace fs = std::filesystem;

TScratchDir::~TScratchDir() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

fs::path TScratchDir::Write(std::string_view name, std::string_view bytes) const {
    const fs::path file = path_ / name;
    // The temporary stream closes with the statement, so the bytes are written out before the path
    // is returned.
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::vector<std::string> TScratchDir::Files() const {
    std::vector<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no set order.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFile(const fs::path &path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

} // namespace kalvera::batch::testing
