/*
 * The Windows side of running the batch program, built on CreateProcessW. Arguments are quoted
 * into one command line and the environment into one block, then Start launches the program with
 * the three standard handles it is given. Spawn uses files for these, waits and reads them back;
 * TRunningProgram keeps the write end of a pipe and the process handle for a run still going on.
 * WaitForExit closes the process handle it is given, so each handle may go through it once.
 */
#include "batch_program.h"

#include "batch/windows_text.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <stdexcept>

namespace kalvera::batch::testing {

namespace fs = std::filesystem;

namespace {

// The program lies beside the test: a path of the build machine would mean
// nothing to a test that runs under an emulator.
fs::path Program() {
    // Room for the longest path Windows allows; the call returns the number of characters written,
    // without the closing null, and the resize cuts the string to that.
    std::wstring self(32768, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return fs::path(self).parent_path() / KALVERA_BATCH_PROGRAM;
}

// One argument as the C runtime of the started program splits it back out:
// quoted, with backslashes doubled only before a quotation mark.
std::wstring Quoted(const std::wstring &argument) {
    // Backslashes are held back until the next character shows whether they stand before a
    // quotation mark. The argument a\"b has one before the mark, so 2 * 1 + 1 = 3 are written and
    // the result is "a\\\"b". In a\b the single one stays single.
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

std::wstring CommandLine(const std::vector<std::string> &arguments) {
    // The program's own path comes first, as a C program expects in argv[0].
    std::wstring line = Quoted(Program().wstring());
    for (const std::string &argument : arguments)
        line += L" " + Quoted(WideText(argument));
    return line;
}

std::wstring UpperName(std::wstring_view entry) {
    // The search starts at 1 because Windows keeps entries whose name itself begins with '=', such
    // as "=C:=C:\dir"; the name there is "=C:", not empty.
    std::wstring name(entry.substr(0, entry.find(L'=', 1)));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    return name;
}

// The test's environment with `extra` put in; names match without regard to
// case, as on Windows.
std::wstring EnvironmentBlock(const std::vector<std::string> &extra) {
    std::vector<std::wstring> added;
    for (const std::string &entry : extra)
        added.push_back(WideText(entry));
    std::wstring block;
    wchar_t *own = GetEnvironmentStringsW();
    // The block is a run of null-terminated strings, ended by an empty one; each step goes past a
    // string and its null.
    for (const wchar_t *entry = own; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
        const std::wstring name = UpperName(entry);
        if (std::none_of(added.begin(), added.end(),
                         [&](const std::wstring &e) { return UpperName(e) == name; }))
            block.append(entry).push_back(L'\0');
    }
    FreeEnvironmentStringsW(own);
    for (const std::wstring &entry : added)
        block.append(entry).push_back(L'\0');
    // The second null in a row, which ends the whole block.
    block.push_back(L'\0');
    return block;
}

HANDLE Inheritable(const fs::path &path, DWORD access, DWORD disposition) {
    // Start lets the child inherit handles, but that covers only handles marked inheritable, as
    // here.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE handle = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + path.string());
    return handle;
}

PROCESS_INFORMATION Start(const std::vector<std::string> &arguments, HANDLE input, HANDLE output,
                          HANDLE error, DWORD flags, const std::wstring *environment) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = error;
    // CreateProcessW may write into the command line, so it gets a string of its own that can be
    // changed.
    std::wstring line = CommandLine(arguments);
    PROCESS_INFORMATION process{};
    // Without an environment the call gets a null pointer and the program inherits the test's own;
    // an empty string here would not mean that.
    std::wstring block = environment != nullptr ? *environment : std::wstring();
    if (!CreateProcessW(Program().c_str(), line.data(), nullptr, nullptr, TRUE,
                        flags | CREATE_UNICODE_ENVIRONMENT,
                        environment != nullptr ? block.data() : nullptr, nullptr, &startup,
                        &process))
        throw std::runtime_error("cannot start " + Program().string());
    // Nothing uses the thread handle. The process handle passes to the caller, who must close it,
    // here through WaitForExit.
    CloseHandle(process.hThread);
    return process;
}

DWORD WaitForExit(HANDLE process) {
    WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return code;
}

} // namespace

namespace {

// A descriptor in `closed` gets no handle: the program starts without it.
TProgramRun Spawn(const std::vector<std::string> &arguments, std::string_view standardInput,
                  const std::vector<std::string> &environment, const std::vector<int> &closed) {
    const TScratchDir io;
    const fs::path in = io.Write("stdin", standardInput);
    HANDLE handles[3] = {Inheritable(in, GENERIC_READ, OPEN_EXISTING),
                         Inheritable(io.Path() / "stdout", GENERIC_WRITE, CREATE_ALWAYS),
                         Inheritable(io.Path() / "stderr", GENERIC_WRITE, CREATE_ALWAYS)};
    // The real handles stay in `handles` to be closed later, while `given` is what the program
    // sees. Descriptors index this array, so they must be 0, 1 or 2.
    HANDLE given[3] = {handles[0], handles[1], handles[2]};
    for (int fd : closed)
        given[fd] = INVALID_HANDLE_VALUE;
    const std::wstring block = EnvironmentBlock(environment);
    const PROCESS_INFORMATION process = Start(arguments, given[0], given[1], given[2], 0, &block);
    const DWORD code = WaitForExit(process.hProcess);
    // Closed before `io` goes out of scope: the files were opened without shared deletion, so an
    // open handle would keep the directory from being removed.
    for (HANDLE handle : handles)
        CloseHandle(handle);

    TProgramRun run;
    // Codes from C0000000 up are the system's: a crash or an interruption.
    run.ExitStatus = code >= 0xC0000000U ? -1 : static_cast<int>(code);
    run.Out = ReadFile(io.Path() / "stdout");
    run.Err = ReadFile(io.Path() / "stderr");
    return run;
}

} // namespace

TProgramRun RunBatchProgram(const std::vector<std::string> &arguments,
                            std::string_view standardInput,
                            const std::vector<std::string> &environment) {
    return Spawn(arguments, standardInput, environment, {});
}

TProgramRun RunBatchProgramWithClosed(const std::vector<std::string> &arguments,
                                      const std::vector<int> &closedDescriptors,
                                      std::string_view standardInput) {
    return Spawn(arguments, standardInput, {}, closedDescriptors);
}

struct TRunningProgram::TProcess {
    // Null when there is nothing to end or close, as before the start and after
    // EndedByInterruption.
    HANDLE Process = nullptr;
    // Names the program's process group as well, since the program is started as the first of a
    // new group.
    DWORD Id = 0;
    HANDLE Input = nullptr; // write end of the child's standard input
};

TRunningProgram::TRunningProgram(const std::vector<std::string> &arguments)
    : process_(std::make_unique<TProcess>()) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    // Both ends come out inheritable, though the program is to have only the read end.
    if (!CreatePipe(&readEnd, &process_->Input, &inherit, 0))
        throw std::runtime_error("cannot make a pipe");
    // If the program inherited the write end too, it would hold its own input open and never see
    // the end of it.
    SetHandleInformation(process_->Input, HANDLE_FLAG_INHERIT, 0);
    // What the program prints is thrown away here, so it cannot block on output nobody reads.
    const HANDLE nul = Inheritable("NUL", GENERIC_WRITE, OPEN_EXISTING);
    // A group of its own, so that Ctrl+Break reaches the program alone.
    const PROCESS_INFORMATION process =
        Start(arguments, readEnd, nul, nul, CREATE_NEW_PROCESS_GROUP, nullptr);
    // With the test's copy of the read end gone, a write after the program has ended fails instead
    // of filling the pipe.
    CloseHandle(readEnd);
    CloseHandle(nul);
    process_->Process = process.hProcess;
    process_->Id = process.dwProcessId;
}

// Ends a program still running and waits until it is gone; WaitForExit closes its handle too.
TRunningProgram::~TRunningProgram() {
    if (process_->Input != nullptr)
        CloseHandle(process_->Input);
    if (process_->Process != nullptr) {
        TerminateProcess(process_->Process, 1);
        WaitForExit(process_->Process);
    }
}

void TRunningProgram::WriteInput(std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD wrote = 0;
        if (!WriteFile(process_->Input, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote,
                       nullptr) ||
            wrote == 0)
            throw std::runtime_error("cannot write to the running program");
        // A write may take fewer bytes than offered, so the loop goes on from the first one not
        // taken.
        bytes.remove_prefix(wrote);
    }
}

