// Predicting a hidden value: the tolerance rule, the keys that type and
// check a prediction, what the check shows and records, the series' texts
// with predictions byte for byte and read back, what a learning platform's
// report gets, and the platform's few kilobytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "page_capture.h"
#include "series_folder.h"
#include "loop/interaction.h"
#include "loop/measuring.h"
#include "loop/predicting.h"
#include "model/gate.h"
#include "model/lesson.h"
#include "model/prediction.h"
#include "model/report.h"
#include "model/series.h"
#include "model/state.h"
#include "pictures/series_panel.h"
#include "platform/series_file.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "screen/screen_state.h"
#include "loop/panels.h"

namespace {
struct ToleranceCase {
    int predicted, measured, tolerance;
    bool right;
    int percent;
};

TEST(PredictionRule, RightWithinTheToleranceOrOneCentimetreWhereThatIsMore)
{
    const ToleranceCase cases[] = {
        {81, 81, 5, true, 0},      {105, 100, 5, true, 5},   {106, 100, 5, false, 6},  {95, 100, 5, true, 5},
        {94, 100, 5, false, 6},    {11, 10, 5, true, 10},    {12, 10, 5, false, 20},   {9, 10, 5, true, 10},
        {21, 20, 5, true, 5},      {150, 100, 50, true, 50}, {151, 100, 50, false, 51}, {85, 81, 5, true, 5},
        {201, 200, 1, true, 1},    {203, 200, 1, false, 2},  {0, 81, 5, false, 100},  {9999, 30, 50, false, 33230},
    };
    for (const ToleranceCase& c : cases) {
        EXPECT_EQ(PredictionRight(c.predicted, c.measured, c.tolerance), c.right)
            << c.predicted << " for " << c.measured << " at " << c.tolerance << " %";
        EXPECT_EQ(PercentOff(c.predicted, c.measured), c.percent) << c.predicted << " for " << c.measured;
    }
}

// The per cent shown beside the verdict never reads as the opposite: 10 cm
// off 96 cm is 10.4 %, "10 %" would read as within 10 %. The allowed
// deviation is what the rule allows in whole cm.
TEST(PredictionRule, TheShownPercentAndTheAllowedDeviationAgreeWithTheVerdict)
{
    const struct {
        int predicted, measured, tolerance;
        const char* shown;
        int allowed;
    } cases[] = {
        {106, 96, 10, "10,5", 9},  // 10.42 %: wrong, so up to the tenth
        {86, 96, 10, "10,5", 9},   {105, 96, 10, "9", 9},  // right: whole per cent
        {110, 100, 10, "10", 10},  {111, 100, 10, "11", 10}, {12, 10, 5, "20", 1}, {11, 10, 5, "10", 1},
        {201, 192, 4, "5", 7},     // 4.69 %: 5 % is above 4 % already
        {218, 209, 4, "4,4", 8},   // 4.31 %: wrong at 4 %, so not "4"
        {5, 0, 5, "0", 1},         // no image: no per cent
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PercentShown(c.predicted, c.measured, c.tolerance, ','), c.shown) << c.predicted << " for " << c.measured;
        EXPECT_EQ(AllowedOff(c.measured, c.tolerance), c.allowed) << c.measured << " at " << c.tolerance;
    }
}

TEST(PredictionRule, BIsPredictedWhenHiddenElseTheLastHiddenValue)
{
    const LessonSettings before = lesson;
    // With a lens, a hidden f comes before a hidden sharp distance, both after B.
    const struct {
        std::array<bool, 4> hidden;
        int focalLength;
        bool focalHidden, sharpHidden;
        int predicted;
    } cases[] = {{{false, false, false, true}, 0, false, false, valueImageSize},
                 {{true, false, false, true}, 0, false, false, valueImageSize},
                 {{true, true, false, false}, 0, false, false, valueb},
                 {{false, false, true, false}, 0, false, false, valueObjectSize},
                 {{true, false, false, false}, 0, false, false, valueG},
                 {{false, false, false, false}, 0, false, false, quantityCount},
                 {{false, false, false, true}, 50, true, true, valueImageSize},
                 {{true, false, false, false}, 50, true, true, focalQuantity},
                 {{false, false, false, false}, 50, false, true, sharpQuantity},
                 {{false, false, false, false}, 0, true, true, quantityCount}};  // no lens, no f
    for (const auto& c : cases) {
        lesson.hidden = c.hidden;
        lesson.aperture.focalLength = c.focalLength;
        lesson.focalHidden = c.focalHidden;
        lesson.sharpHidden = c.sharpHidden;
        EXPECT_EQ(PredictedValue(), c.predicted);
    }
    lesson = before;
}

