/*
 * Starts a private Xvfb server, learns its display number through a pipe and opens one Xlib
 * connection to it. Programs are then forked into that display with a fresh home folder, driven
 * through xdotool shell commands and read back pixel by pixel. The server pid, display name,
 * connection, home folder and list of started pids are shared by all methods. Every method that
 * uses the connection needs the constructor to have succeeded, which ok() reports. The destructor
 * stops the started programs, then closes the connection, then stops the server, then removes the
 * home folder.
 */
#include "x11_session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int ElapsedMs(Clock::time_point since)
{
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// A window may change or vanish under a request (being mapped, reparented by
// a window manager, or closed): such a request fails and the caller retries,
// instead of Xlib's default handler ending the test process.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// A width x height part of a window (or the root window) from (x, y), as RGB.
RgbPicture PictureOf(Display* display, Window window, int x, int y, int width, int height)
{
    // On a failed capture the picture keeps the requested size but no pixels, so callers comparing
    // it with an expected picture simply poll again.
    RgbPicture picture{width, height, {}};
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image) return picture;
    picture.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) picture.pixels.push_back(XGetPixel(image, column, row) & 0xFFFFFF);
    XDestroyImage(image);
    return picture;
}

void StopProcess(pid_t pid)
{
    // Guards against -1, the value of a failed fork or of a server already killed; kill(-1, ...)
    // would signal every process the test may signal.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // Polls 50 times at 20 ms, about one second, before falling back to SIGKILL.
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        SleepMs(20);
    }
    kill(pid, SIGKILL);  // the program may ignore SIGTERM; this it cannot
    waitpid(pid, nullptr, 0);
}
}  // namespace

