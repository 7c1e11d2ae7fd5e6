// Values a lesson hides stay hidden everywhere until the learner reveals
// them: what the program publishes to the page (the table's text for its
// table, download and print, what is said and noted), what "c" puts on the
// clipboard, both desktop panels (their pixels) and the record's note, each
// read where it leaves the program. Checked as a property: with g, b, G or B hidden, changing that
// value changes nothing that is shown or said; once revealed it does, and
// hidden again it does not.
#include <gtest/gtest.h>

#include "series_folder.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/series_file.h"
#include "screen/screen_state.h"
#include "pictures/aperture_panel.h"
#include "pictures/side_text.h"
#include "model/lesson.h"
#include "model/prediction.h"
#include "loop/measuring.h"
#include "model/series.h"
#include "pictures/series_panel.h"
#include "model/state.h"
#include "loop/interaction.h"
#include "page_capture.h"
#include "loop/panels.h"

namespace {
// Everything the learner can see or hear of the values, at one state.
struct Shown {
    std::string published, clipboard, spoken, pageNote, note;
    std::vector<Colour> seriesPanel, aperturePanel;
    bool operator==(const Shown&) const = default;
};

std::vector<Colour> SidePagePixels()
{
    return std::vector<Colour>(pages[sidePage], pages[sidePage] + pageWidth * pageHeight);
}

// The state g 250, b 150, G 100, B 60 with `delta` added to the hidden
// value alone, a row recorded before it and the row of that state.
Shown ShownWith(ShownValue changed, int delta)
{
    const auto plus = [&](ShownValue value) { return value == changed ? delta : 0; };
    ClearSeries();
    seriesRows.push_back({300 + plus(valueG), 200 + plus(valueb), 120 + plus(valueObjectSize),
                          80 + plus(valueImageSize), aperture.diameter > 0, aperture.diameter, aperture.focalLength});
    objectDistance = 250 + plus(valueG);
    imageDistance = 150 + plus(valueb);
    objectSize = 100 + plus(valueObjectSize);
    imageSize = 60 + plus(valueImageSize);
    RecordShownValues();
    Shown shown;
    shown.note = seriesNote;
    shown.published = publishedSeries;
    shown.spoken = publishedSpoken;
    shown.pageNote = publishedNote;
    aperturePanelShown = false;
    ShowSidePage(true);
    InteractionLocals locals;
    ApplyPanelKey("c", locals);
    shown.clipboard = clipboardText;
    RedrawSeriesPanel();
    shown.seriesPanel = SidePagePixels();
    aperturePanelShown = true;
    RedrawAperturePanel();
    shown.aperturePanel = SidePagePixels();
    aperturePanelShown = false;
    return shown;
}
}  // namespace

TEST(HiddenValues, NothingShownOrSaidHoldsAHiddenValueUntilRevealedAndAfterHidingAgain)
{
    AllocateScreen();
    ASSERT_NO_FATAL_FAILURE(StartWithEmptySeriesFolder());
    const char* names[] = {"g", "b", "G", "B"};
    for (const ShownValue value : {valueG, valueb, valueObjectSize, valueImageSize}) {
        for (const ApertureSettings withAperture : {ApertureSettings{}, ApertureSettings{10, HoleShape::circle, 1, 100}}) {
            SCOPED_TRACE(std::string(names[value]) + (withAperture.diameter ? " hidden, with D 10 and f 100" : " hidden"));
            lesson = {};
            lesson.hidden[value] = true;
            valuesRevealed = false;
            aperture = withAperture;
            const Shown hidden = ShownWith(value, 0);
            EXPECT_TRUE(hidden == ShownWith(value, 7)) << "the texts:\n" << hidden.published << hidden.clipboard
                                                       << hidden.spoken << "\n" << hidden.note;
            // Something left the program, with the hidden value as "?".
            EXPECT_NE(hidden.published.find(";?;"), std::string::npos) << hidden.published;
            EXPECT_NE(hidden.clipboard.find("\t?\t"), std::string::npos) << hidden.clipboard;
            EXPECT_NE(hidden.spoken.find(" cm"), std::string::npos) << hidden.spoken;
            ToggleRevealed();
            const Shown revealed = ShownWith(value, 0);
            EXPECT_FALSE(revealed == ShownWith(value, 7)) << "revealed, the value shows";
            EXPECT_EQ(revealed.published.find('?'), std::string::npos) << revealed.published;
            ToggleRevealed();
            EXPECT_TRUE(ShownWith(value, 0) == ShownWith(value, 7)) << "hidden again";
            // The kept file has the true values, so that they show once revealed.
            std::ifstream kept(SeriesFilePath(), std::ios::binary);
            const std::string keptText{std::istreambuf_iterator<char>(kept), {}};
            EXPECT_NE(keptText.find("\r\n2;250;150;100;60;"), std::string::npos) << keptText;
        }
    }
    lesson = {};
    valuesRevealed = false;
    aperture = {};
    ClearSeries();
    ShowSidePage(false);
}