TEST(PredictionRule, ToleranzIsALessonSettingOfOneToFiftyPercent)
{
    LessonSettings settings;
    EXPECT_EQ(settings.tolerance, 5);
    EXPECT_TRUE(IsLessonSetting("toleranz"));
    EXPECT_TRUE(ReadLessonSetting("toleranz", "12", settings));
    EXPECT_EQ(settings.tolerance, 12);
    for (const char* refused : {"0", "51", "5.5", "", "x", "-3"}) {
        EXPECT_FALSE(ReadLessonSetting("toleranz", refused, settings)) << refused;
        EXPECT_EQ(settings.tolerance, 12);
    }
    EXPECT_EQ(LessonProblemNote({"toleranz", "70"}, Language::german),
              "Die Einstellung toleranz=70 gilt nicht: toleranz ist eine ganze Zahl von 1 bis 50 (%). Es gilt 5 %.");
}

// Rows of a lesson that hides B: the first with a checked prediction of it.
class PredictionSeries : public ::testing::Test {
protected:
    void SetUp() override
    {
        AllocateScreen();
        ClearSeries();
        seriesNote.clear();
        ASSERT_NO_FATAL_FAILURE(StartWithEmptySeriesFolder());
        saved = lesson;
        lesson.hidden = {false, false, false, true};
        valuesRevealed = false;
        checkedState.reset();
        seenValues.clear();
        predictionTyped.clear();
        aperture = {};
        SetState(300, 200, 120, 80);
    }
    void TearDown() override
    {
        lesson = saved;
        language = Language::german;
        checkedState.reset();
        predictionTyped.clear();
        ShowSidePage(false);
    }
    // The tree placed for g too: a whole pass recomposes the frame and
    // takes g from the tree's place again.
    static void SetState(int g, int b, int G, int B)
    {
        objectX = pinholeX - g;
        objectDistance = g;
        imageDistance = b;
        objectSize = G;
        imageSize = B;
    }
    static void Keys(std::initializer_list<const char*> keys)
    {
        InteractionLocals locals;
        for (const char* key : keys) {
            ApplyKey(key, locals);
            ApplyPanelKey(key, locals);
        }
    }
    LessonSettings saved;
};

const std::string enter = "\r", backspace = "\b";

