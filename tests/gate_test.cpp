// The one gate, proved by difference: two lessons that differ only in what
// they hide, given the same keys, show and say exactly the same beside the
// picture: the panels' pixels (the loupe's magnified wall aside, which is
// the experiment), the notes, what is said, the table's text, its columns
// and laws, the aperture's lines, the clipboard and the platform's
// interactions, the file saved to hand in. The picture itself may differ:
// it is the experiment. A control pair with nothing hidden must differ, so
// the comparison sees.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "loop/interaction.h"
#include "loop/panels.h"
#include "loop/saving.h"
#include "loop/startup.h"
#include "model/lesson.h"
#include "model/prediction.h"
#include "model/series.h"
#include "pictures/loupe.h"
#include "pictures/series_panel.h"
#include "pictures/side_text.h"
#include "screen/input.h"
#include "screen/screen.h"
#include "screen/screen_state.h"
#include "screen/spoken.h"
#include "page_capture.h"
#include "series_folder.h"

namespace {
using Options = std::vector<std::pair<std::string, std::string>>;

// Everything a learner sees or carries away after each key, in one list.
struct Outputs {
    std::vector<std::string> texts;
    std::vector<std::vector<Colour>> panels;
};

// The side page's shown columns, the loupe's square blanked: it is
// the back wall magnified, the experiment itself.
std::vector<Colour> PanelPixels()
{
    std::vector<Colour> pixels;
    const int loupeLeft = sidePageWidth - 8 - loupeWidth * loupeZoom, loupeTop = 16 * 23;
    const bool loupe = aperturePanelShown && aperture.focalLength > 0;
    for (int y = 0; y < pageHeight; ++y)
        for (int x = 0; x < sidePageWidth; ++x) {
            const bool wall = loupe && x >= loupeLeft && x < loupeLeft + loupeWidth * loupeZoom && y >= loupeTop &&
                              y < loupeTop + loupeHeight * loupeZoom;
            pixels.push_back(wall ? 0 : pages[sidePage][y * pageWidth + x]);
        }
    return pixels;
}

// The lesson of `options`, started anew, and the keys typed one by one.
Outputs RunLesson(const Options& options, const std::string& keys)
{
    StartWithEmptySeriesFolder();
    ClearSeries();
    publishedSeries.clear(), publishedSpoken.clear(), publishedNote.clear(), publishedColumns.clear();
    publishedLensLaw.clear(), publishedImageLaws.clear(), publishedAperture.clear();
    lesson = {};
    for (const auto& [name, value] : options) EXPECT_TRUE(ReadLessonSetting(name, value, lesson)) << name << "=" << value;
    GiveLensAHole(lesson.aperture);
    seenValues.clear();
    checkedState.reset();
    valuesRevealed = false;
    seriesNote.clear();
    predictionTyped.clear();
    publishedInteractions.clear();
    clipboardText.clear();
    ShowSidePage(false);
    aperturePanelShown = false;
    seriesDiagram = SeriesDiagram::image;
    ShowFirstFrame();
    Outputs seen;
    InteractionLocals locals;
    for (const char key : keys) {
        {
            std::lock_guard lock(screenLock);
            QueueKeyCode(static_cast<unsigned char>(key));
        }
        RunInteractionPass(locals);
        seen.texts.push_back(std::string(1, key) + "\n" + publishedSeries + "\n" + publishedColumns + "\n" +
                             publishedLensLaw + "\n" + publishedImageLaws + "\n" + publishedSpoken + "\n" +
                             publishedNote + "\n" + publishedAperture + "\n" + seriesNote + "\n" + spokenStatus +
                             "\n" + clipboardText);
        if (SidePageShown()) seen.panels.push_back(PanelPixels());
    }
    for (const PublishedInteraction& item : publishedInteractions)
        seen.texts.push_back(item.id + " " + item.type + " " + item.response + " " + item.correct + " " + item.result);
    // The series saved as a file to hand in (Ctrl+S), by its text: its
    // name, and the note that says it, have the minute.
    SaveSeriesAsFile();
    for (const auto& entry : std::filesystem::directory_iterator(SeriesFolder()))
        if (entry.path().filename().string().starts_with("messreihe-")) {
            std::ifstream in(entry.path(), std::ios::binary);
            seen.texts.push_back(std::string(std::istreambuf_iterator<char>(in), {}));
        }
    return seen;
}

// The first difference, where there is one.
std::string FirstDifference(const Outputs& a, const Outputs& b)
{
    for (std::size_t i = 0; i < std::min(a.texts.size(), b.texts.size()); ++i)
        if (a.texts[i] != b.texts[i]) return "after " + std::to_string(i) + ":\n" + a.texts[i] + "\n---\n" + b.texts[i];
    if (a.texts.size() != b.texts.size()) return "a different number of outputs";
    for (std::size_t i = 0; i < std::min(a.panels.size(), b.panels.size()); ++i)
        if (a.panels[i] != b.panels[i]) {
            std::size_t at = 0;
            while (a.panels[i][at] == b.panels[i][at]) ++at;
            return "the panel's pixels after panel frame " + std::to_string(i) + ", first at x " +
                   std::to_string(at % sidePageWidth) + ", y " + std::to_string(at / sidePageWidth);
        }
    return a.panels.size() == b.panels.size() ? "" : "a different number of panel frames";
}

class Gate : public ::testing::Test {
protected:
    void SetUp() override
    {
        AllocateScreen();
        ASSERT_NO_FATAL_FAILURE(StartWithEmptySeriesFolder());
    }
    void TearDown() override
    {
        lesson = {};
        aperture = {};
        constructionShown = false;
        ClearSeries();
        ShowSidePage(false);
        aperturePanelShown = false;
        language = Language::german;
    }
};

// The series shown, rows recorded in three states, every diagram, the
// clipboard, the aperture panel and the construction's key, the series
// saved as a file at the end, in German and English.
const std::string keys = "tmllmkmdddcbxbt";
}  // namespace

