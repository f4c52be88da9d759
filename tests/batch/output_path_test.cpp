// What -o may replace: only a regular file, through symbolic links, keeping
// its permissions; never a device, FIFO, socket or directory. Names up to the
// 255 bytes a directory entry holds.
#include "batch_program.h"
#include "input_table.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvera::batch::testing {
namespace {

namespace fs = std::filesystem;

void MakeSocket(const fs::path &path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    close(fd);
}

struct TSpecialCase {
    const char *Name;
    std::function<void(const fs::path &dir)> Make; // makes dir/"out" and whatever it needs
    const char *Kind;
    bool NeedsRoot;
};

// Each row's "out" lives in a private directory; a device is made there with
// mknod when the tests run as root, never taken from /dev.
TEST(OutputPath, NoRegularFileIsRefusedBeforeAnythingIsWritten) {
    const std::vector<TSpecialCase> cases = {
        {"FIFO", [](const fs::path &d) { ASSERT_EQ(mkfifo((d / "out").c_str(), 0666), 0); },
         "a FIFO", false},
        {"socket", [](const fs::path &d) { MakeSocket(d / "out"); }, "a socket", false},
        {"directory", [](const fs::path &d) { fs::create_directory(d / "out"); }, "a folder",
         false},
        {"link to a FIFO",
         [](const fs::path &d) {
             ASSERT_EQ(mkfifo((d / "fifo").c_str(), 0666), 0);
             fs::create_symlink("fifo", d / "out");
         },
         "a FIFO", false},
        {"link to a link to a directory",
         [](const fs::path &d) {
             fs::create_directory(d / "folder");
             fs::create_symlink(d / "folder", d / "link");
             fs::create_symlink("link", d / "out");
         },
         "a folder", false},
        {"character device",
         [](const fs::path &d) {
             ASSERT_EQ(mknod((d / "out").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
         },
         "a device", true},
    };
    for (const TSpecialCase &c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.NeedsRoot && geteuid() != 0)
            continue;
        const TScratchDir dir;
        c.Make(dir.Path());
        const std::vector<std::string> before = dir.Files();
        const auto typeBefore = fs::symlink_status(dir.Path() / "out").type();
        const TProgramRun run =
            RunBatchProgram({"-o", (dir.Path() / "out").string()}, OneGivenRowTable());
        EXPECT_EQ(run.ExitStatus, 3);
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find(std::string("out is ") + c.Kind), std::string::npos) << run.Err;
        EXPECT_EQ(dir.Files(), before) << "no temporary file, nothing replaced";
        EXPECT_EQ(fs::symlink_status(dir.Path() / "out").type(), typeBefore);
    }
}

TEST(OutputPath, ALinkIsFollowedAndStays) {
    struct TCase {
        const char *Name;
        const char *LinkText; // relative to the directory, or "" for the absolute path
        bool TargetExists;
    };
    const TCase cases[] = {
        {"relative link to a file", "tables/verdicts.csv", true},
        {"absolute link to a file", "", true},
        {"link to a file not yet made", "tables/verdicts.csv", false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TScratchDir dir;
        fs::create_directory(dir.Path() / "tables");
        const fs::path target = dir.Path() / "tables" / "verdicts.csv";
        if (c.TargetExists)
            dir.Write("tables/verdicts.csv", "stale table\n");
        const fs::path link = dir.Path() / "latest.csv";
        fs::create_symlink(*c.LinkText != '\0' ? fs::path(c.LinkText) : target, link);

        const TProgramRun run = RunBatchProgram({"-o", link.string()}, OneGivenRowTable());
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        EXPECT_TRUE(fs::is_symlink(link));
        const std::string written = ReadFile(target);
        EXPECT_EQ(written, RunBatchProgram({}, OneGivenRowTable()).Out);
        EXPECT_EQ(dir.Files(), (std::vector<std::string>{"latest.csv", "tables"}));
        EXPECT_EQ(fs::directory_iterator(dir.Path() / "tables")->path().filename(), "verdicts.csv");
    }
}

TEST(OutputPath, AReplacedFileKeepsItsModeWhateverTheUmask) {
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0751)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const TScratchDir dir;
        const fs::path output = dir.Write("verdicts.csv", "old\n");
        fs::permissions(output, mode);
        const mode_t mask = umask(0077);
        const TProgramRun run = RunBatchProgram({"-o", output.string()}, OneGivenRowTable());
        umask(mask);
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        EXPECT_NE(ReadFile(output), "old\n");
        EXPECT_EQ(fs::status(output).permissions(), mode);
    }
}

TEST(OutputPath, RootKeepsTheOwnerAndGroupOfAReplacedFile) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another owner";
    const TScratchDir dir;
    const fs::path output = dir.Write("verdicts.csv", "old\n");
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNogroup = 65534;
    ASSERT_EQ(chown(output.c_str(), kNobody, kNogroup), 0);
    fs::permissions(output, fs::perms(0664));
    const TProgramRun run = RunBatchProgram({"-o", output.string()}, OneGivenRowTable());
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    struct stat status {};
    ASSERT_EQ(stat(output.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, kNobody);
    EXPECT_EQ(status.st_gid, kNogroup);
    EXPECT_EQ(status.st_mode & 07777, 0664u);
}