TEST_F(PredictionSeries, DigitsAndEnterCheckThePredictionShowTheValueAndRecordItsRow)
{
    EXPECT_TRUE(PredictionOffered());
    Keys({"9", "5", backspace.c_str()});
    EXPECT_TRUE(SidePageShown()) << "a digit shows the series, where the line being typed is";
    EXPECT_EQ(predictionTyped, "9");
    EXPECT_TRUE(seriesRows.empty()) << "Backspace took the digit, not a row";
    Keys({backspace.c_str(), "8", "5", enter.c_str()});
    EXPECT_EQ(seriesNote, "Vorhersage 85\u00A0cm, im Bild 80\u00A0cm: 5\u00A0cm zu gro\u00DF (6\u00A0%), erlaubt "
                          "4\u00A0cm: stimmt nicht.");
    ASSERT_EQ(seriesRows.size(), 1u);
    EXPECT_EQ(seriesRows[0].prediction, 85);
    EXPECT_EQ(seriesRows[0].predictedQuantity, valueImageSize);
    EXPECT_FALSE(ValueHidden(valueImageSize)) << "the check shows B for this state";
    EXPECT_FALSE(PredictionOffered());
    EXPECT_TRUE(predictionTyped.empty());
    // Locked: no second check, and digits keep their old meaning (none).
    Keys({"7", enter.c_str()});
    EXPECT_EQ(seriesRows.size(), 1u);
    // "m" in the same state repeats the row.
    Keys({"m"});
    EXPECT_EQ(seriesRows.size(), 1u);
    // The file holds the prediction and its deviation; the row's B shows.
    EXPECT_EQ(SeriesCsv(ShownRows()),
              "\xEF\xBB\xBFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g;B vorhergesagt;Abweichung\r\n"
              "1;300;200;120;80;0,667;0,667;85;5\r\n");
    std::ifstream file(SeriesFolder() + "/spektrolin-messreihe.csv", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), SeriesCsv(KeptRows()));
    // Another state hides B again, for the next prediction.
    SetState(250, 200, 120, 96);
    NoteStateShown();
    EXPECT_TRUE(ValueHidden(valueImageSize));
    EXPECT_TRUE(PredictionOffered());
    Keys({"9", "6", enter.c_str()});
    EXPECT_EQ(seriesNote, "Vorhersage 96\u00A0cm, im Bild 96\u00A0cm: 0\u00A0cm daneben (0\u00A0%), erlaubt 4\u00A0cm: stimmt.");
    Keys({"m"});
    ASSERT_EQ(seriesRows.size(), 2u);
    SetState(200, 200, 120, 120);
    NoteStateShown();
    Keys({"m"});
    EXPECT_EQ(SeriesCsv(ShownRows()),
              "\xEF\xBB\xBFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g;B vorhergesagt;Abweichung\r\n"
              "1;300;200;120;80;0,667;0,667;85;5\r\n"
              "2;250;200;120;96;0,800;0,800;96;0\r\n"
              "3;200;200;120;?;?;1,000;;\r\n");
    // A new lesson predicts afresh, even in the state just checked.
    Keys({"1", "2", "0", enter.c_str()});
    EXPECT_FALSE(PredictionOffered());
    Keys({"N", "N"});
    EXPECT_TRUE(seriesRows.empty());
    SetState(200, 200, 120, 120);
    EXPECT_TRUE(PredictionOffered());
}

// What the learner types counts as typed, or is refused aloud: a fifth
// digit, a decimal mark or a sign never vanishes into another number; the
// result goes once the state changes.
TEST_F(PredictionSeries, TypingIsTakenAsTypedOrRefusedWithANote)
{
    aperture.diameter = 10;  // so that "-" as the aperture's key would show
    InteractionLocals locals;
    const auto type = [&](std::initializer_list<const char*> keys) {
        for (const char* key : keys) {
            {
                std::lock_guard lock(screenLock);
                for (const char* c = key; *c; ++c) QueueKeyCode(static_cast<unsigned char>(*c));
            }
            RunInteractionPass(locals);
        }
    };
    const struct {
        std::initializer_list<const char*> typed;
        std::string_view note;
    } refused[] = {
        {{"8", "0", ",", "5"}, CurrentTexts().series.wholeCentimetres},
        {{"8", "0", ".", "5"}, CurrentTexts().series.wholeCentimetres},
        {{"5", "-"}, CurrentTexts().series.wholeCentimetres},
        {{"1", "2", "3", "4", "5"}, CurrentTexts().series.tooManyDigits},
    };
    for (const auto& c : refused) {
        const int d = aperture.diameter;
        type(c.typed);
        type({enter.c_str()});
        EXPECT_EQ(seriesNote, c.note) << predictionTyped;
        EXPECT_TRUE(seriesRows.empty()) << "nothing checked";
        EXPECT_EQ(aperture.diameter, d) << "a typed sign is not the aperture's key too";
        while (!predictionTyped.empty()) type({backspace.c_str()});
    }
    type({"8", "0", enter.c_str()});
    ASSERT_EQ(seriesRows.size(), 1u);
    EXPECT_EQ(seriesRows[0].prediction, 80);
    aperture = {};
    SetState(250, 200, 120, 96);
    ForgetPassingNote();
    EXPECT_EQ(seriesNote, "") << "the result of another state goes";
}

