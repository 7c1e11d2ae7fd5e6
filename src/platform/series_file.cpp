// The series kept in a file, for the desktop programs. Written to a new file
// beside it first and then renamed over it, so that a full disk or a crash
// in the middle never leaves half a series behind.
#include "platform/series_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "screen/window_port.h"

std::filesystem::path SeriesFilePath()
{
    return DocumentsFolder() / seriesFileName;
}

bool ReadKeptSeries(std::string& text)
{
    std::ifstream file(SeriesFilePath(), std::ios::binary);
    if (!file) return false;
    text.assign(std::istreambuf_iterator<char>(file), {});
    return !file.bad();
}

bool KeepSeries(const std::string& text)
{
    const std::filesystem::path path = SeriesFilePath();
    std::filesystem::path fresh = path;
    fresh += ".neu";
    {
        std::ofstream file(fresh, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        file.flush();
        if (!file) {
            file.close();
            std::error_code ignored;
            std::filesystem::remove(fresh, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(fresh, path, error);
    if (!error) return true;
    std::error_code ignored;
    std::filesystem::remove(fresh, ignored);
    return false;
}

std::string PutKeptSeriesAside()
{
    const std::filesystem::path path = SeriesFilePath();
    for (int number = 1; number < 1000; ++number) {
        std::filesystem::path aside = path;
        aside += number == 1 ? ".bak" : "." + std::to_string(number) + ".bak";
        std::error_code error;
        if (std::filesystem::exists(aside, error) || error) continue;
        std::filesystem::rename(path, aside, error);
        return error ? std::string() : aside.string();
    }
    return "";
}

std::string KeptSeriesPlace()
{
    return SeriesFilePath().string();
}

// The desktop shows the series itself, in its own panel.
void PublishSeries(const std::string&, const std::string&) {}
