// Measures the built program in a real window under Xvfb: the time from its
// start to the first frame on screen, its peak resident memory, and the
// processor time it uses over 10 idle seconds. Prints each run and medians.
//
// Usage: spektrolin_measure PROGRAM [RUNS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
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

    std::vector<double> startMs, peakMb, idlePercent;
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
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const double used = ProcessorSeconds(pid) - before;
        const long peak = PeakKilobytes(pid);
        std::printf("run %d: first frame %.1f ms, peak memory %.1f MB, idle %.2f %% of one core\n", run + 1, shownAfter,
                    peak / 1024.0, used / 10 * 100);
        startMs.push_back(shownAfter);
        peakMb.push_back(peak / 1024.0);
        idlePercent.push_back(used / 10 * 100);
    }
    std::printf("median of %d runs: first frame %.1f ms, peak memory %.1f MB, idle %.2f %% of one core\n", runs,
                Median(startMs), Median(peakMb), Median(idlePercent));
}
