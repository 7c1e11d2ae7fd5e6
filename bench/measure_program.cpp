// Measures the built program in a real window under Xvfb: the time from its
// start to the first frame on screen, its peak resident memory, the processor
// time it uses and how often its threads wake over 10 idle seconds, and the
// key-to-photon latency (an XTest key press to the moment the X server has
// the window's changed pixels: its damage report, then checked by reading the
// pixels back with XGetImage).
// Prints each run and medians.
//
// Usage: spektrolin_measure PROGRAM [RUNS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frames.h"
#include "x11_session.h"

namespace {
using Clock = std::chrono::steady_clock;

Window FindByName(Display* display, Window parent, const char* name)
{
    Window root, up, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* windowName = nullptr;
        if (XFetchName(display, children[i], &windowName) && windowName) {
            if (std::strcmp(windowName, name) == 0) found = children[i];
            XFree(windowName);
        }
        if (!found) found = FindByName(display, children[i], name);
    }
    if (children) XFree(children);
    return found;
}

double ProcessorSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long PeakKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Context switches of all the program's threads so far: each one is a wake-up
// (voluntary: it slept and was woken; involuntary: it was preempted).
long long ContextSwitches(pid_t pid)
{
    long long total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* directory = opendir(tasks.c_str());
    if (!directory) return -1;
    while (const dirent* entry = readdir(directory)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream status(tasks + "/" + entry->d_name + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::stoll(line.substr(line.find(':') + 1));
    }
    closedir(directory);
    return total;
}

// The window's pixels in one rectangle, as the server's raw bytes (compared
// whole, so a read-back costs little more than the copy).
std::vector<char> Grab(Display* display, Window window, int x, int y, int width, int height)
{
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<char> bytes(image->data, image->data + static_cast<std::ptrdiff_t>(image->bytes_per_line) * height);
    XDestroyImage(image);
    return bytes;
}

// Presses and releases a key through XTest, as a keyboard would.
void TypeKey(Display* display, KeySym key, bool press)
{
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), press ? True : False, CurrentTime);
    XFlush(display);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
// The time from a key press ("k", which makes the tree smaller and so changes
// its size label) to the X server's report that the window's pixels changed,
// for `keys` keys. Each change is confirmed by reading the window back; the
// damage report rather than repeated read-backs gives the moment, because a
// read-back of a full-screen window takes longer than what is measured.
std::vector<double> KeyToPhoton(const std::string& program, int width, int height, bool fullScreen, int keys)
{
    std::vector<double> latencies;
    X11Session session(width, height);
    if (!session.ok()) return latencies;
    Display* display = session.XDisplay();
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return latencies;
    }
    session.StartProgram(program);
    const Window window = session.FindWindow("spektrolin");
    if (!window) return latencies;
    session.WaitForPicture(window, FirstFrame());
    session.Xdotool("windowfocus --sync " + std::to_string(window));
    if (fullScreen) {
        TypeKey(display, XK_F11, true);
        TypeKey(display, XK_F11, false);
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    int x = 0, y = 0, shownWidth = 0, shownHeight = 0;
    session.WindowPosition(window, x, y, shownWidth, shownHeight);
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    const auto takeDamage = [&](int waitMs) {
        const auto until = Clock::now() + std::chrono::milliseconds(waitMs);
        for (;;) {
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == damageEvent + XDamageNotify) {
                    XDamageSubtract(display, damage, None, None);
                    return true;
                }
            }
            const int left = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
            if (left <= 0) return false;
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, left);
        }
    };
    for (int key = 0; key < keys; ++key) {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        while (takeDamage(0)) {}  // nothing left over from the last key
        const std::vector<char> before = Grab(display, window, 0, 0, shownWidth, shownHeight);
        XSync(display, False);
        const auto pressed = Clock::now();
        TypeKey(display, XK_k, true);
        const bool damaged = takeDamage(2000);
        const double latency = std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
        TypeKey(display, XK_k, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        if (!damaged || Grab(display, window, 0, 0, shownWidth, shownHeight) == before) {
            std::fprintf(stderr, "key %d changed nothing within 2 s\n", key + 1);
            return {};
        }
        latencies.push_back(latency);
    }
    XDamageDestroy(display, damage);
    return latencies;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [RUNS]\n", argv[0]);
        return 2;
    }
    const std::string program = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    const RgbPicture first = FirstFrame();

    std::vector<double> startMs, peakMb, idlePercent, idleWakeups;
    int missedFirstFrames = 0;
    for (int run = 0; run < runs; ++run) {
        X11Session session;
        if (!session.ok()) return 1;
        Display* display = session.XDisplay();
        const auto start = Clock::now();
        const pid_t pid = session.StartProgram(program);
        double shownAfter = -1;
        while (std::chrono::duration<double>(Clock::now() - start).count() < 10) {
            if (const Window window = FindByName(display, DefaultRootWindow(display), "spektrolin")) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
                    session.Screenshot(window) == first) {
                    shownAfter = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                    break;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double before = ProcessorSeconds(pid);
        const long long switchesBefore = ContextSwitches(pid);
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const double used = ProcessorSeconds(pid) - before;
        const double wakeups = static_cast<double>(ContextSwitches(pid) - switchesBefore) / 10;
        const long peak = PeakKilobytes(pid);
        if (shownAfter < 0) {
            // A first frame never seen is a failed run, not a time: it stays
            // out of the median and fails the measurement.
            std::printf("run %d: the first frame did not show within 10 s\n", run + 1);
            ++missedFirstFrames;
        } else {
            std::printf("run %d: first frame %.1f ms\n", run + 1, shownAfter);
            startMs.push_back(shownAfter);
        }
        std::printf("run %d: peak memory %.1f MB, idle %.2f %% of one core, %.1f wake-ups/s\n", run + 1,
                    peak / 1024.0, used / 10 * 100, wakeups);
        peakMb.push_back(peak / 1024.0);
        idlePercent.push_back(used / 10 * 100);
        idleWakeups.push_back(wakeups);
    }
    if (missedFirstFrames > 0) {
        std::fprintf(stderr, "%d of %d runs never showed the first frame: no first-frame figure\n", missedFirstFrames,
                     runs);
        return 1;
    }
    std::printf("median of %d runs: first frame %.1f ms, peak memory %.1f MB, idle %.2f %% of one core, "
                "%.1f wake-ups/s while idle\n",
                runs, Median(startMs), Median(peakMb), Median(idlePercent), Median(idleWakeups));
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1280, 800}}) {
        const bool fullScreen = width == 1280;
        const std::vector<double> latencies = KeyToPhoton(program, width, height, fullScreen, 40);
        if (latencies.empty()) return 1;
        std::printf("key-to-photon over %zu keys (%s, %d x %d): median %.2f ms, maximum %.2f ms\n", latencies.size(),
                    fullScreen ? "full screen" : "window", width, height, Median(latencies),
                    *std::max_element(latencies.begin(), latencies.end()));
    }
}
