// The picture's two languages: the German table gives the long-known texts
// (the golden and pixel tests elsewhere hold them), the English one fits the
// same places; the language is chosen by option.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "frames.h"
#include "pages_fixture.h"
#include "screen/cp437.h"
#include "screen/input.h"
#include "pictures/info_panel.h"
#include "model/lesson.h"
#include "pictures/panel.h"
#include "pictures/side_text.h"
#include "screen/spoken.h"
#include "loop/startup.h"
#include "model/state.h"
#include "model/page_texts.h"
#include "model/texts.h"

namespace {
class Languages : public PagesTest {
protected:
    void TearDown() override { language = Language::german; }
};

const char* NameOf(Language of)
{
    return of == Language::english ? "English" : "German";
}
}  // namespace

TEST(Language, ChosenByItsNameAsAnOption)
{
    struct Case {
        const char* name;
        bool taken;
        Language chosen;
    };
    for (const Case& c : {Case{"de", true, Language::german}, Case{"en", true, Language::english},
                          Case{"EN", true, Language::english}, Case{"English", true, Language::english},
                          Case{"deutsch", true, Language::german}, Case{"fr", false, Language::german},
                          Case{"", false, Language::german}, Case{"en_GB", false, Language::german}}) {
        Language chosen = Language::german;
        EXPECT_EQ(ReadLanguage(c.name, chosen), c.taken) << c.name;
        EXPECT_EQ(chosen, c.chosen) << c.name;
    }
    struct Options {
        std::vector<const char*> argv;
        Language chosen;
        std::size_t problems;
    };
    for (const Options& o : {Options{{"spektrolin"}, Language::german, 0}, Options{{"spektrolin", "--sprache", "en"}, Language::english, 0},
                             Options{{"spektrolin", "--lang=en"}, Language::english, 0},
                             Options{{"spektrolin", "--sprache", "en", "--lang", "de"}, Language::german, 0},
                             Options{{"spektrolin", "--sprache", "fr"}, Language::german, 1}}) {
        LessonSettings settings;
        std::vector<LessonProblem> problems;
        std::vector<std::string> others;
        ReadLessonOptions(static_cast<int>(o.argv.size()), o.argv.data(), 1, settings, problems, others);
        EXPECT_EQ(settings.language, o.chosen) << o.argv.size();
        EXPECT_EQ(problems.size(), o.problems) << o.argv.size();
        EXPECT_TRUE(others.empty());
    }
    // The user's language as the system names it: English only for "en...".
    for (const auto& [locale, english] : {std::pair{"en_GB.UTF-8", true}, std::pair{"en-US", true}, std::pair{"en", true},
                                          std::pair{"de_DE.UTF-8", false}, std::pair{"C.UTF-8", false},
                                          std::pair{"", false}, std::pair{"fr_FR", false}, std::pair{"EN", false}})
        EXPECT_EQ(LanguageOfLocale(locale) == Language::english, english) << locale;
    EXPECT_EQ(LessonProblemNote({"sprache", "fr"}, Language::german),
              "Die Einstellung sprache=fr gilt nicht: sprache ist de oder en. Es gilt Deutsch.");
    EXPECT_EQ(LessonProblemNote({"g", "999"}, Language::english),
              "The setting g=999 does not hold: g is a whole number from 50 to 370 (cm). g = 300 cm holds instead.");
}

