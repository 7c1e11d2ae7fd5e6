// A lesson's settings: which values are taken, what the notes say, and what
// the settings do to the start values, the labels and the words said aloud.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "screen/spoken.h"
#include "loop/interaction.h"
#include "model/lesson.h"
#include "model/page_texts.h"
#include "model/prediction.h"
#include "loop/startup.h"
#include "model/state.h"
#include "screen/screen_state.h"

TEST(Lesson, SettingsAreTakenWithinTheRangesTheButtonsReach)
{
    struct Case {
        const char* name;
        const char* value;
        bool taken;
    };
    const Case cases[] = {
        {"g", "250", true},      {"g", "50", true},    {"g", "370", true},     {"g", "49", false},
        {"g", "371", false},     {"g", "", false},     {"g", "25o", false},    {"g", "250 ", false},
        {"g", "-300", false},    {"g", "1e2", false},  {"g", "99999999999", false},
        {"b", "60", true},       {"b", "258", true},   {"b", "59", false},     {"b", "260", false},
        {"G", "30", true},       {"G", "160", true},   {"G", "29", false},     {"G", "161", false},
        {"verdeckt", "B", true}, {"verdeckt", "g,B", true}, {"verdeckt", "g, b, G, B", true},
        {"verdeckt", "", false}, {"verdeckt", "x", false},  {"verdeckt", "B,B", false}, {"verdeckt", "b,", false},
        {"sprache", "en", true}, {"sprache", "de", true}, {"lang", "EN", true}, {"sprache", "fr", false},
        {"sprache", "", false},  {"groesse", "1", false},
        {"aufdecken", "nein", true}, {"aufdecken", "ja", true}, {"aufdecken", "Nein", false}, {"aufdecken", "", false},
        {"gesetz", "verdeckt", true}, {"gesetz", "sichtbar", true}, {"gesetz", "aus", false},
        // Out of sight: the hex digits of "g=250", "g=250&linse=60", "G=90"; refused whole for
        // an odd or foreign digit, a value out of range, another setting or itself within.
        {"werte", "673d323530", true}, {"werte", "673d323530266c696e73653d3630", true}, {"werte", "473D3930", true},
        {"werte", "", false}, {"werte", "673d32353", false}, {"werte", "673d3235zz", false},
        {"werte", "673d393939", false}, {"werte", "-73d323530", false},
        {"werte", "76657264656b743d42", false}, {"werte", "77657274653d36373364", false},
        {"werte", "673d323530266c696e73653d3630266c696e73653d3939", false},
    };
    // A refused value leaves every setting as it was, its own above all.
    const auto sameSettings = [](const LessonSettings& a, const LessonSettings& b) {
        return a.g == b.g && a.b == b.b && a.G == b.G && a.hidden == b.hidden && a.language == b.language &&
               a.aperture == b.aperture && a.revealLocked == b.revealLocked && a.lawHidden == b.lawHidden;
    };
    for (const Case& c : cases) {
        LessonSettings settings;
        settings.g = 111, settings.b = 222, settings.G = 33, settings.hidden[valueObjectSize] = true;
        settings.language = Language::english;
        const LessonSettings before = settings;
        EXPECT_EQ(ReadLessonSetting(c.name, c.value, settings), c.taken) << c.name << "=" << c.value;
        if (!c.taken) {
            EXPECT_TRUE(sameSettings(settings, before)) << c.name << "=" << c.value << " changed a setting";
        }
    }
    LessonSettings hiddenLens;
    ASSERT_TRUE(ReadLessonSetting("werte", "673d323530266c696e73653d3630", hiddenLens));
    EXPECT_EQ(hiddenLens.g, 250);
    EXPECT_EQ(hiddenLens.aperture.focalLength, 60);
    EXPECT_EQ(hiddenLens.aperture.diameter, 10) << "a lens has a hole";
    LessonSettings settings;
    ASSERT_TRUE(ReadLessonSetting("verdeckt", "g,B", settings));
    EXPECT_TRUE(settings.hidden[valueG] && settings.hidden[valueImageSize]);
    EXPECT_FALSE(settings.hidden[valueb] || settings.hidden[valueObjectSize]);
}

TEST(Lesson, OptionsComeAsNameAndValueOrWithAnEqualsSign)
{
    const char* argv[] = {"spektrolin", "--g", "250", "--b=150", "--G", "999", "--verdeckt", "B", "--help", "x",
                          "--g"};
    LessonSettings settings;
    std::vector<LessonProblem> problems;
    std::vector<std::string> others;
    ReadLessonOptions(11, argv, 1, settings, problems, others);
    EXPECT_EQ(settings.g, 250);
    EXPECT_EQ(settings.b, 150);
    EXPECT_EQ(settings.G, 120) << "999 is refused; the default stays";
    EXPECT_TRUE(settings.hidden[valueImageSize]);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(LessonProblemNote(problems[0], Language::german),
              "Die Einstellung G=999 gilt nicht: G ist eine ganze Zahl von 30 bis 160 (cm). Es gilt G = 120 cm.");
    EXPECT_EQ(problems[1].name, "g") << "a setting without a value";
    EXPECT_EQ(others, (std::vector<std::string>{"--help", "x"}));
}

