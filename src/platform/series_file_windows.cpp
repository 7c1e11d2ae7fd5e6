// The series file on Windows, kept with Win32 calls alone. A save writes a
// new file beside the old one, flushes and closes it (quota and I/O errors
// of a school's network drive often show only there) and moves it over the
// old one, written through: a save that is reported is on the disk, and one
// that fails leaves the old file as it was. The documents folder is the
// known folder "Documents" (which may lie on a network drive), else the
// profile, looked up at run time so that the program imports no more DLLs
// than KERNEL32, USER32, GDI32 and msvcrt.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/series_file.h"
#include "loop/series_store.h"

namespace {
std::wstring Wide(const std::string& text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// Writes all of `bytes`, flushes them to the disk and closes the file: true
// only when every step worked.
// Writes the bytes, flushes and closes the file: 0, or the error of the
// first step that failed (a later step's would name the wrong cause).
DWORD WriteAllAndClose(HANDLE file, const std::string& bytes)
{
    DWORD error = 0;
    for (std::size_t at = 0; error == 0 && at < bytes.size();) {
        DWORD count = 0;
        const DWORD part = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - at, 1 << 20));
        if (!WriteFile(file, bytes.data() + at, part, &count, nullptr)) error = GetLastError();
        else if (count == 0) error = ERROR_WRITE_FAULT;
        at += count;
    }
    if (!FlushFileBuffers(file) && error == 0) error = GetLastError();
    if (!CloseHandle(file) && error == 0) error = GetLastError();
    return error;
}

std::string Narrow(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return "";
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), size, nullptr, nullptr);
    narrow.pop_back();  // the terminating zero
    return narrow;
}

bool IsFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
}  // namespace

const char pathSeparator = '\\';

std::string DocumentsFolder()
{
    static const GUID documents = {0xFDD39AD0, 0x238F, 0x46AF, {0xAD, 0xB4, 0x6C, 0x85, 0x48, 0x03, 0x69, 0xC7}};
    using KnownFolderPath = HRESULT(WINAPI*)(const GUID&, DWORD, HANDLE, PWSTR*);
    using FreeTaskMemory = void(WINAPI*)(LPVOID);
    const HMODULE shell = LoadLibraryW(L"shell32.dll");
    const HMODULE ole = LoadLibraryW(L"ole32.dll");
    const auto knownFolderPath = shell ? reinterpret_cast<KnownFolderPath>(
                                             reinterpret_cast<void*>(GetProcAddress(shell, "SHGetKnownFolderPath")))
                                       : nullptr;
    const auto freeTaskMemory =
        ole ? reinterpret_cast<FreeTaskMemory>(reinterpret_cast<void*>(GetProcAddress(ole, "CoTaskMemFree"))) : nullptr;
    std::string found;
    PWSTR path = nullptr;
    if (knownFolderPath && knownFolderPath(documents, 0, nullptr, &path) == S_OK && path) found = Narrow(path);
    if (path && freeTaskMemory) freeTaskMemory(path);
    if (!found.empty() && IsFolder(found)) return found;
    const wchar_t* profile = _wgetenv(L"USERPROFILE");
    return profile && *profile ? Narrow(profile) : std::string(".");
}

KeptSeries ReadWhole(const std::string& path, std::size_t limit, std::string& text)
{
    const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? KeptSeries::none
                                                                              : KeptSeries::cannotOpen;
    }
    LARGE_INTEGER size{};
    KeptSeries result = KeptSeries::read;
    if (!GetFileSizeEx(file, &size)) result = KeptSeries::cannotOpen;
    else if (static_cast<unsigned long long>(size.QuadPart) > limit) result = KeptSeries::tooLarge;
    std::string read;
    while (result == KeptSeries::read) {
        char buffer[8192];
        DWORD count = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &count, nullptr)) result = KeptSeries::cannotOpen;
        if (result != KeptSeries::read || count == 0) break;
        read.append(buffer, count);
        if (read.size() > limit) result = KeptSeries::tooLarge;
    }
    CloseHandle(file);
    if (result == KeptSeries::read) text = std::move(read);
    return result;
}

