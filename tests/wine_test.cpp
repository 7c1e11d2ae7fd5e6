// The Windows program under Wine in Xvfb: the same pictures, clicks, keys and
// ending as on Linux. The path of spektrolin.exe comes in SPEKTROLIN_WINDOWS_EXE;
// the keys are checked with keys/spektrolin.exe beside it, the same program
// that also writes each key code it queues to a file.
#include <gtest/gtest.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "frames.h"
#include "model/lesson.h"
#include "sharp_reference.h"
#include "x11_session.h"

namespace {
void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh Wine prefix of our own in a temporary folder, removed at the end.
struct WinePrefix {
    std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("spektrolin-wine-" + std::to_string(getpid()));
    // A German Windows, as in a German school (Wine takes its interface
    // language from the C library's locale, which scripts/test generates).
    std::vector<std::string> environment = {"WINEPREFIX=" + (home / "prefix").string(), "WINEDEBUG=-all",
                                            "WINEDLLOVERRIDES=mscoree,mshtml=", "LANG=de_DE.UTF-8"};
    WinePrefix() { std::filesystem::create_directories(home); }
    ~WinePrefix() { std::filesystem::remove_all(home); }
};
// The series file of the Documents folder, where Wine puts it (inside the
// prefix, or the home folder); "" when none came within 5 s.
std::string SeriesFileOf(const WinePrefix& prefix, X11Session& session)
{
    std::string found;
    for (int attempt = 0; attempt < 50 && found.empty(); ++attempt) {
        SleepMs(100);
        for (const std::filesystem::path& root : {prefix.home, std::filesystem::path(session.HomeFolder())}) {
            std::error_code error;
            for (auto entry = std::filesystem::recursive_directory_iterator(
                     root, std::filesystem::directory_options::skip_permission_denied, error);
                 !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error))
                if (entry->path().filename() == "spektrolin-messreihe.csv") found = entry->path().string();
        }
    }
    return found;
}
}  // namespace

