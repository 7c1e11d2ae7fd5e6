// The desktop programs' series file, `spektrolin-messreihe.csv` in the
// user's documents folder. Each desktop platform keeps it with its own
// system calls (series_file_linux.cpp, series_file_windows.cpp), so that
// every step of a save is checked: written, synced, closed, renamed; what
// they share is in series_file.cpp.
#pragma once

#include <cstddef>
#include <string>

#include "loop/series_store.h"

inline constexpr const char* seriesFileName = "spektrolin-messreihe.csv";
// Who measured, beside the series: one line of UTF-8.
inline constexpr const char* nameFileName = "spektrolin-messreihe-name.txt";
inline constexpr std::size_t nameFileLimit = 1024;

// The folder of the series file (UTF-8): the user's documents folder, else
// the home folder, looked up once per run at the first call, unless
// ChooseSeriesFolder named another (the tests' own folders).
std::string SeriesFolder();
void ChooseSeriesFolder(const std::string& folder);

std::string SeriesFilePath();
std::string NameFilePath();

// Each platform's own: the user's documents folder (UTF-8), else the home
// folder, and the separator of a path's parts; the whole of a file of at
// most `limit` bytes, and keeping `text` as the whole of a file (written
// beside it, then renamed over it), or the old file as it was.
std::string DocumentsFolder();
extern const char pathSeparator;
KeptSeries ReadWhole(const std::string& path, std::size_t limit, std::string& text);
KeepResult KeepWhole(const std::string& path, const std::string& text);

// A new file beside the series, never one that exists: the number-th try
// of `stem` and `extension` (UTF-8), "stem.png", "stem-2.png", ... up to
// newFileNumbers.
inline constexpr int newFileNumbers = 99;
std::string NewFileNameOf(const std::string& stem, const std::string& extension, int number);

// The name of the series file's number-th place aside: .bak, .2.bak, ...
std::string AsideNameOf(const std::string& path, int number);

// A save's own new file beside the one it replaces (`path`), named for the
// process, so that two programs saving at once never write into one file;
// and the file beside the series whose lock a program holds from reading
// the series back to renaming its new file over it.
std::string FreshPathOf(const std::string& path, unsigned long process);
std::string SeriesLockPath();
// How long a program waits for another's save: a save takes milliseconds.
inline constexpr int seriesLockWaitMs = 3000, seriesLockPollMs = 10;
