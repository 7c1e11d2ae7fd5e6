// The test build of the Windows program: every queued key code, as a hex
// line, into the file that SPEKTROLIN_KEY_ECHO names (nothing without it).
#include <cstdio>
#include <cstdlib>

#include "platform/key_echo.h"

void EchoQueuedKey(std::int32_t code)
{
    static FILE* echo = [] {
        const char* path = std::getenv("SPEKTROLIN_KEY_ECHO");
        return path ? std::fopen(path, "wb") : nullptr;
    }();
    if (!echo) return;
    std::fprintf(echo, "%X\n", static_cast<unsigned>(code));
    std::fflush(echo);
}