// The table read from standard input is the input table too: "-o roof.csv
// < roof.csv" is refused like naming it.
TEST(OutputPath, TheTableOnStandardInputIsNeverReplaced) {
#ifdef KALVERA_BATCH_LAUNCHER
    GTEST_SKIP() << "the program is started through its emulator, which this test does not";
#endif
    const TScratchDir dir;
    const fs::path input = dir.Write("roof.csv", OneGivenRowTable());
    const fs::path err = dir.Path() / "err";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int in = open(input.c_str(), O_RDONLY);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || errFd < 0 || dup2(in, 0) != 0 || dup2(errFd, 2) != 2)
            _exit(126);
        execl(KALVERA_BATCH_PROGRAM, KALVERA_BATCH_PROGRAM, "-o", input.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_NE(ReadFile(err).find("это входная таблица"), std::string::npos) << ReadFile(err);
    EXPECT_EQ(ReadFile(input), OneGivenRowTable());
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{"err", "roof.csv"}));
}

// Another user replacing a file can keep its group only when a member of
// it; root's case is above. The run is made as "nobody" with one
// supplementary group.
TEST(OutputPath, AnotherUserKeepsTheGroupOfAReplacedFileWhenAMemberOfIt) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can run the program as another user with a chosen group";
#ifdef KALVERA_BATCH_LAUNCHER
    GTEST_SKIP() << "the emulator would run as that user too";
#endif
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNogroup = 65534;
    constexpr gid_t kMembersGroup = 4242;
    struct TCase {
        const char *Name;
        gid_t FileGroup;
        gid_t Expected;
    };
    const TCase cases[] = {
        {"a group of the user's", kMembersGroup, kMembersGroup},
        {"a group the user is not in", 4243, kNogroup},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TScratchDir dir;
        fs::permissions(dir.Path(), fs::perms::all);
        const fs::path input = dir.Write("roof.csv", OneGivenRowTable());
        const fs::path output = dir.Write("verdicts.csv", "old\n");
        ASSERT_EQ(chown(output.c_str(), kNobody, c.FileGroup), 0);
        fs::permissions(output, fs::perms(0664));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const gid_t groups[] = {kMembersGroup};
            if (setgroups(1, groups) != 0 || setgid(kNogroup) != 0 || setuid(kNobody) != 0)
                _exit(126);
            execl(KALVERA_BATCH_PROGRAM, KALVERA_BATCH_PROGRAM, "--decimal", ",", "-o",
                  output.c_str(), input.c_str(), nullptr);
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        struct stat replaced {};
        ASSERT_EQ(stat(output.c_str(), &replaced), 0);
        EXPECT_NE(ReadFile(output), "old\n");
        EXPECT_EQ(replaced.st_uid, kNobody);
        EXPECT_EQ(replaced.st_gid, c.Expected);
        EXPECT_EQ(replaced.st_mode & 07777, 0664u);
    }
}

// Renaming the new table over one name of a file with several would leave
// the old table under the others: -o refuses it before anything is written.
TEST(OutputPath, AFileWithOtherHardLinksIsRefusedNotSplit) {
    struct TCase {
        const char *Name;
        const char *Output; // the name given to -o
        const char *Links;  // the link count the message states
    };
    const TCase cases[] = {
        {"two names", "verdicts.csv", "жёстких ссылок: 2"},
        {"through a symbolic link", "latest.csv", "жёстких ссылок: 2"},
        {"three names", "verdicts.csv", "жёстких ссылок: 3"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TScratchDir dir;
        const fs::path table = dir.Write("verdicts.csv", "old\n");
        fs::create_hard_link(table, dir.Path() / "archive.csv");
        if (std::string_view(c.Links).ends_with('3'))
            fs::create_hard_link(table, dir.Path() / "copy.csv");
        fs::create_symlink("verdicts.csv", dir.Path() / "latest.csv");
        const std::vector<std::string> before = dir.Files();
        const TProgramRun run =
            RunBatchProgram({"-o", (dir.Path() / c.Output).string()}, OneGivenRowTable());
        EXPECT_EQ(run.ExitStatus, 3);
        EXPECT_NE(run.Err.find(c.Links), std::string::npos) << run.Err;
        EXPECT_NE(run.Err.find("назовите другой файл или удалите лишние ссылки"), std::string::npos)
            << run.Err;
        EXPECT_EQ(ReadFile(table), "old\n");
        EXPECT_EQ(ReadFile(dir.Path() / "archive.csv"), "old\n");
        EXPECT_EQ(fs::hard_link_count(table), std::string_view(c.Links).ends_with('3') ? 3u : 2u);
        EXPECT_EQ(dir.Files(), before) << "no temporary file left";
    }
}

// The temporary name must fit one directory entry even when the output's
// own name nearly fills it.
TEST(OutputPath, NamesUpTo255BytesWork) {
    for (const std::size_t length : {std::size_t{240}, std::size_t{241}, std::size_t{255}}) {
        SCOPED_TRACE(length);
        const TScratchDir dir;
        // Two-byte letters up to the last byte or two, so that a cut name
        // would have to fall inside a letter.
        std::string name;
        while (name.size() + 2 <= length - 4)
            name += "д";
        name.append(length - 4 - name.size(), 'x');
        name += ".csv";
        ASSERT_EQ(name.size(), length);
        const fs::path output = dir.Path() / name;
        const TProgramRun run = RunBatchProgram({"-o", output.string()}, OneGivenRowTable());
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        EXPECT_EQ(dir.Files(), std::vector<std::string>{name});
    }
}

} // namespace
} // namespace kalvera::batch::testing