TEST(WineProgram, BehavesAsOnLinux)
{
    const char* exe = std::getenv("SPEKTROLIN_WINDOWS_EXE");
    if (!exe) GTEST_SKIP() << "SPEKTROLIN_WINDOWS_EXE is not set";
    const std::filesystem::path shipped = std::filesystem::absolute(exe);
    const std::string program = (shipped.parent_path() / "keys" / "spektrolin.exe").string();
    // The program users run has no test hook in it.
    EXPECT_EQ(ReadFile(shipped).find("SPEKTROLIN_KEY_ECHO"), std::string::npos);
    EXPECT_NE(ReadFile(program).find("SPEKTROLIN_KEY_ECHO"), std::string::npos);

    WinePrefix prefix;
    const std::string echo = (prefix.home / "keys.txt").string();
    std::vector<std::string> environment = prefix.environment;
    environment.push_back("SPEKTROLIN_KEY_ECHO=" + echo);
    X11Session session;
    ASSERT_TRUE(session.ok());
    const pid_t boot = session.StartCommand({"wineboot", "-i"}, environment);
    ASSERT_TRUE(session.WaitForExit(boot, 120000).has_value()) << "wineboot did not finish";

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = session.StartCommand({"wine", program}, environment);
    const unsigned long window = session.FindWindow("spektrolin", 30000);
    ASSERT_NE(window, 0ul);
    const RgbPicture first = FirstFrame();
    ASSERT_EQ(Differences(session.WaitForPicture(window, first, 10000), first), 0) << "the first frame";
    const auto startMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("first frame under Wine %lld ms after start\n", static_cast<long long>(startMs));
    int x, y, width, height;
    session.WindowPosition(window, x, y, width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);

    // Keys of the key table, echoed by the program as it queues them.
    struct Key {
        const char* xdotool;
        const char* codes;  // as echoed, one line each; "" for nothing
    };
    const Key keys[] = {
        {"a", "61\n"},          {"shift+z", "5A\n"},    {"1", "31\n"},        {"Return", "D\n"},
        {"BackSpace", "8\n"},   {"Escape", "1B\n"},     {"Tab", "9\n"},       {"shift+Tab", "FFF\n"},
        {"Up", "48FF\n"},       {"shift+Left", "4BFF\n"}, {"ctrl+Left", "73FF\n"}, {"ctrl+Right", "74FF\n"},
        {"F1", "3BFF\n"},       {"shift+F1", "54FF\n"}, {"F12", "86FF\n"},    {"Delete", "53FF\n"},
        {"ctrl+a", "1\n"},      {"ctrl+z", "1A\n"},     {"alt+x", ""},        {"F10", ""},
    };
    std::string expected;
    for (const Key& key : keys) {
        session.Xdotool("key " + std::string(key.xdotool));
        expected += key.codes;
        SleepMs(60);
    }
    // Wine passes the keys on in its own time; a busy machine may take seconds.
    for (int attempt = 0; attempt < 100 && ReadFile(echo) != expected; ++attempt) SleepMs(100);
    EXPECT_EQ(ReadFile(echo), expected);

    // The keys above changed nothing; buttons and keys change the picture.
    struct Step {
        int clickX;  // 0: the key instead
        const char* key;
        int b, G, X;
    };
    const Step steps[] = {
        {209, nullptr, 200, 120, 82}, {184, nullptr, 200, 120, 80}, {290, nullptr, 198, 120, 80},
        {0, "l", 198, 120, 78},       {0, "g", 198, 122, 78},       {0, "k", 198, 121, 78},
        {385, nullptr, 200, 120, 80},
    };
    for (const Step& step : steps) {
        if (step.clickX)
            session.Xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(step.clickX) +
                            " 465 click 1");
        else
            session.Xdotool("key " + std::string(step.key));
        const RgbPicture frame = LaterFrame(step.b, step.G, step.X);
        EXPECT_EQ(Differences(session.WaitForPicture(window, frame, 5000), frame), 0)
            << "after " << (step.clickX ? "a click at " + std::to_string(step.clickX) : std::string(step.key));
    }

    // "m" records the start values into the series file of the Documents
    // folder (where Wine puts it: inside the prefix, or the home folder);
    // the second record replaces the file written by the first.
    session.Xdotool("key m");
    SleepMs(300);
    session.Xdotool("key l");
    session.Xdotool("key m");
    const std::string expectedSeries = "\xEF\xBB\xBFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n"
                                       "1;300;200;120;80;0,667;0,667\r\n"
                                       "2;302;200;120;79;0,658;0,662\r\n";
    const std::string found = SeriesFileOf(prefix, session);
    ASSERT_FALSE(found.empty()) << "no series file after m";
    for (int attempt = 0; attempt < 100 && ReadFile(found) != expectedSeries; ++attempt) SleepMs(100);
    std::printf("the series file under Wine: %s\n", found.c_str());
    EXPECT_EQ(ReadFile(found), expectedSeries);

    // "m" showed the panel beside the picture: its rows and the law its
    // diagram's line states, as on Linux.
    const RgbPicture withPanel = PictureBesidePanel(
        LaterFrame(200, 120, 78), PanelOf({{300, 200, 120, 80}, {302, 200, 120, 79}},
                                          "Messwert 2 \xC3\xBC" "bernommen: g = 302 cm, b = 200 cm, G = 120 cm, B = 79 cm"));
    EXPECT_EQ(Differences(session.WaitForPicture(window, withPanel, 5000), withPanel), 0) << "the panel beside the picture";
    // "p" saves the picture beside the series, each pixel a block of 2 x 2.
    session.Xdotool("key p");
    std::string picture;
    for (int attempt = 0; attempt < 100 && picture.empty(); ++attempt) {
        SleepMs(100);
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(found).parent_path()))
            if (entry.path().filename().string().rfind("spektrolin-bild-", 0) == 0) picture = entry.path().string();
    }
    ASSERT_FALSE(picture.empty()) << "no picture beside the series after p";
    // A file is named before it is written: read it once it is whole.
    int pictureWidth = 0, pictureHeight = 0, channels = 0;
    unsigned char* pixels = nullptr;
    for (int attempt = 0; attempt < 300 && !pixels; ++attempt) {
        const std::string bytes = ReadFile(picture);
        pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<int>(bytes.size()), &pictureWidth, &pictureHeight, &channels, 3);
        if (!pixels) SleepMs(100);
    }
    ASSERT_NE(pixels, nullptr) << picture;
    LaterFrame(200, 120, 78);
    const int wrong = BlockDifferences(pixels, pictureWidth, pictureHeight, ShownPaper(), 2);
    stbi_image_free(pixels);
    EXPECT_EQ(wrong, 0) << picture << " (-1: not 1360 x 800)";

    // F2 types who measured (Win32's typed characters, an umlaut too), and
    // Ctrl+S saves the series under that name beside the kept one.
    session.Xdotool("key F2");
    session.Xdotool("type --delay 60 J");
    session.Xdotool("key odiaeresis");
    session.Xdotool("type --delay 60 rg");
    session.Xdotool("key Return ctrl+s");
    std::string named;
    for (int attempt = 0; attempt < 100 && named.empty(); ++attempt) {
        SleepMs(100);
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(found).parent_path()))
            if (entry.path().filename().string().starts_with("messreihe-")) named = entry.path().filename().string();
    }
    EXPECT_TRUE(named.ends_with("-J\xC3\xB6rg.csv")) << "saved as: " << named;

    session.RequestClose(window);
    const std::optional<int> status = session.WaitForExit(pid, 10000);
    ASSERT_TRUE(status.has_value()) << "the close request did not end it";
    EXPECT_EQ(*status, 0);

    const pid_t stop = session.StartCommand({"wineserver", "-k"}, environment);
    session.WaitForExit(stop, 20000);
}