X11Session::X11Session(int width, int height)
{
    // mkdtemp rewrites the XXXXXX in place inside the string's buffer; on failure the
    // "/nonexistent" fallback never matches the destructor's removal check.
    homeFolder = (std::filesystem::temp_directory_path() / "spektrolin-session-home-XXXXXX").string();
    if (!mkdtemp(homeFolder.data())) homeFolder = "/nonexistent";
    int pipeFds[2];
    // serverPid stays -1 here, so ok() reports failure.
    if (pipe(pipeFds) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    serverPid = fork();
    if (serverPid == 0) {
        close(pipeFds[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        dup2(devNull, 2);
        const std::string fd = std::to_string(pipeFds[1]);
        // With -displayfd, Xvfb picks a free display number itself and writes it, ending in a
        // newline, to that descriptor.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // Reached only if exec fails; _exit avoids running the parent's exit handlers and flushing
        // its buffers in the child.
        _exit(127);
    }
    // The parent closes its write end so that read returns end-of-file if Xvfb dies before
    // writing.
    close(pipeFds[1]);
    char number[32] = {};
    std::size_t got = 0;
    // Reads until a newline arrives or 31 bytes fill the buffer, which keeps its terminating zero;
    // e.g. "5\n" becomes ":5".
    while (got < sizeof number - 1) {
        const ssize_t n = read(pipeFds[0], number + got, sizeof number - 1 - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
        if (std::memchr(number, '\n', got)) break;
    }
    close(pipeFds[0]);
    // Nothing was written, so Xvfb failed to start; display stays null and ok() is false.
    if (got == 0) return;
    displayName = std::string(":") + std::to_string(std::atoi(number));
    // Installed before the connection opens, so that failed requests return a status instead of
    // ending the process.
    XSetErrorHandler(IgnoreXError);
    display = XOpenDisplay(displayName.c_str());
}

X11Session::~X11Session()
{
    for (const pid_t pid : startedPids) StopProcess(pid);
    if (display) XCloseDisplay(display);
    StopProcess(serverPid);
    std::error_code ignored;
    // Removes only a folder that mkdtemp actually created.
    if (homeFolder.find("spektrolin-session-home-") != std::string::npos) std::filesystem::remove_all(homeFolder, ignored);
}

void X11Session::KillServer()
{
    if (display) XCloseDisplay(display);
    display = nullptr;
    if (serverPid > 0) {
        kill(serverPid, SIGKILL);
        waitpid(serverPid, nullptr, 0);
    }
    // Set to -1 so the destructor's StopProcess does nothing for a server already reaped.
    serverPid = -1;
}

pid_t X11Session::StartProgram(const std::string& path)
{
    return StartCommand({path}, {});
}

pid_t X11Session::StartCommand(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    std::vector<char*> argv;
    // These pointers stay valid because `arguments` outlives the fork, and the child execs
    // straight from its copy of them.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", displayName.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        // The program keeps its measurement series in the home folder: a
        // test's program never touches the user's own.
        setenv("HOME", homeFolder.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        // German unless a test asks for another language.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "C.UTF-8", 1);
        // Applied after the defaults above, so an entry such as HOME=... or LANG=... overrides
        // them in the child only.
        for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
        execvp(argv[0], argv.data());
        _exit(127);
    }
    startedPids.push_back(pid);
    return pid;
}

int X11Session::Xdotool(const std::string& arguments)
{
    // Bounded: a --sync that waits for something that never comes must not hang a test.
    const std::string command = "DISPLAY=" + displayName + " timeout 10 xdotool " + arguments + " >/dev/null 2>&1";
    // The raw wait status; a command killed by timeout ends with 124, so that status is non-zero
    // too.
    const int status = std::system(command.c_str());
    // Said where a test's log shows it: a key that never left is not a key the program lost.
    if (status != 0) std::fprintf(stderr, "xdotool %s: status %d\n", arguments.c_str(), status);
    return status;
}

int X11Session::HoldKey(const std::string& key, int milliseconds)
{
    const int down = Xdotool("keydown " + key);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    const int up = Xdotool("keyup " + key);
    // keyup is sent even when keydown failed; the keydown status takes precedence in the result.
    return down != 0 ? down : up;
}

unsigned long X11Session::FindWindow(const std::string& title, int timeoutMs, pid_t pid)
{
    const auto start = Clock::now();
    // With --all, xdotool requires both the pid and the name to match; the title sits inside an
    // anchored regex, so its characters are read as regex syntax.
    const std::string ofPid = pid > 0 ? "--all --pid " + std::to_string(pid) + " " : "";
    while (ElapsedMs(start) < timeoutMs) {
        const std::string command =
            "DISPLAY=" + displayName + " xdotool search " + ofPid + "--name '^" + title + "$' 2>/dev/null";
        FILE* out = popen(command.c_str(), "r");
        unsigned long window = 0;
        if (out) {
            // Only the first window id printed is used.
            if (std::fscanf(out, "%lu", &window) != 1) window = 0;
            pclose(out);
        }
        if (window) {
            // Mapped and shown: wait until it is viewable before using it.
            XWindowAttributes attributes;
            // Fails harmlessly for a window that has vanished, thanks to the ignoring error
            // handler, and the loop then tries again.
            if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) return window;
        }
        SleepMs(50);
    }
    return 0;
}

RgbPicture X11Session::Screenshot(unsigned long window, int width, int height)
{
    return PictureOf(display, window, 0, 0, width, height);
}

RgbPicture X11Session::WaitForPicture(unsigned long window, const RgbPicture& expected, int timeoutMs)
{
    const auto start = Clock::now();
    RgbPicture shot = Screenshot(window, expected.width, expected.height);
    // The first screenshot is taken before the time is checked, so even a zero timeout compares
    // once.
    while (!(shot == expected) && ElapsedMs(start) < timeoutMs) {
        SleepMs(30);
        shot = Screenshot(window, expected.width, expected.height);
    }
    return shot;
}

RgbPicture X11Session::ScreenPicture(int x, int y, int width, int height)
{
    return PictureOf(display, DefaultRootWindow(display), x, y, width, height);
}

RgbPicture X11Session::WaitForScreenPicture(int x, int y, const RgbPicture& expected, int timeoutMs)
{
    const auto start = Clock::now();
    RgbPicture shot = ScreenPicture(x, y, expected.width, expected.height);
    while (!(shot == expected) && ElapsedMs(start) < timeoutMs) {
        SleepMs(50);
        shot = ScreenPicture(x, y, expected.width, expected.height);
    }
    return shot;
}

void X11Session::WindowPosition(unsigned long window, int& x, int& y, int& width, int& height)
{
    // Zero-initialized, so a failed query yields width and height of 0.
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    Window child;
    // Translates the window's origin to root coordinates; `child` is required by the call but not
    // used.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    width = attributes.width;
    height = attributes.height;
}

void X11Session::RequestClose(unsigned long window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    // Nothing that waits for a reply follows, so without the flush the event could stay in Xlib's
    // buffer.
    XFlush(display);
}

std::optional<int> X11Session::WaitForExit(pid_t pid, int timeoutMs)
{
    const auto start = Clock::now();
    // A do-while, so a zero timeout still checks once.
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // Dropped from the list so the destructor never signals a pid already reaped, which
            // the system could reuse.
            std::erase(startedPids, pid);
            // A signal death maps to 128 plus the signal number, as shells report it; SIGSEGV (11)
            // gives 139.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        SleepMs(5);
    } while (ElapsedMs(start) < timeoutMs);
    return std::nullopt;
}

int RunWithoutDisplay(const std::string& path, std::string& errorText)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        // Only stderr is captured; stdout stays the test's own.
        dup2(pipeFds[1], 2);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    char buffer[512];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) errorText.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // -1 marks a death by signal, apart from ordinary exit codes 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
