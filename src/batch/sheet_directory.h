// The folder of kalvera-batch --sheets on disk: every sheet is put there
// whole, as a new file, and never through a name that leads elsewhere.
//
// The folder is resolved once, when it is opened (made when missing); every
// later step works relative to that handle, so renaming or replacing the
// folder's path during the run moves no sheet outside it. A sheet is written
// to "<name>.partial-XXXXXX", created exclusively and without following a
// link, synced, and renamed to its name without replacing anything (with
// `replace`, replacing only the entry itself: a link there is replaced, never
// followed). The temporary file goes on failure and on the signals of
// interrupt_cleanup.h.
//
// The folder may belong to another user or be writable by all: the sheets
// are still written only inside it, but its owner (or anyone) can change them
// later, which Warnings() says.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalvera::batch {

class TSheetDirectory {
  public:
    // Throws TOutputError when `path` is no folder, cannot be made or opened,
    // or is not valid UTF-8.
    explicit TSheetDirectory(const std::string &path);
    ~TSheetDirectory();
    TSheetDirectory(const TSheetDirectory &) = delete;
    TSheetDirectory &operator=(const TSheetDirectory &) = delete;

    // Why the user may want another folder, one sentence each.
    const std::vector<std::string> &Warnings() const { return warnings_; }

    // The file open as `fd` (the input table, the output) is `role`: no sheet
    // may replace it. A descriptor that is no regular file is let be.
    void Protect(int fd, std::string_view role);
    // The file at `path` ("" for none) is where the output table will stand:
    // no sheet may take its name when it is in this folder.
    void ReserveOutput(const std::string &path);

    // Throws TOutputError unless `name` is free, or, with `replace`, a
    // regular file that is neither protected nor reserved.
    void Check(const std::string &name, bool replace) const;
    // Check, then writes `bytes` as `name`. Throws TOutputError, and
    // std::bad_alloc before the temporary file exists.
    void Place(const std::string &name, std::string_view bytes, bool replace);
    // Makes the placed sheets' names durable. Throws TOutputError.
    void Sync();
    // Removes every sheet Place put here that is still the file it wrote,
    // and the folder when this run made it and it is empty. Allocates
    // nothing, throws nothing.
    void RemovePlaced() noexcept;

  private:
    // Opens the folder at path_ as fd_ and looks at who may change it.
    void OpenFolder();
    std::string Shown(std::string_view name) const;

    struct TPlaced {
        std::string Name;
        unsigned long long Device = 0;
        unsigned long long Inode = 0;
    };
    struct TProtected {
        unsigned long long Device = 0;
        unsigned long long Inode = 0;
        std::string Role;
    };

    std::string path_;
    bool made_ = false; // this run made the folder
    int fd_ = -1;
    std::vector<std::string> warnings_;
    std::vector<TProtected> protected_;
    std::string reserved_; // the output table's name in this folder, "" when elsewhere
    std::vector<TPlaced> placed_;
};

} // namespace kalvera::batch
