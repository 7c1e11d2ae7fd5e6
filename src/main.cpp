// spektrolin: a pinhole camera to experiment with, for physics lessons.
#include <cstdio>

#include "display/screen.h"
#include "simulation/interaction.h"
#include "simulation/startup.h"

int main()
{
    if (OpenScreen(640, 480, 32, 4) != 0) {
        std::fprintf(stderr, "spektrolin: cannot open its window: %s\n", ScreenFailureReason().c_str());
        return 1;
    }
    ShowFirstFrame();
    RunInteraction();
    CloseScreen(0);
}
