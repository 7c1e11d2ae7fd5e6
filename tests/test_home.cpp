// Unit tests never touch the user's own files: the series file and anything
// else kept in the home folder go to a fresh folder of this run's.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
const bool homeSet = [] {
    std::string folder = (std::filesystem::temp_directory_path() / "spektrolin-test-home-XXXXXX").string();
    if (!mkdtemp(folder.data())) return false;
    setenv("HOME", folder.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    static const std::string removeAtExit = folder;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(removeAtExit, ignored);
    });
    return true;
}();
}  // namespace