TEST(WineProgram, IsDpiAwareOpensTwiceAsLargeAndF11FillsA1920By1080Desktop)
{
    const char* exe = std::getenv("SPEKTROLIN_WINDOWS_EXE");
    if (!exe) GTEST_SKIP() << "SPEKTROLIN_WINDOWS_EXE is not set";
    const std::string program = std::filesystem::absolute(exe).string();

    // The manifest that keeps Windows from stretching the window is in the file.
    const std::string bytes = ReadFile(program);
    EXPECT_NE(bytes.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                         "PerMonitorV2, PerMonitor</dpiAwareness>"),
              std::string::npos);
    EXPECT_NE(bytes.find("true/pm</dpiAware>"), std::string::npos);

    // On a 1920 x 1080 desktop the picture is 2x: a 1280 x 960 drawing area,
    // each page pixel a 2 x 2 block.
    WinePrefix prefix;
    X11Session session(1920, 1080);
    ASSERT_TRUE(session.ok());
    const pid_t boot = session.StartCommand({"wineboot", "-i"}, prefix.environment);
    ASSERT_TRUE(session.WaitForExit(boot, 120000).has_value()) << "wineboot did not finish";
    const pid_t pid = session.StartCommand({"wine", program}, prefix.environment);
    const unsigned long window = session.FindWindow("spektrolin", 30000);
    ASSERT_NE(window, 0ul);
    int x, y, width, height;
    session.WindowPosition(window, x, y, width, height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 960);
    const RgbPicture expected = Enlarged(FirstFrame(), 2, 1280, 960, 0, 0);
    const RgbPicture shown = session.WaitForScreenPicture(x, y, expected, 10000);
    EXPECT_EQ(Differences(shown, expected), 0) << "the first frame at 2x, read from the screen";

    // F11: the whole desktop, the picture 1440 x 1080 (2.25) by the scaling rule.
    session.Xdotool("windowfocus --sync " + std::to_string(window));
    session.Xdotool("key F11");
    const SharpReference full = SharpReferenceOf(LaterFrame(200, 120, 80), 1440, 1080, 1920, 1080, 240, 0);
    int breaches = -1;
    for (int attempt = 0; attempt < 100 && breaches != 0; ++attempt) {
        SleepMs(100);
        breaches = RuleBreaches(session.ScreenPicture(0, 0, 1920, 1080), full);
    }
    EXPECT_EQ(breaches, 0) << "F11 on a 1920 x 1080 desktop, read from the screen";

    session.RequestClose(window);
    const std::optional<int> status = session.WaitForExit(pid, 10000);
    ASSERT_TRUE(status.has_value()) << "the close request did not end it";
    EXPECT_EQ(*status, 0);
    const pid_t stop = session.StartCommand({"wineserver", "-k"}, prefix.environment);
    session.WaitForExit(stop, 20000);
}

