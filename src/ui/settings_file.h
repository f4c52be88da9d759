// The file that keeps the window's settings, read and replaced only where
// that is safe: a regular file of the user running the program, in a folder
// of that user's that others cannot write into; a symbolic link only when
// the link and the file it leads to both belong to that user. A device, a
// named pipe, a socket or a folder in its place is never opened for reading
// (a pipe would block the window for good) nor replaced (a device would
// become a regular file), and neither is a link of anyone else's or one to
// another user's file, which could lead the replacement to any path the
// user (or root) may write.
//
// What is found is looked at with lstat and stat before anything is opened;
// a regular file is then opened non-blocking and without following a link,
// and fstat must show the very file looked at. A replacement is written into
// a new file beside the target, flushed, looked at once more, and renamed
// over the target; rename replaces a directory entry and never follows a
// link, so a link planted meanwhile is replaced itself, not what it leads to.
//
//   ReadSettingsFile("~/.config/Kalvera/kalvera.conf")  -> Regular, its bytes
//   with the file a link to /dev/null                   -> Device, ThroughLink
#pragma once

#include <string>
#include <string_view>
#include <system_error>

struct TSettingsFile {
    enum class TKind {
        Absent,      // nothing there yet: a new file may be made
        Regular,     // the user's own regular file: read or replaced
        ForeignLink, // a link that belongs to another user
        LinkToNothing,
        ForeignFile, // a regular file of another user's
        Folder,
        Pipe,
        Socket,
        Device,
        UnsafeFolder, // the folder belongs to another user or anyone may write into it
        TooLarge,     // far larger than any settings this program writes
        Failed,       // the system refused; Error says why
    };
    TKind Kind = TKind::Absent;
    bool ThroughLink = false;  // what Kind names is where a link of the user's leads
    std::string Target;        // the file read and replaced: the path or where its link leads
    std::error_code Error;     // for Failed
    bool WhileReading = false; // for Failed: the file was there, reading it failed
    std::string Bytes;         // for Regular, when read

    bool Usable() const { return Kind == TKind::Absent || Kind == TKind::Regular; }
};

// A settings file larger than this is no file this program wrote (its texts
// are bounded): it is left alone rather than read whole.
inline constexpr std::size_t kSettingsFileLimit = std::size_t{1} << 20;

// What is at `path`, and for a Regular file its bytes.
TSettingsFile ReadSettingsFile(const std::string &path);

// Puts `bytes` at `path` (where its link leads) when it is usable, making
// the missing folders with mode 0700; what stood there otherwise, untouched.
TSettingsFile WriteSettingsFile(const std::string &path, std::string_view bytes);