// A learner who revealed B in this state, hid it again and then "predicts"
// knew the answer: the check says it does not count; a new lesson forgets.
TEST_F(PredictionSeries, ACheckInAStateWhoseValueWasRevealedDoesNotCount)
{
    publishedInteractions.clear();
    Keys({"a"});
    ASSERT_TRUE(valuesRevealed);
    Keys({"a"});
    ASSERT_FALSE(valuesRevealed);
    Keys({"8", "0", enter.c_str()});
    EXPECT_EQ(seriesNote, "Vorhersage 80\u00A0cm, im Bild 80\u00A0cm: 0\u00A0cm daneben (0\u00A0%), erlaubt 4\u00A0cm: "
                          "stimmt. Diesen Wert hast du schon gesehen (aufgedeckt oder gepr\u00FCft): z\u00E4hlt nicht.");
    SetState(250, 200, 120, 96);
    NoteStateShown();
    Keys({"9", "6", enter.c_str()});
    EXPECT_EQ(seriesNote.find("gesehen"), std::string::npos) << "another state counts: " << seriesNote;
    // What the platform's report is told: the reveal, and each check's result.
    std::string reported;
    for (const PublishedInteraction& item : publishedInteractions) reported += item.id.substr(0, 10) + " " + item.result + "|";
    EXPECT_EQ(reported, "aufgedeckt neutral|messung-1 |vorhersage neutral|messung-2 |vorhersage correct|");
    Keys({"N", "N"});
    EXPECT_TRUE(seenValues.empty());
}

// A value counts once in a lesson: matched on its quantity and what it
// stands for, not the whole state. B checked twice in the same state; B
// revealed and then checked with another D (the same B); f checked in one
// state and again in another (f is one value for the lesson): each second
// check knew its answer. Another B still counts.
TEST_F(PredictionSeries, AValueSeenByACheckOrARevealCountsOnce)
{
    publishedInteractions.clear();
    const auto shown = [](int g, int b, int G, int B) {
        SetState(g, b, G, B);
        NoteStateShown();
    };
    const auto results = [] {
        std::string said;
        for (const PublishedInteraction& item : publishedInteractions)
            if (item.id.rfind("messung", 0) != 0) said += item.id.substr(0, item.id.find('-')) + " " + item.result + "|";
        return said;
    };
    Keys({"8", "0", enter.c_str()});
    shown(250, 200, 120, 96);
    shown(300, 200, 120, 80);
    Keys({"7", "9", enter.c_str()});
    EXPECT_NE(seriesNote.find("schon gesehen"), std::string::npos) << seriesNote;
    shown(300, 150, 120, 60);
    Keys({"a", "a"});
    aperture.diameter = 5;
    shown(300, 150, 120, 60);
    Keys({"6", "0", enter.c_str()});
    shown(250, 200, 120, 96);
    Keys({"9", "6", enter.c_str()});
    EXPECT_EQ(results(), "vorhersage correct|vorhersage neutral|aufgedeckt neutral|vorhersage neutral|vorhersage correct|");

    publishedInteractions.clear();
    lesson.hidden = {};
    lesson.focalHidden = true;
    lesson.aperture = {10, HoleShape::circle, 1, 60};
    aperture = lesson.aperture;
    shown(200, 100, 50, 25);
    ASSERT_EQ(PredictedValue(), focalQuantity);
    Keys({"6", "0", enter.c_str()});
    shown(150, 120, 50, 40);
    Keys({"5", "5", enter.c_str()});
    EXPECT_EQ(results(), "vorhersage correct|vorhersage neutral|") << "the second f check knew f";
    aperture = {};
}

TEST_F(PredictionSeries, WithoutAHiddenValueDigitsAndEnterDoNothingAndBackspaceRemovesARow)
{
    lesson.hidden = {};
    Keys({"m", "t", "t"});
    ASSERT_EQ(seriesRows.size(), 1u);
    const std::string note = seriesNote;
    Keys({"4", "2", enter.c_str()});
    EXPECT_TRUE(predictionTyped.empty());
    EXPECT_EQ(seriesRows.size(), 1u);
    EXPECT_EQ(seriesNote, note);
    Keys({backspace.c_str()});
    EXPECT_TRUE(seriesRows.empty());
    // Revealed for good: no prediction either.
    lesson.hidden = {false, false, false, true};
    valuesRevealed = true;
    EXPECT_FALSE(PredictionOffered());
}

