// The desktop program's command line: --version, --help and refusals.
#include "command_line.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "model/aperture.h"
#include "model/lesson.h"
#include "screen/screen.h"

namespace {

// Only the exact strings match, so "--help=x" or "-hx" falls to the unknown arguments.
bool IsHelp(const char* argument)
{
    return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
}

// Only the long form; "-v" is not taken as the version.
bool IsVersion(const char* argument)
{
    return std::strcmp(argument, "--version") == 0;
}

// The arguments: lesson settings taken apart from the rest.
struct Arguments {
    // The settings ReadLessonOptions refused, each with its name and value; only the first is
    // reported.
    std::vector<LessonProblem> problems;
    // Every argument ReadLessonOptions did not take as a lesson setting, in command-line order,
    // --help and --version among them.
    std::vector<std::string> others;
};

// Reading starts at index 1, past the program's name.
Arguments ReadArguments(int argc, const char* const* argv)
{
    Arguments arguments;
    // The settings read here are thrown away; this parse only decides whether the command line is
    // accepted and what it asks for.
    LessonSettings checked;
    ReadLessonOptions(argc, argv, 1, checked, arguments.problems, arguments.others);
    return arguments;
}

// The first argument that is neither a lesson setting nor --help or
// --version, or null.
const char* FirstUnknownArgument(const Arguments& arguments)
{
    // Returns a pointer into a string held by arguments, valid only as long as that Arguments
    // object lives.
    for (const std::string& other : arguments.others)
        if (!IsHelp(other.c_str()) && !IsVersion(other.c_str())) return other.c_str();
    return nullptr;
}

// The help, with the settings' ranges and steps from the lesson's and the
// aperture's tables.
std::string HelpText()
{
    // Default-constructed, so it holds the defaults the help prints for g, b, G and the tolerance.
    const LessonSettings standard;
    // The hole counts joined by "|", used in both the usage line and the --loecher entry.
    const std::string countList = StepList(holeCounts, "", "|");
    std::string text =
        "Usage: spektrolin [--g CM] [--b CM] [--G CM] [--verdeckt VALUES] [--toleranz PERCENT]\n"
        "                  [--sprache de|en]\n"
        "                  [--blende CM] [--form SHAPE] [--loecher " + countList + "] [--linse CM|aus]\n"
        "                  [--abdeckung keine|oben|unten] [--konstruktion]\n"
        "                  [--scharf zeigen|suchen] [--werte HEX]\n"
        "       spektrolin --help | --version\n"
        "\n"
        "spektrolin is an interactive pinhole camera for physics lessons, with a German\n"
        "user interface. A tree stands in front of a camera box; move it, resize it,\n"
        "lengthen or shorten the camera, and read the object distance g, the image\n"
        "distance b, the object size G and the image size B in cm until you find the\n"
        "law B = b * G / g.\n"
        "\n"
        "Buttons along the bottom: i (help), the tree left/right and smaller/larger,\n"
        "the camera shorter/longer, Startwerte (start values), Ende (end). Holding the\n"
        "left mouse button on a button repeats it, four times as fast after a second;\n"
        "with Shift held, a click moves the tree or the camera by 1 cm.\n"
        "\n"
        "Keys (case-sensitive):\n"
        "  l      move the tree left\n"
        "  r      move the tree right\n"
        "  g, k   make the tree larger, smaller\n"
        "  L, K   make the camera longer, shorter (as its buttons)\n"
        "  w, n   move an invisible mark right, left\n"
        "  e      end the program\n"
        "  a      reveal the values a lesson hides, or hide them again\n"
        "  z      show the series diagram's law that a lesson hides, or hide it again\n"
        "  F11    switch to the whole screen and back\n"
        "  m      record the shown g, b, G and B as a row of the measurement series\n"
        "  t      show or hide the series (Messreihe) beside the picture\n"
        "  While the series is shown: c copies it for a spreadsheet, Backspace removes\n"
        "  the last row, Delete pressed twice removes all rows, N pressed twice starts\n"
        "  a new lesson: the start values, the lesson's aperture, no panel, no rows\n"
        "  (anything else between the two cancels); d switches its diagram between\n"
        "  B over b (with the law its line states), B : G over b : g and, while a row\n"
        "  has a lens, 1/b over 1/g (with f and its spread); F2 types who measured\n"
        "  (\"Name oder Gruppe\": Enter takes it, Esc keeps the one before), kept in\n"
        "  spektrolin-messreihe-name.txt beside the series until N starts a new lesson.\n"
        "  Ctrl+S save the series as the table shows it, as a file to hand in:\n"
        "         messreihe-YYYY-MM-DD-HHMM-NAME.csv beside the series file\n"
        "  p      save the picture (alone, each pixel a block of " + std::to_string(savedPictureFactor) + " x " +
        std::to_string(savedPictureFactor) + ") as a PNG file,\n"
        "         spektrolin-bild-YYYY-MM-DD-HHMM.png beside the series file\n"
        "  b      show or hide the aperture (Blende) beside the picture\n"
        "  While the aperture is shown: + and - make the hole larger and smaller,\n"
        "  f changes its shape, h the number of holes, s the lens (off, then f from " +
        std::to_string(focalLengths.front()) + "\n"
        "  to " + std::to_string(focalLengths.back()) + " cm), u covers the hole's upper or lower half, x shows the lens's\n"
        "  construction (F, F' and the principal rays); a click on its buttons does the\n"
        "  same. With a lens, the panel magnifies the wall's image 4 times.\n"
        "\n"
        "Files:\n"
        "  The series is kept in spektrolin-messreihe.csv in your documents folder\n"
        "  (xdg-user-dir DOCUMENTS, else the home folder), written after every change\n"
        "  and read at start; it opens in LibreOffice Calc and Excel. A file that\n"
        "  cannot be read is kept aside as spektrolin-messreihe.csv.bak; one that can\n"
        "  be neither read nor kept aside, or not opened, is left as it is, and\n"
        "  nothing is saved in that run.\n"
        "\n"
        "Options:\n"
        "  -h, --help     print this text and exit\n"
        "  --version      print the version and exit\n"
        "\n"
        "Lesson settings (the same as in the page's address, ?g=250&verdeckt=B):\n";
    // These arrays and lessonRanges are read by the same index, so lessonRanges must hold g, b and
    // G in that order.
    const char* const what[] = {"the object distance g", "the image distance b", "the object size G"};
    const int defaults[] = {standard.g, standard.b, standard.G};
    // Each line reads like "  --g CM  start with the object distance g: LOW to HIGH (default N)",
    // with the numbers taken from the tables.
    for (int i = 0; i < 3; ++i) {
        const LessonRange& range = lessonRanges[i];
        text += "  --" + std::string(range.name) + " CM         start with " + what[i] + ": " +
                std::to_string(range.lowest) + " to " + std::to_string(range.highest) + " (default " +
                std::to_string(defaults[i]) + ")\n";
    }
    // The tolerance's range and default come from toleranceRange and the default settings, so the
    // help follows any change to them.
    text +=
        "  --verdeckt VALUES\n"
        "                 hide g, b, G, B, the lens's f or bscharf, where its image is\n"
        "                 sharp (comma-separated, e.g. B or g,B) as \"?\" (f with all\n"
        "                 that gives it away: the sharp distance, the spot S, the\n"
        "                 construction), until the key a reveals them (a again hides\n"
        "                 them): predict first. While the series is shown, digits type\n"
        "                 a prediction of B (else of f, of bscharf for the shown g, or\n"
        "                 of the last hidden value), Backspace corrects it,\n"
        "                 Enter checks it: the value shows for that state, and a row\n"
        "                 holds the prediction and its deviation\n"
        "  --toleranz PERCENT\n"
        "                 a prediction within this many % of the value, or within\n"
        "                 1 cm, counts as right: " + std::to_string(toleranceRange.lowest) + " to " +
        std::to_string(toleranceRange.highest) + " (default " + std::to_string(standard.tolerance) + ")\n"
        "  --aufdecken ja|nein\n"
        "                 nein: the key a does not reveal hidden values (checked\n"
        "                 predictions still show theirs)\n"
        "  --gesetz sichtbar|verdeckt\n"
        "                 verdeckt: the series diagram's law stays hidden until the\n"
        "                 key z shows it (z again hides it)\n"
        "  --sprache de|en, --lang de|en\n"
        "                 the picture's language: German (the default) or English,\n"
        "                 with u, v, h and h' for g, b, G and B; the keys stay the same\n";
    // The first entry of holeDiameters is left out of the listed sizes; the text names 0 on its
    // own.
    text += "  --blende CM    a hole of " + StepList(std::span(holeDiameters).subspan(1), "or") +
            " cm instead of the\n"
            "                 ideal pinhole (0, the default): the image grows blurred and\n"
            "                 brighter\n"
            "  --form " + std::string(ShapeSettingName(HoleShape::circle)) + "|" +
            std::string(ShapeSettingName(HoleShape::square)) + "|" + std::string(ShapeSettingName(HoleShape::triangle)) +
            "\n"
            "                 the hole's shape (default kreis, a circle)\n"
            "  --loecher " + countList + "\n"
            "                 the number of holes, " + std::to_string(holeSpacing) + " cm apart (default 1)\n"
            "  --linse " + StepList(focalLengths, "", "|") + "|aus\n"
            "                 a lens of that focal length in the hole (default aus, none);\n"
            "                 without --blende, the hole is " + std::to_string(lensDiameter) + " cm,\n"
            "                 and without --G the tree is " + std::to_string(lensObjectSize) + " cm\n"
            "  --abdeckung keine|oben|unten\n"
            "                 cover the upper or lower half of the hole (default keine)\n"
            "  --konstruktion [1|0]\n"
            "                 draw the lens's construction from the start (default 0)\n"
            "  --scharf zeigen|suchen\n"
            "                 with a lens, whether the panel and the series say where the\n"
            "                 image is sharp (zeigen) or the learner finds it on the ground\n"
            "                 glass (suchen, the default)\n"
            "  --aufgabe TEXT the worksheet's task; taken as the page takes it, which\n"
            "                 alone prints worksheets\n"
            "  --werte HEX    the start values and the lens a lesson hides, as the\n"
            "                 teacher's link carries them out of sight: the hex digits of\n"
            "                 their settings, e.g. 673d323530 for g=250 (out of sight,\n"
            "                 not secret)\n";
    // Ends with the exit statuses FinishCommandLine returns for a wrong command line.
    text +=
        "  \"Startwerte\" returns to the lesson's start values. A value outside its range\n"
        "  is refused with status 2, and so are start values whose image is taller than\n"
        "  half the camera, which the buttons never reach.\n"
        "\n"
        "Exit status: 0 when ended by the user, 1 when no display is available or the\n"
        "connection to it is lost, 2 on a wrong command line.\n";
    return text;
}

}  // namespace

