// Unit tests never touch the user's own files: the series file and anything
// else kept in the home folder go to a fresh folder of this run's.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
std::string removeAtExit;
pid_t creator = 0;

const bool homeSet = [] {
    std::string folder = (std::filesystem::temp_directory_path() / "spektrolin-test-home-XXXXXX").string();
    // Without a folder of its own a test could write into the developer's
    // real home folder: no test runs then.
    if (!mkdtemp(folder.data())) {
        std::perror("spektrolin tests: no temporary home folder");
        std::abort();
    }
    setenv("HOME", folder.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    removeAtExit = folder;
    creator = getpid();
    // A death test's child runs the exit handlers too: only the process that
    // made the folder removes it, or the child would take it from the parent.
    std::atexit([] {
        if (getpid() != creator) return;
        std::error_code ignored;
        std::filesystem::remove_all(removeAtExit, ignored);
    });
    return true;
}();
}  // namespace