TEST_F(PredictionSeries, TextsWithPredictionsInBothLanguagesAreReadBackWholeAndCompact)
{
    seriesRows = {{300, 200, 120, 80}, {250, 200, 120, 96}, {296, 200, 120, 81, true, 5, 80, HoleShape::square, 2}};
    seriesRows[0].prediction = 85;
    seriesRows[2].prediction = 7;
    seriesRows[2].predictedQuantity = valueb;
    EXPECT_EQ(SeriesCsv(KeptRows()),
              "\xEF\xBB\xBFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g;D in cm;Form;Lochzahl;S in cm;S : D;"
              "Helligkeit;f in cm;scharf;1/g in 1/m;1/b in 1/m;gb/(g+b) in cm;b vorhergesagt;Abweichung;B vorhergesagt;"
              "Abweichung\r\n"
              "1;300;200;120;80;0,667;0,667;;;;;;;;;;;;;;85;5\r\n"
              "2;250;200;120;96;0,800;0,800;;;;;;;;;;;;;;;\r\n"
              "3;296;200;120;81;0,675;0,676;5;Quadrat;2;4,1;0,824;25;80;nein;0,338;0,500;119,4;7;-193;;\r\n");
    EXPECT_EQ(SeriesCsv(KeptRows(), false),
              "\xEF\xBB\xBFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g;D in cm;Form;Lochzahl;S in cm;S : D;"
              "Helligkeit;f in cm;scharf;1/g in 1/m;1/b in 1/m;gb/(g+b) in cm;b vorhergesagt;Abweichung;B vorhergesagt;"
              "Abweichung\r\n"
              "1;300;200;120;80;;;;;;;;;;;;;;;;85;\r\n"
              "2;250;200;120;96;;;;;;;;;;;;;;;;;\r\n"
              "3;296;200;120;81;;;5;Quadrat;2;;;;80;;;;;7;;;\r\n");
    const std::vector<SeriesRow> written = seriesRows;
    for (const Language in : {Language::german, Language::english}) {
        language = in;
        for (const bool derived : {true, false}) {
            std::vector<SeriesRow> read;
            EXPECT_TRUE(ReadSeriesCsv(SeriesCsv(KeptRows(), derived), read)) << derived;
            EXPECT_EQ(read, written);
        }
    }
    EXPECT_EQ(SeriesTabText(KeptRows()).substr(0, SeriesTabText(KeptRows()).find("\r\n")),
              "No.\tu in cm\tv in cm\th in cm\th' in cm\th' : h\tv : u\tD in cm\tShape\tHoles\tS in cm\tS : D\t"
              "Brightness\tf in cm\tsharp\t1/u in 1/m\t1/v in 1/m\tuv/(u+v) in cm\tv predicted\tDeviation\th' predicted\t"
              "Deviation");
    // Two predictions in one row, a pair out of order, a pair cut short: refused.
    language = Language::german;
    const std::string header = "Nr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g";
    std::vector<SeriesRow> read = written;
    for (const std::string& refused :
         {header + ";b vorhergesagt;Abweichung;B vorhergesagt;Abweichung\r\n1;300;200;120;80;;;7;;85;\r\n",
          header + ";B vorhergesagt;Abweichung;b vorhergesagt;Abweichung\r\n1;300;200;120;80;;;85;;;\r\n",
          header + ";B vorhergesagt\r\n1;300;200;120;80;;;85\r\n",
          header + ";B vorhergesagt;Abweichung\r\n1;300;200;120;80;;;8x5;\r\n"}) {
        EXPECT_FALSE(ReadSeriesCsv(refused, read)) << refused;
        EXPECT_EQ(read, written);
    }
}

