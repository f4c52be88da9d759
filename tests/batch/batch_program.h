// Runs the built kalvera-batch program as a user would: arguments, a table on
// standard input, extra environment; collects what it prints and its status.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kalvera::batch::testing {

struct TProgramRun {
    int ExitStatus = -1; // -1 when it did not exit normally
    std::string Out;
    std::string Err;
};

// `environment` entries ("LC_ALL=C") replace or add to the test's own.
TProgramRun RunBatchProgram(const std::vector<std::string> &arguments,
                            std::string_view standardInput = {},
                            const std::vector<std::string> &environment = {});

// A fresh empty directory for one test, removed with the object.
class TScratchDir {
  public:
    TScratchDir();
    ~TScratchDir();
    TScratchDir(const TScratchDir &) = delete;
    TScratchDir &operator=(const TScratchDir &) = delete;

    const std::filesystem::path &Path() const { return path_; }
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const;
    // Names of the files it holds, sorted.
    std::vector<std::string> Files() const;

  private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path &path);

} // namespace kalvera::batch::testing