// Decides in this order: any refused setting or unknown argument refuses; no other arguments
// starts; otherwise every other argument is --help, -h or --version.
CommandLineAction ReadCommandLine(int argc, const char* const* argv)
{
    const Arguments arguments = ReadArguments(argc, argv);
    // A refusal wins over --help, so "spektrolin --help --bogus" prints an error, not the help.
    if (!arguments.problems.empty() || FirstUnknownArgument(arguments)) return CommandLineAction::refuse;
    // Lesson settings alone still start the program.
    if (arguments.others.empty()) return CommandLineAction::start;
    // The first of --help and --version decides, as in most GNU programs.
    return IsHelp(arguments.others.front().c_str()) ? CommandLineAction::printHelp : CommandLineAction::printVersion;
}

// Parses argv again rather than receiving the Arguments, so it must get the same argc and argv as
// ReadCommandLine, and for refuse the same refusal will be found.
int FinishCommandLine(CommandLineAction action, int argc, const char* const* argv)
{
    switch (action) {
    case CommandLineAction::printVersion:
        // SPEKTROLIN_VERSION must expand to a string literal to be joined with the text around it.
        std::fputs("spektrolin " SPEKTROLIN_VERSION "\n", stdout);
        return 0;
    case CommandLineAction::printHelp:
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    // The braces scope the locals of this case, which a switch would otherwise not allow before
    // later labels.
    case CommandLineAction::refuse: {
        const Arguments arguments = ReadArguments(argc, argv);
        if (!arguments.problems.empty()) {
            // Only the first refused setting is reported, even when several were wrong.
            const LessonProblem& problem = arguments.problems.front();
            // A problem named "start" belongs to no single option, so its note from
            // LessonProblemNote is printed instead of the "--name takes" form.
            if (problem.name == "start") {
                std::fprintf(stderr, "spektrolin: %s Try 'spektrolin --help'.\n",
                             LessonProblemNote(problem, Language::english).c_str());
                return 2;
            }
            // For a value out of range such as "--g 999", this prints that --g takes its accepted
            // values, not '999'.
            std::fprintf(stderr, "spektrolin: --%s takes %s, not '%s'; try 'spektrolin --help'\n",
                         problem.name.c_str(), LessonSettingAccepts(problem.name, false).c_str(),
                         problem.value.c_str());
            return 2;
        }
        // With no problems, ReadCommandLine refused only because an unknown argument exists, so
        // this is not null as long as the same argv is given to both calls.
        const char* unknown = FirstUnknownArgument(arguments);
        // "-x" is an unknown option, while "-" alone or a word without a dash is an unexpected
        // argument; the && stops before unknown[1] on an empty argument.
        const bool looksLikeOption = unknown[0] == '-' && unknown[1] != '\0';
        std::fprintf(stderr, "spektrolin: %s '%s'; try 'spektrolin --help'\n",
                     looksLikeOption ? "unknown option" : "unexpected argument", unknown);
        return 2;
    }
    // Starting prints nothing; the function returns 0.
    case CommandLineAction::start:
        break;
    }
    return 0;
}