TEST(Report, IdsAndResponsesAreReadable)
{
    EXPECT_EQ(RowInteractionId(3), "messung-3");
    EXPECT_EQ(PredictionInteractionId(3, valueImageSize), "vorhersage-3-B");
    EXPECT_EQ(PredictionInteractionId(12, valueb), "vorhersage-12-b");
    EXPECT_EQ(RowResponse(WholeRowOf({296, 200, 120, 81})), "g=296;b=200;G=120;B=81");
    EXPECT_EQ(RowResponse(WholeRowOf({296, 200, 120, 81, true, 5, 0})), "g=296;b=200;G=120;B=81;D=5");
    // A lens's row, by hand: 100 / 200, 100 / 100 and 200 * 100 / 300.
    EXPECT_EQ(RowResponse(WholeRowOf({200, 100, 50, 25, true, 10, 60})),
              "g=200;b=100;G=50;B=25;D=10;f=60;1/g=0.500;1/b=1.000;gb/(g+b)=66.7");
    const SeriesRow widest{9999, 9999, 9999, 9999, true, 9999, 9999, HoleShape::triangle, 3, HoleCover::lower};
    EXPECT_EQ(RowResponse(WholeRowOf(widest)),
              "g=9999;b=9999;G=9999;B=9999;D=9999;abdeckung=unten;f=9999;1/g=0.010;1/b=0.010;gb/(g+b)=4999.5");
}

TEST_F(PredictionSeries, FiftyRowsWithPredictionsAndTheApertureFitALearningPlatformsSuspendData)
{
    // The widest cells of the aperture lesson, as the series' own test has
    // them, each row with a prediction of four digits far off; plus the
    // counts the package keeps before the series ("#right/checked/rows/reveals/unscored|",
    // rows reported in an attempt may pass 50).
    for (int i = 0; i < seriesLimit; ++i) {
        seriesRows.push_back(i % 2 ? SeriesRow{370, 258, 160, 826, true, 20, 150, HoleShape::triangle, 3, HoleCover::lower}
                                   : SeriesRow{50, 258, 160, 826, true, 20, 0, HoleShape::triangle, 3, HoleCover::lower});
        seriesRows.back().prediction = 9999;
    }
    seriesRows[1] = {50, 60, 160, 826, true, 20, 150, HoleShape::triangle, 3, HoleCover::lower, 9999, 3};
    seriesRows[2].predictedQuantity = valueb;  // two pairs of columns
    for (const Language in : {Language::german, Language::english}) {
        language = in;
        std::string kept = "#999/999/999/999/999|" + SeriesCsv(KeptRows(), false).substr(3);
        for (std::size_t at; (at = kept.find("\r\n")) != std::string::npos;) kept.replace(at, 2, "|");
        EXPECT_LE(kept.size(), 4096u);
        EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), [](char c) { return c >= ' ' && c <= '~'; }));
    }
}

// A key held down: the first press acts, and its repeats do only what is
// harmless (type, take typed digits back). Four rows stand; Backspace ends
// with the typed prediction, Delete's question waits for a new press, and
// "m" records once. Each repeat goes through a whole pass, as from a window.
TEST_F(PredictionSeries, AHeldKeyActsOnceAndItsRepeatsNeverDeleteNorAnswer)
{
    const std::int32_t backspaceCode = KeyCodeForNamedKey(NamedKey::backspace, false, false);
    const std::int32_t deleteCode = KeyCodeForNamedKey(NamedKey::del, false, false);
    InteractionLocals locals;
    const auto hold = [&](std::int32_t code, int repeats) {
        for (int i = 0; i <= repeats; ++i) {
            {
                std::lock_guard lock(screenLock);
                QueueKeyCode(code, i > 0);
            }
            RunInteractionPass(locals);
        }
    };
    const auto fourRows = [&] {
        ClearMeasurements();
        for (int g = 300; g > 292; g -= 2) {
            SetState(g, 200, 120, 80);
            Keys({"m"});
        }
        ASSERT_EQ(seriesRows.size(), 4u);
    };
    fourRows();
    ShowSeriesPanel();
    hold('8', 0);
    ASSERT_EQ(predictionTyped, "8");
    hold(backspaceCode, 30);
    EXPECT_EQ(predictionTyped, "");
    EXPECT_EQ(seriesRows.size(), 4u) << "the repeats end with the prediction";
    hold(backspaceCode, 0);
    EXPECT_EQ(seriesRows.size(), 3u) << "a new press removes a row";

    fourRows();
    hold(deleteCode, 30);
    EXPECT_EQ(seriesRows.size(), 4u) << "a repeat never answers the question";
    EXPECT_EQ(seriesNote, CurrentTexts().series.askClear) << "nor cancels it";
    hold(deleteCode, 0);
    EXPECT_TRUE(seriesRows.empty()) << "a second press after a release does";

    fourRows();
    SetState(250, 200, 120, 96);
    hold('m', 30);
    EXPECT_EQ(seriesRows.size(), 5u);
    hold('N', 30);
    EXPECT_EQ(seriesRows.size(), 5u) << "a new lesson needs a second press";
    // The keys that move the tree still repeat.
    objectX = 200;
    hold('l', 5);
    EXPECT_EQ(objectX, 188);
    // A repeat that does nothing still counts as read: the key behind it is
    // read by the next pass, with no new input to wake the loop.
    {
        std::lock_guard lock(screenLock);
        QueueKeyCode(deleteCode, true);
        QueueKeyCode('l');
    }
    EXPECT_EQ(RunInteractionPass(locals), PassResult::busy);
    RunInteractionPass(locals);
    EXPECT_EQ(objectX, 186);
}
}  // namespace

