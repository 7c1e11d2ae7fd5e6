// spektrolin: a pinhole camera to experiment with, for physics lessons.
#include <cstdio>

#include "screen/screen.h"
#include "simulation/interaction.h"
#include "simulation/measuring.h"
#include "simulation/startup.h"
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include "command_line.h"
#endif

int main(int argc, char** argv)
{
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    // Answered before any display is touched, so they work over ssh and in scripts.
    const CommandLineAction action = ReadCommandLine(argc, argv);
    if (action != CommandLineAction::start) return FinishCommandLine(action, argc, argv);
#else
    (void)argc;
    (void)argv;
#endif
    if (OpenScreen(640, 480, 32, 4) != 0) {
        std::fprintf(stderr, "spektrolin: cannot open its window: %s\n", ScreenFailureReason().c_str());
        return 1;
    }
    ShowFirstFrame();
    LoadKeptSeries();  // after the first frame: finding the documents folder may take a moment
    RunInteraction();
    CloseScreen(0);
}
