// spektrolin: a pinhole camera to experiment with, for physics lessons.
#include <cstdio>

#include "screen/screen.h"
#include <string>
#include <vector>

#include "screen/locale_port.h"
#include "loop/interaction.h"
#include "model/lesson.h"
#include "loop/measuring.h"
#include "loop/naming.h"
#include "loop/startup.h"
#include "model/texts.h"
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include "command_line.h"
#endif

int main(int argc, char** argv)
{
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    // Answered before any display is touched, so they work over ssh and in scripts.
    const CommandLineAction action = ReadCommandLine(argc, argv);
    if (action != CommandLineAction::start) return FinishCommandLine(action, argc, argv);
#endif
    // The lesson's settings: checked above on Linux; the Windows program says
    // what it cannot take and ends; the page notes it and keeps the default.
    std::vector<LessonProblem> problems;
    std::vector<std::string> others;
    lesson.language = LanguageOfLocale(UserLocaleName());  // unless an option says otherwise
    ReadLessonOptions(argc, argv, 1, lesson, problems, others);
    std::string notes;
    for (const LessonProblem& problem : problems) notes += LessonProblemNote(problem, lesson.language) + "\n";
    for (const std::string& other : others)
        notes += Filled(TextsOf(lesson.language).settingUnknown, {other.rfind("--", 0) == 0 ? other.substr(2) : other}) +
                 "\n";
    if (!notes.empty()) {
        ShowSettingsNote(notes);
#if defined(_WIN32)
        return 2;
#endif
    }
    language = lesson.language;
    if (OpenScreen(640, 480, 32, 4) != 0) {
        std::fprintf(stderr, "spektrolin: cannot open its window: %s\n", ScreenFailureReason().c_str());
        return 1;
    }
    ShowFirstFrame();
    LoadKeptSeries();  // after the first frame: finding the documents folder may take a moment
    LoadKeptName();
    RunInteraction();
    CloseScreen(0);
}