namespace {
// Excel locks a file it has open: creating or replacing it then fails with
// a sharing violation, or (from MoveFileExW) with access denied.
// Why a step failed, in the learner's words. Access denied while replacing
// the series is a file opened elsewhere, unless the file is read-only.
KeepResult CauseOf(DWORD error, bool replacing, const std::wstring& path = L"")
{
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) return KeepResult::diskFull;
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return KeepResult::openElsewhere;
    if (error == ERROR_ACCESS_DENIED && replacing) {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
        return readOnly ? KeepResult::readOnly : KeepResult::openElsewhere;
    }
    if (error == ERROR_ACCESS_DENIED) return KeepResult::readOnly;
    if (error == ERROR_WRITE_PROTECT) return KeepResult::readOnly;
    return KeepResult::failed;
}
}  // namespace

namespace {
HANDLE lockFile = INVALID_HANDLE_VALUE;
}  // namespace

bool LockKeptSeries()
{
    UnlockKeptSeries();
    lockFile = CreateFileW(Wide(SeriesLockPath()).c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (lockFile == INVALID_HANDLE_VALUE) return true;
    for (int waited = 0;; waited += seriesLockPollMs) {
        OVERLAPPED whole{};
        if (LockFileEx(lockFile, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) return true;
        // A drive without locks cannot make programs take turns.
        if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING) return true;
        if (waited >= seriesLockWaitMs) break;
        Sleep(seriesLockPollMs);
    }
    UnlockKeptSeries();
    return false;
}

void UnlockKeptSeries()
{
    if (lockFile != INVALID_HANDLE_VALUE) CloseHandle(lockFile);  // which lets the lock go
    lockFile = INVALID_HANDLE_VALUE;
}

KeepResult KeepWhole(const std::string& where, const std::string& text)
{
    const std::wstring path = Wide(where);
    // Only this process writes this name: one left by an ended process of
    // the same number is stale.
    const std::wstring fresh = Wide(FreshPathOf(where, GetCurrentProcessId()));
    const auto create = [&] {
        return CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE file = create();
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS && DeleteFileW(fresh.c_str())) file = create();
    if (file == INVALID_HANDLE_VALUE) return CauseOf(GetLastError(), false);
    if (const DWORD error = WriteAllAndClose(file, text)) {
        DeleteFileW(fresh.c_str());
        return CauseOf(error, false);
    }
    if (MoveFileExW(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return KeepResult::kept;
    const DWORD error = GetLastError();
    DeleteFileW(fresh.c_str());
    return CauseOf(error, true, path);
}

std::string PutKeptSeriesAside()
{
    const std::string path = SeriesFilePath();
    for (int number = 1; number < 1000; ++number) {
        const std::string aside = AsideNameOf(path, number);
        // Without MOVEFILE_REPLACE_EXISTING a name that exists is never replaced.
        if (MoveFileExW(Wide(path).c_str(), Wide(aside).c_str(), MOVEFILE_WRITE_THROUGH)) return aside;
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return "";
    }
    return "";
}

std::string KeepNewFile(const std::string& stem, const std::string& extension, const std::string& bytes,
                        KeepResult& why)
{
    why = KeepResult::failed;
    for (int number = 1; number <= newFileNumbers; ++number) {
        const std::string path = NewFileNameOf(stem, extension, number);
        // CREATE_NEW: a name that exists is never written over.
        const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS) continue;
            return why = CauseOf(GetLastError(), false), "";
        }
        const DWORD error = WriteAllAndClose(file, bytes);
        if (error == 0) return why = KeepResult::kept, path;
        why = CauseOf(error, false);
        DeleteFileW(Wide(path).c_str());
        return "";
    }
    return "";
}