// The first frame, "Startwerte" and the words said follow the lesson; the
// key a reveals what it hides.
TEST(Lesson, StartValuesAndHiddenValuesShowInTheFrameAndTheWords)
{
    AllocateScreen();
    lesson = {};
    lesson.g = 250, lesson.b = 150, lesson.G = 100;
    lesson.hidden[valueImageSize] = true;
    ShowFirstFrame();
    EXPECT_EQ(objectDistance, 250);
    EXPECT_EQ(imageDistance, 150);
    EXPECT_EQ(objectSize, 100);
    EXPECT_EQ(spokenStatus, "Gegenstandsweite g = 250 cm, Bildweite b = 150 cm, Gegenstandsgr\xC3\xB6\xC3\x9F" "e G = 100 cm");
    objectX = 40;
    imageDistance = 100;
    ApplyClick(385);  // Startwerte
    EXPECT_EQ(objectX, 130);
    EXPECT_EQ(imageDistance, 150);
    InteractionLocals locals;
    ApplyKey("a", locals);
    RecomposeFrame();
    EXPECT_FALSE(AnyValueHidden());
    EXPECT_NE(spokenStatus.find("Bildgr\xC3\xB6\xC3\x9F" "e B = 60 cm"), std::string::npos) << spokenStatus;
    ApplyKey("a", locals);  // the same switch hides them again
    RecomposeFrame();
    EXPECT_TRUE(AnyValueHidden());
    EXPECT_EQ(spokenStatus.find("B = 60"), std::string::npos) << spokenStatus;
    lesson = {};
    valuesRevealed = false;
}

// The printed heading's settings are those the program took, in words: a
// hidden start value as "?" (G = 90 with G hidden gave G away on paper),
// the usual one too (left out, it would say that it is the usual one), a
// refused value and a platform's own parameter not at all.
TEST(Lesson, TheSettingsTextNamesInWordsWhatWasTakenAndHidesWhatIsHidden)
{
    const struct {
        std::vector<std::pair<std::string, std::string>> options;
        Language in;
        const char* text;
    } cases[] = {
        {{}, Language::german, ""},
        {{{"verdeckt", "B"}}, Language::german, "B verdeckt, Vorhersage ± 5 %"},
        {{{"verdeckt", "G"}}, Language::german, "G = ? zu Beginn, G verdeckt, Vorhersage ± 5 %"},
        {{{"G", "90"}, {"verdeckt", "G"}}, Language::german, "G = ? zu Beginn, G verdeckt, Vorhersage ± 5 %"},
        {{{"g", "250"}, {"verdeckt", "B,b"}, {"toleranz", "10"}}, Language::german,
         "g = 250 cm und b = ? zu Beginn, b und B verdeckt, Vorhersage ± 10 %"},
        {{{"g", "250"}, {"verdeckt", "B,b"}}, Language::english, "u = 250 cm and v = ? at the start, v and h' hidden, prediction ± 5 %"},
        {{{"g", "999"}, {"b", "150"}}, Language::german, "b = 150 cm zu Beginn"},
        {{{"blende", "10"}, {"form", "dreieck"}, {"loecher", "3"}, {"linse", "100"}, {"abdeckung", "oben"}},
         Language::german, "Loch D = 10 cm, Lochform Dreieck, 3 Löcher, Linse f = 100 cm, Linse oben abgedeckt"},
        {{{"linse", "50"}, {"verdeckt", "f"}, {"konstruktion", "1"}}, Language::english,
         "f hidden, prediction ± 5 %, hole D = 10 cm, lens f = ?, construction shown"},
        {{{"sprache", "en"}, {"aufgabe", "Miss B."}}, Language::english, ""},
        {{{"aufdecken", "nein"}, {"gesetz", "verdeckt"}}, Language::german, "Aufdecken gesperrt, Gesetz verdeckt"},
    };
    for (const auto& c : cases) {
        LessonSettings settings;
        for (const auto& [name, value] : c.options)
            if (IsLessonSetting(name)) ReadLessonSetting(name, value, settings);
        EXPECT_EQ(LessonSettingsText(settings, c.in), c.text);
    }
    EXPECT_FALSE(IsLessonSetting("cmi_launch")) << "a platform's own parameter is no setting";
}

