// The user's documents folder on Linux: what `xdg-user-dir DOCUMENTS` says
// where that tool is installed and the folder exists, else the home folder.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/series_file.h"

std::filesystem::path DocumentsFolder()
{
    const char* home = std::getenv("HOME");
    const std::filesystem::path homeFolder = home && *home ? home : ".";
    FILE* tool = popen("command -v xdg-user-dir >/dev/null 2>&1 && xdg-user-dir DOCUMENTS 2>/dev/null", "r");
    if (!tool) return homeFolder;
    std::string answer;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, tool)) answer += buffer;
    pclose(tool);
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    std::error_code error;
    if (answer.empty() || !std::filesystem::is_directory(answer, error)) return homeFolder;
    return answer;
}
