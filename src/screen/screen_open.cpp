// Opening and closing the screen: pages plus the platform's window thread.
#include <cstdlib>

#include "screen/screen_state.h"
#include "screen/window_port.h"

namespace {
std::string failureReason;
}

// The program's file name without folders or its last extension: e.g. dir/prog.exe gives prog, and
// a.b.exe gives a.b. Both slash kinds count as separators.
std::string WindowTitleFor(std::string_view programPath)
{
    const std::size_t slash = programPath.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

int OpenScreen(int width, int height, int bitsPerPixel, int pagesWanted)
{
    if (width != pageWidth || height != pageHeight || bitsPerPixel != 32 || pagesWanted != pageCount) {
        failureReason = "only a 640 x 480 screen of 32-bit pixels with 4 pages is available";
        return 1;
    }
    // Pages exist before the window thread starts and are released again if it cannot start, so a
    // failure leaves nothing open.
    AllocateScreen();
    if (!StartWindowThread(WindowTitleFor(ProgramFilePath()), failureReason)) {
        ReleaseScreen();
        return 1;
    }
    return 0;
}

const std::string& ScreenFailureReason()
{
    return failureReason;
}

void CloseScreen(int status)
{
    // The window thread is stopped before the pages are released.
    StopWindowThread();
    ReleaseScreen();
    std::exit(status);
}

void ShowTitleNote(const std::string& utf8)
{
    std::lock_guard lock(screenLock);
    // An unchanged note requests no present.
    if (utf8 == titleNote) return;
    titleNote = utf8;
    titleNoteWaiting = true;
    RequestPresent();
}

std::string TitleNote()
{
    std::lock_guard lock(screenLock);
    return titleNote;
}

std::string TitleWithNote(const std::string& title, const std::string& note)
{
    // Joined with an en dash between spaces; an empty note leaves the title alone.
    return note.empty() ? title : title + " \u2013 " + note;
}