TEST_F(Gate, LessonsThatDifferOnlyInHiddenValuesShowTheSame)
{
    const struct {
        const char* what;
        Options a, b;
    } pairs[] = {
        {"f 50 or 60", {{"linse", "50"}, {"verdeckt", "f"}, {"g", "200"}, {"b", "100"}, {"G", "50"}},
         {{"linse", "60"}, {"verdeckt", "f"}, {"g", "200"}, {"b", "100"}, {"G", "50"}}},
        {"G 90 or 100", {{"G", "90"}, {"verdeckt", "G,B"}}, {{"G", "100"}, {"verdeckt", "G,B"}}},
        {"g 250 or 260", {{"g", "250"}, {"verdeckt", "g,B"}}, {{"g", "260"}, {"verdeckt", "g,B"}}},
        {"b 150 or 160", {{"b", "150"}, {"verdeckt", "b,B"}}, {{"b", "160"}, {"verdeckt", "b,B"}}},
        {"b 150 or 160 through a lens whose sharp place is hidden",
         {{"b", "150"}, {"verdeckt", "b,B,bscharf"}, {"linse", "80"}},
         {{"b", "160"}, {"verdeckt", "b,B,bscharf"}, {"linse", "80"}}},
    };
    for (const auto& pair : pairs) {
        for (const char* language : {"de", "en"}) {
            SCOPED_TRACE(std::string(pair.what) + ", " + language);
            Options a = pair.a, b = pair.b;
            a.push_back({"sprache", language});
            b.push_back({"sprache", language});
            const Outputs first = RunLesson(a, keys), second = RunLesson(b, keys);
            EXPECT_EQ(FirstDifference(first, second), "");
            EXPECT_FALSE(first.panels.empty());
        }
    }
    // The control: nothing hidden, so the two lessons show what differs.
    const Outputs plainA = RunLesson({{"G", "90"}}, keys), plainB = RunLesson({{"G", "100"}}, keys);
    EXPECT_NE(FirstDifference(plainA, plainB), "");
    const Outputs lensA = RunLesson({{"linse", "50"}, {"g", "200"}, {"b", "100"}, {"G", "50"}}, keys);
    const Outputs lensB = RunLesson({{"linse", "60"}, {"g", "200"}, {"b", "100"}, {"G", "50"}}, keys);
    EXPECT_NE(FirstDifference(lensA, lensB), "");
}
