#include "batch/interrupt_cleanup.h"

#include "batch/windows_text.h"

#include <windows.h>

#include <string>

namespace kalvera::batch {

namespace {

// The console control handler runs on a thread of its own; the section keeps
// it from removing a file while the main thread creates or renames it.
CRITICAL_SECTION gHeld;
std::wstring gFileToRemove; // written only inside gHeld
bool gHaveFile = false;
std::wstring gSheetToRemove; // written only inside gHeld
bool gHaveSheet = false;
std::wstring gFolderToRemove; // written only inside gHeld
bool gHaveFolder = false;

// Ctrl+C, Ctrl+Break, the console window closed, the user logging off, the
// machine shutting down: each ends the process once the handlers return.
BOOL WINAPI RemoveFileAndEnd(DWORD) {
    EnterCriticalSection(&gHeld);
    // The file is open with delete sharing: it goes when the process ends
    // and closes it.
    if (gHaveFile)
        DeleteFileW(gFileToRemove.c_str());
    gHaveFile = false;
    if (gHaveSheet)
        DeleteFileW(gSheetToRemove.c_str());
    gHaveSheet = false;
    // Only an empty folder is removed: finished sheets keep it.
    if (gHaveFolder)
        RemoveDirectoryW(gFolderToRemove.c_str());
    gHaveFolder = false;
    LeaveCriticalSection(&gHeld);
    return FALSE; // on to the default handler, which ends the process
}

} // namespace

void InstallInterruptCleanup() {
    InitializeCriticalSection(&gHeld);
    SetConsoleCtrlHandler(RemoveFileAndEnd, TRUE);
}

TCleanupSignalsHeld::TCleanupSignalsHeld() {
    EnterCriticalSection(&gHeld);
}

TCleanupSignalsHeld::~TCleanupSignalsHeld() {
    LeaveCriticalSection(&gHeld);
}

bool SetFileToRemoveOnSignal(const char *path) {
    gHaveFile = false;
    if (path == nullptr)
        return true;
    gFileToRemove = WideText(path);
    gHaveFile = true;
    return true;
}

bool SetSheetToRemoveOnSignal(int /*folderFd*/, const char *name) {
    gHaveSheet = false;
    if (name == nullptr)
        return true;
    gSheetToRemove = WideText(name);
    gHaveSheet = true;
    return true;
}

bool SetFolderToRemoveOnSignal(const char *path) {
    gHaveFolder = false;
    if (path == nullptr)
        return true;
    gFolderToRemove = WideText(path);
    gHaveFolder = true;
    return true;
}

} // namespace kalvera::batch
