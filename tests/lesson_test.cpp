// A lesson's settings: which values are taken, what the notes say, and what
// the settings do to the start values, the labels and the words said aloud.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "screen/spoken.h"
#include "loop/interaction.h"
#include "model/lesson.h"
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
    };
    // A refused value leaves every setting as it was, its own above all.
    const auto sameSettings = [](const LessonSettings& a, const LessonSettings& b) {
        return a.g == b.g && a.b == b.b && a.G == b.G && a.hidden == b.hidden && a.language == b.language &&
               a.aperture == b.aperture;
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

// The printed heading's settings are those the program took: a hidden start
// value as "?" (G = 90 with G hidden gave G away on paper), a refused value
// and a platform's own parameter not at all.
TEST(Lesson, TheSettingsTextNamesWhatWasTakenAndHidesWhatIsHidden)
{
    const struct {
        std::vector<std::pair<std::string, std::string>> options;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{{"G", "90"}, {"verdeckt", "G"}}, "G = ?, verdeckt = G"},
        {{{"g", "250"}, {"verdeckt", "B,b"}}, "g = 250 cm, verdeckt = b, B"},
        {{{"g", "999"}, {"b", "150"}}, "b = 150 cm"},
        {{{"toleranz", "10"}, {"blende", "10"}, {"form", "dreieck"}, {"loecher", "3"}, {"linse", "100"}},
         "toleranz = 10 %, blende = 10 cm, form = dreieck, loecher = 3, linse = 100 cm"},
        {{{"sprache", "en"}}, ""},
    };
    for (const auto& c : cases) {
        LessonSettings settings;
        for (const auto& [name, value] : c.options)
            if (IsLessonSetting(name)) ReadLessonSetting(name, value, settings);
        EXPECT_EQ(LessonSettingsText(settings), c.text);
    }
    EXPECT_FALSE(IsLessonSetting("cmi_launch")) << "a platform's own parameter is no setting";
}