bool TRunningProgram::Interrupt() {
    // Takes a group id, not a process id; the two are equal because of CREATE_NEW_PROCESS_GROUP.
    return GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, process_->Id) != 0;
}

// For one call per object: the handle is closed by the wait and set to null, which keeps the
// destructor from ending and closing it again. The code compared is the one Windows gives a
// process that its default Ctrl+Break handling ends; a program that handles the event and exits
// with its own code gives false.
bool TRunningProgram::EndedByInterruption() {
    const DWORD code = WaitForExit(process_->Process);
    process_->Process = nullptr;
    return code == static_cast<DWORD>(STATUS_CONTROL_C_EXIT);
}

// Fails on a file that already exists. The descriptor is not inherited by started programs, and
// binary mode keeps line breaks as written.
TOpenFile::TOpenFile(const fs::path &path)
    : fd_(_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                 _S_IREAD | _S_IWRITE)) {
    if (fd_ < 0)
        throw std::runtime_error("cannot create " + path.string());
}

TOpenFile::~TOpenFile() {
    _close(fd_);
}

// Windows has no umask; the C library shows a writable file as 0666.
fs::perms NewFilePermissions() {
    return static_cast<fs::perms>(0666);
}

TScratchDir::TScratchDir() {
    // Counts through the whole test process, so that two directories made by it never try the same
    // name; the process id keeps tests running side by side apart.
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const fs::path candidate = fs::temp_directory_path() /
                                   ("kalvera-batch-test-" + std::to_string(GetCurrentProcessId()) +
                                    "-" + std::to_string(++serial));
        // False means that the directory exists already, perhaps left by an earlier process with
        // the same id, and the next number is tried. Other errors throw from here.
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a scratch directory");
}

} // namespace kalvera::batch::testing
