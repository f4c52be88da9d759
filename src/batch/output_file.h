// Where the output table goes: standard output, or a file that appears whole
// or not at all.
//
// A file is written under a temporary name beside it ("verdicts.csv.partial-
// Xa81Qz") and renamed into place only by Commit(), so an interrupted or
// failed run never leaves a half-written table under the asked-for name. The
// temporary file is removed when the run fails, and on SIGINT, SIGTERM and
// SIGHUP.
#pragma once

#include <string>

namespace kalvera::batch {

class TOutputFile {
  public:
    // Standard output.
    TOutputFile();
    // A file at `path`. Throws TOutputError when its directory takes no file.
    explicit TOutputFile(const std::string &path);
    ~TOutputFile();
    TOutputFile(const TOutputFile &) = delete;
    TOutputFile &operator=(const TOutputFile &) = delete;

    int Descriptor() const { return fd_; }
    // Makes the written table visible under its name. Throws TOutputError.
    void Commit();

  private:
    void Discard();

    int fd_ = 1;
    std::string path_;
    std::string temporaryPath_;
};

} // namespace kalvera::batch
