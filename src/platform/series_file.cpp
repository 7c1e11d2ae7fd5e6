// What both desktop programs' series files share: where the file is, its
// names aside, and that the desktop shows the series itself. The system
// calls that read and keep it are each platform's (series_file_linux.cpp,
// series_file_windows.cpp), as is where the documents folder lies.
#include "platform/series_file.h"

#include "loop/series_store.h"

namespace {
std::string folder;  // looked up once per run: a lookup may start a process
}  // namespace

std::string SeriesFolder()
{
    if (folder.empty()) folder = DocumentsFolder();
    return folder;
}

void ChooseSeriesFolder(const std::string& chosen)
{
    folder = chosen;
}

std::string SeriesFilePath()
{
    return SeriesFolder() + pathSeparator + seriesFileName;
}

std::string NewFileNameOf(const std::string& stem, const std::string& extension, int number)
{
    return SeriesFolder() + pathSeparator + stem + (number > 1 ? "-" + std::to_string(number) : "") + extension;
}

std::string AsideNameOf(const std::string& path, int number)
{
    std::string name = path;
    if (number > 1) name += '.' + std::to_string(number);
    return name += ".bak";
}

std::string NameFilePath()
{
    return SeriesFolder() + pathSeparator + nameFileName;
}

std::string FreshPathOf(const std::string& path, unsigned long process)
{
    return path + '.' + std::to_string(process) + ".neu";
}

std::string SeriesLockPath()
{
    return SeriesFolder() + pathSeparator + ".spektrolin-messreihe.lock";
}

KeptSeries ReadKeptSeries(std::string& text)
{
    return ReadWhole(SeriesFilePath(), keptSeriesLimit, text);
}

std::string ReadKeptName()
{
    std::string name;
    return ReadWhole(NameFilePath(), nameFileLimit, name) == KeptSeries::read ? name : "";
}

KeepResult KeepSeries(const std::string& text)
{
    return KeepWhole(SeriesFilePath(), text);
}

KeepResult KeepName(const std::string& name)
{
    return KeepWhole(NameFilePath(), name);
}

SeriesStore KeptSeriesStore()
{
    return SeriesStore::file;
}

std::string KeptSeriesPlace()
{
    return SeriesFilePath();
}