// A lesson's settings as options of the Windows program: the lesson's first
// frame; a value it cannot take is said in a message box, and the program
// ends with status 2 once that is closed.
TEST(WineProgram, TakesTheLessonSettingsAndSaysWhatItCannotTake)
{
    const char* exe = std::getenv("SPEKTROLIN_WINDOWS_EXE");
    if (!exe) GTEST_SKIP() << "SPEKTROLIN_WINDOWS_EXE is not set";
    const std::string program = std::filesystem::absolute(exe).string();
    WinePrefix prefix;
    X11Session session;
    ASSERT_TRUE(session.ok());
    const pid_t boot = session.StartCommand({"wineboot", "-i"}, prefix.environment);
    ASSERT_TRUE(session.WaitForExit(boot, 120000).has_value()) << "wineboot did not finish";

    pid_t pid = session.StartCommand({"wine", program, "--g", "250", "--b=150", "--G", "100"}, prefix.environment);
    unsigned long window = session.FindWindow("spektrolin", 30000);
    ASSERT_NE(window, 0ul);
    lesson = {};
    lesson.g = 250, lesson.b = 150, lesson.G = 100;
    const RgbPicture first = FirstFrame();
    lesson = {};
    EXPECT_EQ(Differences(session.WaitForPicture(window, first, 10000), first), 0) << "the lesson's first frame";
    session.RequestClose(window);
    ASSERT_EQ(session.WaitForExit(pid, 10000), std::optional<int>(0));

    // The aperture lesson's settings: a triangular hole of 10 cm, three holes.
    pid = session.StartCommand({"wine", program, "--blende", "10", "--form=dreieck", "--loecher", "3"},
                               prefix.environment);
    window = session.FindWindow("spektrolin", 30000);
    ASSERT_NE(window, 0ul);
    lesson = {};
    lesson.aperture = {10, HoleShape::triangle, 3, 0};
    const RgbPicture blurred = FirstFrame();
    lesson = {};
    EXPECT_EQ(Differences(session.WaitForPicture(window, blurred, 10000), blurred), 0) << "the aperture's first frame";
    session.RequestClose(window);
    ASSERT_EQ(session.WaitForExit(pid, 10000), std::optional<int>(0));

    // An English Windows gives the English picture; --sprache (or --lang)
    // overrides the interface language.
    language = Language::english;
    const RgbPicture english = FirstFrame();
    language = Language::german;
    const RgbPicture german = FirstFrame();
    struct Case {
        const char* locale;
        const char* option;
        bool english;
    };
    for (const Case& c : {Case{"LANG=en_GB.UTF-8", "", true}, Case{"LANG=en_GB.UTF-8", "--lang=de", false},
                          Case{"LANG=de_DE.UTF-8", "--sprache=en", true}}) {
        std::vector<std::string> environment = prefix.environment;
        environment.back() = c.locale;
        std::vector<std::string> command = {"wine", program};
        if (*c.option) command.push_back(c.option);
        const RgbPicture& wanted = c.english ? english : german;
        const std::string locale = c.locale, option = c.option;
        pid = session.StartCommand(command, environment);
        window = session.FindWindow("spektrolin", 30000);
        ASSERT_NE(window, 0ul);
        EXPECT_EQ(Differences(session.WaitForPicture(window, wanted, 10000), wanted), 0) << locale << " " << option;
        session.RequestClose(window);
        ASSERT_EQ(session.WaitForExit(pid, 10000), std::optional<int>(0));
    }

    // A hidden B predicted with typed digits; Backspace corrects, Enter checks.
    pid = session.StartCommand({"wine", program, "--verdeckt", "B"}, prefix.environment);
    window = session.FindWindow("spektrolin", 30000);
    ASSERT_NE(window, 0ul);
    session.Xdotool("windowfocus --sync " + std::to_string(window));
    for (const char* key : {"9", "BackSpace", "8", "5", "Return"}) {
        session.Xdotool("key " + std::string(key));
        SleepMs(100);
    }
    const std::string predicted = "\xEF\xBB\xBFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g;B vorhergesagt;"
                                  "Abweichung\r\n1;300;200;120;80;0,667;0,667;85;5\r\n";
    const std::string file = SeriesFileOf(prefix, session);
    ASSERT_FALSE(file.empty()) << "no series file after the check";
    for (int attempt = 0; attempt < 100 && ReadFile(file) != predicted; ++attempt) SleepMs(100);
    EXPECT_EQ(ReadFile(file), predicted);

    // Keys held down (XTest's key down, 1.5 s of repeats, key up) on four
    // rows: Delete only asks, Backspace takes the typed digit alone, "m"
    // records once. Windows marks the repeats in bit 30 of lParam.
    const auto rowsInFile = [&](std::size_t wanted) {
        const auto count = [&] {
            const std::string text = ReadFile(file);
            return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) - 1;
        };
        for (int attempt = 0; attempt < 100 && count() != wanted; ++attempt) SleepMs(100);
        return count();
    };
    for (const char* key : {"l", "m", "l", "m", "l", "m"}) {
        session.Xdotool("key " + std::string(key));
        SleepMs(150);
    }
    ASSERT_EQ(rowsInFile(4), 4u);
    const auto hold = [&](const std::string& key) {
        EXPECT_EQ(session.HoldKey(key, 1500), 0);
        SleepMs(700);
    };
    hold("Delete");
    EXPECT_EQ(rowsInFile(4), 4u) << "the repeats of Delete answered its question";
    session.Xdotool("key x");
    session.Xdotool("key 8");
    hold("BackSpace");
    EXPECT_EQ(rowsInFile(4), 4u) << "Backspace went on past the typed digit";
    session.Xdotool("key l");
    hold("m");
    EXPECT_EQ(rowsInFile(5), 5u) << "a held m records once";
    session.RequestClose(window);
    ASSERT_EQ(session.WaitForExit(pid, 10000), std::optional<int>(0));

    // The lens lesson: its first frame, a row at the sharp distance with the
    // lens's columns, then with f hidden a prediction of f checked.
    std::filesystem::remove(file);
    pid = session.StartCommand({"wine", program, "--linse", "50", "--g", "150", "--b", "75", "--G", "50"},
                               prefix.environment);
    window = session.FindWindow("spektrolin", 30000);
    ASSERT_NE(window, 0ul);
    lesson = {};
    lesson.g = 150, lesson.b = 75, lesson.G = 50;
    lesson.aperture = {lensDiameter, HoleShape::circle, 1, 50};
    const RgbPicture lens = FirstFrame();
    lesson = {};
    EXPECT_EQ(Differences(session.WaitForPicture(window, lens, 10000), lens), 0) << "the lens's first frame";
    session.Xdotool("windowfocus --sync " + std::to_string(window));
    session.Xdotool("key m");
    const std::string sharpRow = "1;150;75;50;25;0,500;0,500;10;Kreis;1;0,0;0,000;711;50;ja;0,667;1,333;50,0\r\n";
    for (int attempt = 0; attempt < 100 && ReadFile(file).find(sharpRow) == std::string::npos; ++attempt) SleepMs(100);
    EXPECT_NE(ReadFile(file).find(sharpRow), std::string::npos) << ReadFile(file);
    session.RequestClose(window);
    ASSERT_EQ(session.WaitForExit(pid, 10000), std::optional<int>(0));
    pid = session.StartCommand({"wine", program, "--linse", "60", "--verdeckt", "f", "--g", "200", "--b", "100", "--G", "50"},
                               prefix.environment);
    window = session.FindWindow("spektrolin", 30000);
    ASSERT_NE(window, 0ul);
    SleepMs(500);
    session.Xdotool("windowfocus --sync " + std::to_string(window));
    for (const char* key : {"6", "2", "Return"}) {
        session.Xdotool("key " + std::string(key));
        SleepMs(100);
    }
    const std::string checkedRow = ";60;nein;0,500;1,000;66,7;62;2\r\n";
    for (int attempt = 0; attempt < 100 && ReadFile(file).find(checkedRow) == std::string::npos; ++attempt) SleepMs(100);
    EXPECT_NE(ReadFile(file).find(checkedRow), std::string::npos) << ReadFile(file);
    EXPECT_NE(ReadFile(file).find(";f vorhergesagt;Abweichung\r\n"), std::string::npos);
    session.RequestClose(window);
    ASSERT_EQ(session.WaitForExit(pid, 10000), std::optional<int>(0));

    // At the wall's 125 cm limit the tree's button says why after the
    // window's title; the next change takes it away. A Shift click on the
    // camera's shorter button takes a fine step of 1 cm.
    pid = session.StartCommand({"wine", program, "--g", "192"}, prefix.environment);
    window = session.FindWindow("spektrolin", 30000);
    ASSERT_NE(window, 0ul);
    lesson = {};
    lesson.g = 192;
    const RgbPicture atLimit = FirstFrame();
    lesson = {};
    EXPECT_EQ(Differences(session.WaitForPicture(window, atLimit, 10000), atLimit), 0) << "g 192, B 125";
    const auto click = [&](int x, const std::string& before) {
        session.Xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " 465 " + before +
                        "click 1" + (before.empty() ? "" : " keyup shift"));
    };
    click(209, "");
    EXPECT_NE(session.FindWindow("spektrolin .* Das Bild w.*re gr.*er als die R.*ckwand: den Baum kleiner machen oder "
                                 "die Kamera k.*rzer.", 10000), 0ul) << "the stop's note after the title";
    click(290, "");
    EXPECT_NE(session.FindWindow("spektrolin", 10000), 0ul) << "the note goes with the next change";
    const RgbPicture shorter = LaterFrame(198, 120, 188);
    EXPECT_EQ(Differences(session.WaitForPicture(window, shorter, 10000), shorter), 0) << "b 198";
    click(290, "keydown shift ");
    const RgbPicture fine = LaterFrame(197, 120, 188);
    EXPECT_EQ(Differences(session.WaitForPicture(window, fine, 10000), fine), 0) << "Shift: b 197";
    session.RequestClose(window);
    ASSERT_EQ(session.WaitForExit(pid, 10000), std::optional<int>(0));

    pid = session.StartCommand({"wine", program, "--g", "999"}, prefix.environment);
    window = session.FindWindow("spektrolin", 30000);
    ASSERT_NE(window, 0ul) << "no message box";
    session.Xdotool("windowfocus --sync " + std::to_string(window));
    session.Xdotool("key Return");
    EXPECT_EQ(session.WaitForExit(pid, 10000), std::optional<int>(2));

    const pid_t stop = session.StartCommand({"wineserver", "-k"}, prefix.environment);
    session.WaitForExit(stop, 20000);
}
