// The series file on Linux, kept with POSIX calls. A save writes a new file
// beside the old one, syncs and closes it (quota and I/O errors of network
// home folders often show only there), renames it over the old one and syncs
// the folder: a save that is reported is on the disk, and one that fails
// before the rename leaves the old file as it was. The new file takes the
// old one's permissions (a series set to 0600 stays private). Two programs
// on one series take turns by flock on a lock file beside it, and each
// writes a new file of its own.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/series_file.h"
#include "loop/series_store.h"

namespace {
bool IsFolder(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}
}  // namespace

const char pathSeparator = '/';

// What `xdg-user-dir DOCUMENTS` says where that tool is installed and the
// folder exists, else the home folder.
std::string DocumentsFolder()
{
    const char* home = std::getenv("HOME");
    const std::string homeFolder = home && *home ? home : ".";
    FILE* tool = popen("command -v xdg-user-dir >/dev/null 2>&1 && xdg-user-dir DOCUMENTS 2>/dev/null", "r");
    if (!tool) return homeFolder;
    std::string answer;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, tool)) answer += buffer;
    pclose(tool);
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    return !answer.empty() && IsFolder(answer) ? answer : homeFolder;
}

namespace {
bool WriteAll(int file, const std::string& text)
{
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t count = write(file, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

KeepResult CauseOf(int error)
{
    if (error == ENOSPC || error == EDQUOT) return KeepResult::diskFull;
    if (error == EROFS || error == EACCES || error == EPERM) return KeepResult::readOnly;
    return KeepResult::failed;
}

// The folder's entry of the renamed file, on the disk too.
bool SyncFolder()
{
    const int handle = open(SeriesFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return false;
    // Some file systems cannot sync a folder (EINVAL): the rename is theirs to keep.
    const bool synced = fsync(handle) == 0 || errno == EINVAL;
    close(handle);
    return synced;
}
}  // namespace

KeptSeries ReadWhole(const std::string& path, std::size_t limit, std::string& text)
{
    // Non-blocking: a pipe in the file's place must not hang the program.
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) return errno == ENOENT ? KeptSeries::none : KeptSeries::cannotOpen;
    struct stat status {};
    KeptSeries result = KeptSeries::read;
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) result = KeptSeries::cannotOpen;
    else if (static_cast<unsigned long long>(status.st_size) > limit) result = KeptSeries::tooLarge;
    std::string read;
    while (result == KeptSeries::read) {
        char buffer[8192];
        const ssize_t count = ::read(file, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) result = KeptSeries::cannotOpen;
        if (count <= 0) break;
        read.append(buffer, static_cast<std::size_t>(count));
        if (read.size() > limit) result = KeptSeries::tooLarge;  // it grew while being read
    }
    close(file);
    if (result == KeptSeries::read) text = std::move(read);
    return result;
}

namespace {
int lockFile = -1;
}  // namespace

bool LockKeptSeries()
{
    UnlockKeptSeries();
    lockFile = open(SeriesLockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (lockFile < 0) return true;
    for (int waited = 0;; waited += seriesLockPollMs) {
        if (flock(lockFile, LOCK_EX | LOCK_NB) == 0) return true;
        // A file system without locks cannot make programs take turns.
        if (errno != EWOULDBLOCK && errno != EINTR) return true;
        if (waited >= seriesLockWaitMs) break;
        usleep(seriesLockPollMs * 1000);
    }
    UnlockKeptSeries();
    return false;
}

void UnlockKeptSeries()
{
    if (lockFile >= 0) close(lockFile);  // which lets the lock go
    lockFile = -1;
}

KeepResult KeepWhole(const std::string& path, const std::string& text)
{
    const std::string fresh = FreshPathOf(path, static_cast<unsigned long>(getpid()));
    struct stat old {};
    const bool hadFile = stat(path.c_str(), &old) == 0;
    // Only this process writes this name: one left by an ended process of
    // the same number is stale.
    int file = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0 && errno == EEXIST && unlink(fresh.c_str()) == 0)
        file = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0) return CauseOf(errno);
    bool written = (!hadFile || fchmod(file, old.st_mode & 07777) == 0) && WriteAll(file, text) && fsync(file) == 0;
    int error = written ? 0 : errno;
    if (close(file) != 0 && written) written = false, error = errno;
    if (!written || rename(fresh.c_str(), path.c_str()) != 0) {
        if (written) error = errno;
        unlink(fresh.c_str());
        return CauseOf(error);
    }
    // Renamed: the new file is the series now, whether or not the folder's
    // entry reached the disk yet (the next sync of the system takes it).
    if (!SyncFolder()) std::fprintf(stderr, "spektrolin: the documents folder could not be synced after a save\n");
    return KeepResult::kept;
}

std::string PutKeptSeriesAside()
{
    const std::string path = SeriesFilePath();
    for (int number = 1; number < 1000; ++number) {
        const std::string aside = AsideNameOf(path, number);
        // A link never replaces a name that exists, as a rename would.
        if (link(path.c_str(), aside.c_str()) != 0) {
            if (errno == EEXIST) continue;
            // File systems without links (a USB stick's): look, then rename.
            if (errno != EPERM && errno != EOPNOTSUPP) return "";
            struct stat status {};
            if (lstat(aside.c_str(), &status) == 0) continue;
            if (errno != ENOENT || rename(path.c_str(), aside.c_str()) != 0) return "";
            SyncFolder();
            return aside;
        }
        if (unlink(path.c_str()) != 0) {
            unlink(aside.c_str());
            return "";
        }
        SyncFolder();
        return aside;
    }
    return "";
}

std::string KeepNewFile(const std::string& stem, const std::string& extension, const std::string& bytes,
                        KeepResult& why)
{
    why = KeepResult::failed;
    for (int number = 1; number <= newFileNumbers; ++number) {
        const std::string path = NewFileNameOf(stem, extension, number);
        // O_EXCL: a name that exists is never written over.
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file < 0 && errno == EEXIST) continue;
        if (file < 0) return why = CauseOf(errno), "";
        // The cause is the first step's that failed: a failed close (a full
        // quota shows only there) has its own errno, read before anything else.
        bool written = WriteAll(file, bytes) && fsync(file) == 0;
        int error = written ? 0 : errno;
        if (close(file) != 0 && written) written = false, error = errno;
        if (written && SyncFolder()) return why = KeepResult::kept, path;
        why = CauseOf(written ? errno : error);
        unlink(path.c_str());
        return "";
    }
    return "";
}