// The lens lesson: with f hidden the learners predict f, with f shown (and
// the sharp place hidden) the sharp distance for their g; each check is a
// row with its prediction and the platform's interaction, and shows the
// value for that state.
TEST_F(PredictionSeries, TheLensLessonPredictsFOrTheSharpDistance)
{
    publishedInteractions.clear();
    lesson.hidden = {};
    lesson.aperture = {10, HoleShape::circle, 1, 60};
    aperture = lesson.aperture;
    lesson.focalHidden = true;
    SetState(200, 100, 100, 50);  // bSharp = 60 * 200 / 140 = 85,7
    ASSERT_TRUE(PredictionOffered());
    EXPECT_EQ(PredictedValue(), focalQuantity);
    Keys({"6", "2", enter.c_str()});
    ASSERT_EQ(seriesRows.size(), 1u);
    EXPECT_EQ(seriesRows[0].prediction, 62);
    EXPECT_EQ(seriesRows[0].predictedQuantity, focalQuantity);
    EXPECT_FALSE(HiddenNow()[focalQuantity]) << "the check shows f for its state";
    // The row's own interaction, then the prediction's.
    const auto predictions = [] {
        std::vector<PublishedInteraction> found;
        std::copy_if(publishedInteractions.begin(), publishedInteractions.end(), std::back_inserter(found),
                     [](const PublishedInteraction& item) { return item.id.starts_with("vorhersage-"); });
        return found;
    };
    ASSERT_EQ(predictions().size(), 1u);
    EXPECT_EQ(predictions()[0].id, "vorhersage-1-f");
    EXPECT_EQ(predictions()[0].correct, "60");
    EXPECT_EQ(predictions()[0].result, "correct");  // 62 is within 5 % of 60
    EXPECT_NE(SeriesCsv(KeptRows()).find("f vorhergesagt;Abweichung"), std::string::npos);

    lesson.focalHidden = false;
    lesson.sharpHidden = true;
    checkedState.reset();
    SetState(200, 100, 100, 50);
    EXPECT_EQ(PredictedValue(), sharpQuantity);
    EXPECT_TRUE(HiddenNow()[sharpQuantity]);
    Keys({"9", "5", enter.c_str()});
    ASSERT_EQ(predictions().size(), 2u);
    EXPECT_EQ(predictions()[1].id, "vorhersage-2-bscharf");
    EXPECT_EQ(predictions()[1].correct, "86");
    EXPECT_EQ(predictions()[1].result, "wrong");  // 9 cm off, where 5 % of 86 allows 4
    EXPECT_FALSE(HiddenNow()[sharpQuantity]) << "the check shows the sharp distance for its state";
    EXPECT_NE(SeriesCsv(KeptRows()).find("b scharf vorhergesagt;Abweichung"), std::string::npos);
    std::vector<SeriesRow> read;
    ASSERT_TRUE(ReadSeriesCsv(SeriesCsv(KeptRows()), read));
    EXPECT_EQ(read, seriesRows);
    // Inside f there is no sharp distance to predict.
    checkedState.reset();
    SetState(50, 100, 100, 200);
    EXPECT_FALSE(PredictionOffered());
    aperture = {};
}