// The worksheet's task: any printable text up to 400 bytes, else the usual
// task with a note; a refused one is not said back, it may be no text.
TEST(Lesson, TheTaskIsPrintableTextOrTheUsualOne)
{
    const std::string longest(taskLimit, 'x');
    const struct {
        std::string value;
        bool taken;
    } cases[] = {
        {"Miss B für drei Werte von g. Was fällt dir auf?", true},
        {longest, true},
        {longest + "x", false},
        {"", false},
        {"Zeile\nzwei", false},
        {"\xC3\x28", false},          // no UTF-8
        {"\xC0\xAF", false},          // an overlong "/"
        {"\xED\xA0\x80", false},     // a surrogate
        {"Größe \xE2\x80\x93 Bild", true},
    };
    for (const auto& c : cases) {
        LessonSettings settings;
        EXPECT_EQ(ReadLessonSetting("aufgabe", c.value, settings), c.taken) << c.value;
        EXPECT_EQ(LessonTask(settings, Language::german),
                  c.taken ? c.value : "Verändere g, G und b nacheinander und beobachte B. Finde den gesetzmäßigen Zusammenhang!");
    }
    const char* const argv[] = {"spektrolin", "--aufgabe", "\x01"};
    LessonSettings settings;
    std::vector<LessonProblem> problems;
    std::vector<std::string> others;
    ReadLessonOptions(3, argv, 1, settings, problems, others);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(LessonProblemNote(problems[0], Language::german),
              "Die Einstellung aufgabe=… gilt nicht: aufgabe ist Text ohne Steuerzeichen, bis 400 Byte. Es gilt die übliche Aufgabe.");
}

// Start values each within its range can still be out of the buttons' reach
// together: the image is at most half the camera's height (125 cm), else
// all three are refused and the usual ones hold.
TEST(Lesson, StartValuesOutOfTheButtonsReachTogetherAreRefused)
{
    const struct {
        const char *g, *b, *G;
        bool taken;
    } cases[] = {
        {"100", "250", "120", false},  // B = 300 cm: through the camera's lid
        {"50", "60", "104", true},     // B = 124.8, shown as 125: the most the buttons show
        {"50", "60", "105", false},    // B = 126
        {"370", "258", "160", true},
        {"300", "200", "120", true},
    };
    for (const auto& c : cases) {
        const char* argv[] = {"spektrolin", "--g", c.g, "--b", c.b, "--G", c.G};
        LessonSettings settings;
        std::vector<LessonProblem> problems;
        std::vector<std::string> others;
        ReadLessonOptions(7, argv, 1, settings, problems, others);
        EXPECT_EQ(problems.empty(), c.taken) << c.g << " " << c.b << " " << c.G;
        if (!c.taken) {
            EXPECT_EQ(settings.g, 300);
            EXPECT_EQ(settings.b, 200);
            EXPECT_EQ(settings.G, 120);
        }
    }
    const char* argv[] = {"spektrolin", "--g=100", "--b=250"};
    LessonSettings settings;
    std::vector<LessonProblem> problems;
    std::vector<std::string> others;
    ReadLessonOptions(3, argv, 1, settings, problems, others);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(LessonProblemNote(problems[0], Language::german),
              "Die Startwerte g = 100 cm, b = 250 cm, G = 120 cm gelten nicht: Das Bild w\xC3\xA4re 300 cm gro\xC3\x9F, "
              "mehr als die halbe Kamera (125 cm), was die Knöpfe nie erreichen. Es gilt g = 300 cm, b = 200 cm, "
              "G = 120 cm.");
}

// aufdecken=nein: the key a reveals nothing, and a check still shows its
// state's value. gesetz=verdeckt: the panel's law waits for z, and a new
// lesson hides it again.
TEST(Lesson, TheTeacherCanLockTheRevealAndHideTheLaw)
{
    AllocateScreen();
    lesson = {};
    lesson.hidden[valueImageSize] = true;
    lesson.revealLocked = true;
    lesson.lawHidden = true;
    ShowFirstFrame();
    InteractionLocals locals;
    ApplyKey("a", locals);
    RecomposeFrame();
    EXPECT_TRUE(AnyValueHidden()) << "a locked reveal";
    EXPECT_FALSE(RevealOffered());
    EXPECT_FALSE(lawShown);
    ApplyKey("z", locals);
    EXPECT_TRUE(lawShown);
    ApplyKey("z", locals);
    EXPECT_FALSE(lawShown) << "z hides it again";
    lesson.lawHidden = false;
    lawShown = true;
    ApplyKey("z", locals);
    EXPECT_TRUE(lawShown) << "without the setting z does nothing";
    lesson = {};
    valuesRevealed = false;
}
