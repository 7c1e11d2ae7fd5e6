// The user's documents folder on Windows: the known folder "Documents"
// (which may lie elsewhere, on a school's network drive), else the profile.
// Looked up at run time, so that the program imports no more DLLs than
// KERNEL32, USER32, GDI32 and msvcrt.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdlib>

#include "platform/series_file.h"

std::filesystem::path DocumentsFolder()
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
    std::filesystem::path folder;
    PWSTR path = nullptr;
    if (knownFolderPath && knownFolderPath(documents, 0, nullptr, &path) == S_OK && path) folder = path;
    if (path && freeTaskMemory) freeTaskMemory(path);
    std::error_code error;
    if (!folder.empty() && std::filesystem::is_directory(folder, error)) return folder;
    const wchar_t* profile = _wgetenv(L"USERPROFILE");
    return profile && *profile ? std::filesystem::path(profile) : std::filesystem::path(L".");
}
