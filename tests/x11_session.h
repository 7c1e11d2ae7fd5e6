// A private X server (Xvfb) and the real program in it, driven with xdotool
// as a learner would drive it, and looked at through Xlib screenshots.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "png_file.h"

class X11Session {
public:
    // Starts Xvfb on a display number it picks itself (none is shared with
    // other tests), width x height x 24.
    explicit X11Session(int width = 1024, int height = 768);
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    bool ok() const { return serverPid > 0 && display != nullptr; }
    // The home folder its programs get, fresh and removed with the session
    // (their measurement series lands there); an environment entry may name another.
    const std::string& HomeFolder() const { return homeFolder; }
    struct _XDisplay* XDisplay() const { return display; }
    const std::string& DisplayName() const { return displayName; }

    // Starts the program; returns its process id.
    pid_t StartProgram(const std::string& path);
    // Starts a command with extra environment variables (NAME=value).
    pid_t StartCommand(const std::vector<std::string>& arguments, const std::vector<std::string>& environment);
    // The program's window by its exact title (of that process, where `pid`
    // names one), or 0 after the timeout.
    unsigned long FindWindow(const std::string& title, int timeoutMs = 10000, pid_t pid = 0);

    RgbPicture Screenshot(unsigned long window, int width = 640, int height = 480);
    // Polls screenshots until one equals `expected`; returns the last one.
    RgbPicture WaitForPicture(unsigned long window, const RgbPicture& expected, int timeoutMs = 5000);
    // The screen itself (the root window): width x height from (x, y).
    RgbPicture ScreenPicture(int x, int y, int width, int height);
    // Reads the screen itself (the root window) at (x, y) until it shows
    // `expected`: what a viewer sees, whoever drew it.
    RgbPicture WaitForScreenPicture(int x, int y, const RgbPicture& expected, int timeoutMs = 5000);
    void WindowPosition(unsigned long window, int& x, int& y, int& width, int& height);
    // The close request a window manager sends (WM_DELETE_WINDOW).
    void RequestClose(unsigned long window);

    // Runs xdotool with the arguments, on this display.
    int Xdotool(const std::string& arguments);
    // A key held down as a person holds it (XTest's key down, the server's
    // repeats, key up); xdotool's status.
    int HoldKey(const std::string& key, int milliseconds);

    // Kills the X server at once, as a crash or the end of a session would;
    // the session's own connection is closed first.
    void KillServer();

    // The exit status once the program has ended, or nothing after the timeout.
    std::optional<int> WaitForExit(pid_t pid, int timeoutMs);

private:
    pid_t serverPid = -1;
    std::vector<pid_t> startedPids;  // still running, as far as we know
    std::string displayName;
    std::string homeFolder;
    struct _XDisplay* display = nullptr;
};

// Runs `path` with no display at all and returns its status and stderr.
int RunWithoutDisplay(const std::string& path, std::string& errorText);
