// Where the output table goes: standard output, or a file that appears whole
// or not at all.
//
// A file is written under a temporary name beside it ("verdicts.csv.partial-
// Xa81Qz", the name shortened when it would pass 255 bytes) and renamed into
// place only by Commit(), so an interrupted or failed run never leaves a
// half-written table under the asked-for name. The temporary file is removed
// when the run fails and on the signals of interrupt_cleanup.h.
//
// -o replaces only a regular file or creates a new one: a path naming a
// device, FIFO, socket or directory is refused before anything is written,
// and so is the input table itself (the same file, whatever name or link
// leads to it). A symbolic link is followed and stays; the file it names is
// replaced. A file with more than one hard link is refused too: renaming
// over one name would silently part it from the others. A replaced file
// keeps its permission bits and its owner and group as far as the program
// may set them (root: both; another user: the group, when a member of it);
// a new one gets 0666 less the umask.
#pragma once

#include <string>
#include <sys/types.h>

namespace kalvera::batch {

class TOutputFile {
  public:
    // Standard output.
    TOutputFile();
    // A file at `path`; `inputFd` is the input table, which it must not be
    // (-1: none). Throws TOutputError when the path names no regular file,
    // the input table or a file of several links, or its directory takes
    // no file.
    TOutputFile(const std::string &path, int inputFd);
    ~TOutputFile();
    TOutputFile(const TOutputFile &) = delete;
    TOutputFile &operator=(const TOutputFile &) = delete;

    // Open for reading and writing, when a file.
    int Descriptor() const { return fd_; }
    // The file the table will replace or create, links followed; "" for
    // standard output.
    const std::string &Target() const { return target_; }
    // Makes the written table visible under its name. Throws TOutputError.
    void Commit();

  private:
    void Discard();

    int fd_ = 1;
    std::string path_;          // as the user gave it, for messages
    std::string target_;        // the file to replace, symbolic links followed
    std::string temporaryPath_; // empty when there is none
#ifndef _WIN32
    // What the finished file takes over from the one it replaces; Windows
    // gives a new file the folder's access rights instead.
    bool replacing_ = false; // target_ exists
    mode_t mode_ = 0;        // permission bits for the finished file
    uid_t owner_ = 0;
    gid_t group_ = 0;
#endif
    int inputFd_ = -1;
};

} // namespace kalvera::batch
