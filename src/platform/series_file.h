// The desktop programs' series file, `spektrolin-messreihe.csv` in the
// user's documents folder: DocumentsFolder() is the one part each desktop
// platform says for itself (documents_linux.cpp, documents_windows.cpp).
#pragma once

#include <filesystem>

inline constexpr const char* seriesFileName = "spektrolin-messreihe.csv";

// The user's documents folder (an existing folder), else the home folder.
std::filesystem::path DocumentsFolder();

std::filesystem::path SeriesFilePath();