// Captions inside their buttons, the group labels over their buttons, the
// help panel's lines inside its yellow, the distance labels as long as the
// German ones (their place rule centres them by that length).
TEST_F(Languages, EveryTextFitsItsPlace)
{
    for (const Language each : {Language::german, Language::english}) {
        language = each;
        const Texts& texts = CurrentTexts();
        DrawBackdrop();
        for (const auto& [button, caption] : {std::pair{resetButton, texts.resetCaption},
                                              std::pair{endButton, texts.endCaption}}) {
            EXPECT_LE(8 * static_cast<int>(caption.size()) + 4, buttonLayout[button].width) << NameOf(each) << " " << caption;
        }
        const auto over = [&](std::string_view label, int centre, Button first, Button last) {
            const int left = centre - 4 * static_cast<int>(label.size());
            EXPECT_GE(left, buttonLayout[first].x - 3) << NameOf(each) << " " << label;
            EXPECT_LE(left + 8 * static_cast<int>(label.size()), buttonLayout[last].x + buttonLayout[last].width + 3)
                << NameOf(each) << " " << label;
        };
        over(texts.objectGroup, 218, objectLeft, objectLarger);
        over(texts.cameraGroup, 302, cameraShorter, cameraLonger);

        // The pinhole's help and the lens's, each with the credits.
        std::vector<HelpLine> lines(texts.helpLines.begin(), texts.helpLines.end());
        lines.insert(lines.end(), texts.lensHelpLines.begin(), texts.lensHelpLines.end());
        const std::array<std::string, 2> credits = CreditLines(each);
        lines.push_back({19, 16, credits[0]});
        lines.push_back({20, 16, credits[1]});
        for (const HelpLine& line : lines) {
            // The panel's yellow spans x 101 to 479 and y 101 to 339.
            EXPECT_GE((line.column - 1) * 8, 101) << line.text;
            EXPECT_LE((line.column - 1) * 8 + 8 * static_cast<int>(line.text.size()), 479) << NameOf(each) << " " << line.text;
            EXPECT_GE((line.row - 1) * 16, 101);
            EXPECT_LE(line.row * 16, 339);
        }
        // The series panel's lines, from column 2 of its 40: at most 39 characters.
        const SeriesTexts& series = texts.series;
        for (const std::string& line : {Filled(series.title, {"50", "50"}), Filled(series.moreAbove, {"38"}),
                                        std::string(series.empty), std::string(series.keys)}) {
            std::vector<std::uint8_t> cells;
            AppendCp437FromUtf8(line, cells);
            EXPECT_LE(cells.size(), 39u) << NameOf(each) << " " << line;
        }
        // Every note of the series fits the panels' note whole, with the
        // longest name aside and the widest values said.
        const std::string widest = "g = 370 cm, b = 258 cm, G = 160 cm, B = 826 cm, D = 20 cm, f = 150 cm";
        for (const std::string& note :
             {Filled(series.recorded, {"50", widest}), Filled(series.sameAsLast, {"50"}), Filled(series.full, {"50"}),
              Filled(series.removedLast, {"49"}), std::string(series.cleared), std::string(series.copied),
              std::string(series.askClear), std::string(series.cannotKeep), std::string(series.unreadable),
              std::string(series.cannotOpen), Filled(series.putAside, {"spektrolin-messreihe.csv.999.bak"}),
              std::string(series.askNewLesson), std::string(series.newLesson), std::string(series.nameHint),
              std::string(series.nameKeys), Filled(series.nameNotKept, {std::string(series.causes[2])}),
              Filled(series.seriesNotSaved, {std::string(series.causes[2])}),
              Filled(series.seriesSaved, {"messreihe-2026-12-13-0945-" + std::string(60, 'W') + "-99.csv", "Documents"})}) {
            const std::vector<std::string> lines = WrappedSideText(note, sideNoteLines + 1);
            EXPECT_LE(lines.size(), static_cast<std::size_t>(sideNoteLines)) << NameOf(each) << " " << note;
            for (const std::string& line : lines) {
                EXPECT_LE(TextCells(line), sideColumns - 2) << line;
                // No value breaks across lines: "b =" and "200 cm" stay together.
                EXPECT_NE(line.back(), '=') << line;
                EXPECT_FALSE(line.starts_with("cm") || line.starts_with("=")) << line;
            }
        }
        EXPECT_EQ(texts.symbols[0].size(), 1u);
        EXPECT_EQ(texts.symbols[1].size(), 1u);
        for (const std::string_view name : texts.buttonNames) EXPECT_FALSE(name.empty());
        // The page's texts: the same names as the other language's table, each with a text.
        const Language other = each == Language::german ? Language::english : Language::german;
        const std::span<const PageText> page = PageTextsOf(each), otherPage = PageTextsOf(other);
        ASSERT_EQ(page.size(), otherPage.size()) << NameOf(each);
        for (std::size_t i = 0; i < page.size(); ++i) {
            EXPECT_EQ(page[i].name, otherPage[i].name) << NameOf(each) << " " << i;
            EXPECT_FALSE(page[i].text.empty()) << NameOf(each) << " " << i;
        }
    }
}

// Regression guards over English pictures, each looked at before it was
// kept (SPEKTROLIN_UPDATE_GOLDEN=1 writes them anew): the first frame, a
// frame after a few changes, both limits of the image, and the help panel.
TEST_F(Languages, EnglishPicturesEqualTheirGoldenPictures)
{
    language = Language::english;
    struct Golden {
        const char* file;
        RgbPicture frame;
    };
    std::vector<Golden> goldens;
    goldens.push_back({"first_frame_en.png", FirstFrame()});
    goldens.push_back({"later_frame_en.png", LaterFrame(150, 100, 130)});
    goldens.push_back({"largest_image_en.png", LaterFrame(258, 200, 330)});
    goldens.push_back({"smallest_object_en.png", LaterFrame(60, 30, 80)});
    FirstFrame();
    QueueKeyCode('x');  // cuts the panel's wait short
    ShowInfoPanel();
    goldens.push_back({"help_panel_en.png", ShownPage()});
    for (const Golden& golden : goldens) {
        const std::string path = std::string(SPEKTROLIN_TEST_DATA) + "/" + golden.file;
        if (std::getenv("SPEKTROLIN_UPDATE_GOLDEN")) {
            ASSERT_TRUE(WritePng(path, golden.frame));
            continue;
        }
        const std::optional<RgbPicture> kept = ReadPng(path);
        ASSERT_TRUE(kept.has_value()) << path;
        EXPECT_EQ(Differences(golden.frame, *kept), 0) << golden.file;
    }
    if (std::getenv("SPEKTROLIN_UPDATE_GOLDEN")) GTEST_SKIP() << "wrote the English goldens; look at them before keeping them";
    // The German first frame is still the German one.
    language = Language::german;
    const std::optional<RgbPicture> german = ReadPng(std::string(SPEKTROLIN_TEST_DATA) + "/first_frame.png");
    ASSERT_TRUE(german.has_value());
    EXPECT_EQ(Differences(FirstFrame(), *german), 0);
}

// The page's switch: the picture, the buttons' names and the values said
// change language; the state stays.
TEST_F(Languages, SwitchingTheLanguageKeepsTheState)
{
    language = Language::english;
    const RgbPicture english = LaterFrame(150, 100, 130);
    language = Language::german;
    const RgbPicture german = LaterFrame(150, 100, 130);
    ShowInLanguage(Language::english);
    RecomposeFrame();
    EXPECT_EQ(Differences(ShownPage(), english), 0);
    EXPECT_EQ(spokenButtons.back().name, "End");
    EXPECT_EQ(spokenStatus, "object distance u = 250 cm, image distance v = 150 cm, object height h = 100 cm, "
                            "image height h' = 60 cm");
    ShowInLanguage(Language::german);
    RecomposeFrame();
    EXPECT_EQ(Differences(ShownPage(), german), 0);
    EXPECT_EQ(spokenButtons.back().name, "Ende");
}
