// The port of the screen layer: what it needs from a window system, and what
// each platform's window file (src/platform) provides. One file per target
// implements these; everything else of the display layer is shared, and the
// screen never includes a platform file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

// New words for screen readers (screen/spoken.h) to pass on; platforms
// without an accessibility layer do nothing.
void PublishSpokenButtons();
void PublishSpokenStatus();
void PublishSpokenPanel();

// The path of the running program file, for the window title.
std::string ProgramFilePath();

// The program file's name without its directory and its last extension.
std::string WindowTitleFor(std::string_view programPath);

// The measurement series between runs, as the CSV text the simulation makes:
// the desktop programs keep it in one file in the user's documents folder,
// the page in the browser's storage (or a learning platform's).
// Anything larger than this is no series a class recorded: it is not read.
inline constexpr std::size_t keptSeriesLimit = 64 * 1024;
// What reading found: nothing kept yet (only then may a new one be made),
// the text, something too large to be a series, or something that is there
// but cannot be opened or read (no permission, a file locked on a network
// drive, a folder in its place): that one is left as it is.
enum class KeptSeries { none, read, tooLarge, cannotOpen };
KeptSeries ReadKeptSeries(std::string& text);
// KeepSeries: true only when the text is wholly kept (for a file: written,
// closed, synced and renamed over the old one); false leaves the old one as
// it was (a read-only folder, a full disk, an error at closing).
bool KeepSeries(const std::string& text);
// Puts what is kept aside, never overwriting anything (a file becomes a
// .bak file beside it); returns its new place (a file's path, a storage
// key), or "" when it could not be moved: then it is where it was.
std::string PutKeptSeriesAside();
// Where the series is kept, for messages: in a file (whose path
// KeptSeriesPlace gives) or in the browser (under that storage key).
enum class SeriesStore { file, browser };
SeriesStore KeptSeriesStore();
std::string KeptSeriesPlace();
// The series changed: a platform that shows it itself (the page's table and
// diagram) takes the new text; `spoken` is said in the live region.
void PublishSeries(const std::string& text, const std::string& spoken);

// A note about the lesson's settings that could not be taken (German, one
// line each): the page shows it above the picture, the Windows program in a
// message box; the Linux program refuses them on its command line instead.
void ShowSettingsNote(const std::string& text);

// Whether the lesson hides values, and whether they are hidden now: the page
// shows its switch while the lesson hides any, "Werte aufdecken" while they
// are hidden and "Werte verdecken" once revealed (the desktop has the key a).
void PublishRevealSwitch(bool offered, bool hiddenNow);

// The user's language as the system names it ("en_GB.UTF-8", "en-US"), or
// "" where the program does not ask (the page chooses its own).
std::string UserLocaleName();

// A text of the page around the picture, by its name (the page's language
// comes from the program's table); nothing where there is no page.
void PublishPageText(std::string_view name, std::string_view text);

// The aperture lesson's state, for the page's controls to show (D in cm,
// the shape 0 circle, 1 square, 2 triangle, 1 to 3 holes, f in cm or 0),
// and its value lines (UTF-8, one per line); nothing where there is no page.
void PublishAperture(int diameter, int shape, int holes, int focalLength, const std::string& lines);
// The steps of D and the focal lengths, in cm, separated by commas ("0,1,2"):
// the page's controls offer these and ask for them by their index.
void PublishApertureSteps(const std::string& diameters, const std::string& focalLengths);

// What a start value's setting accepts and its usual value: the page's
// teacher's view offers these in its form.
void PublishLessonRange(std::string_view name, int lowest, int highest, int standard);
