// The window port: what the screen layer needs from a window system (the
// window thread, presenting, input, waiting and the title), and what each
// platform's window file (window_sdl.cpp, window_win32.cpp, window_web.cpp)
// provides. Everything else of the display layer is shared, and the screen
// never includes a platform file. What a screen reader hears goes through
// the spoken port, what a program asks its system as it starts through the
// locale port.
#pragma once

#include <string>

// Starts the window thread, which creates the 640 x 480 window and presents
// the shown page from then on. Returns false with a reason when no window
// could be created; nothing is left running then.
bool StartWindowThread(const std::string& title, std::string& failureReason);

// Stops the window thread after its current cycle and destroys the window.
void StopWindowThread();

// The shown page has changed rows: present them soon. Called with screenLock
// held, often (once per drawing operation on the shown page), so it is cheap
// when a presentation is already on its way. A window thread that sleeps
// until it has something to do is woken by it.
void RequestPresent();

// Whether this target's window shows the side page beside the picture (the
// desktop's panels). The page has panels of its own, and the program's
// panel keys never act there.
bool WindowShowsSidePage();

// Sleeps without holding screenLock. A platform without a window thread
// presents the shown page and lets its window system run meanwhile.
void SleepMilliseconds(int milliseconds);

// Sleeps until input arrives (inputSerial moves on from inputSerialSeen) or
// the time has passed; a negative time waits for input however long it takes.
void SleepUntilInput(int milliseconds);

// Called by the polling routines (ReadKey, ReadMouse, SetPages), which a
// program may call in a tight loop: a platform without a window thread
// presents and takes its events here now and then.
void PollWindowSystem();

// The path of the running program file, for the window title.
std::string ProgramFilePath();


