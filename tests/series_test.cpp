// The measurement series: rows and quotients, its limits, the CSV and
// tab-separated texts byte for byte, reading back, and the series file.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>
#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <chrono>
#include <thread>

#include "series_folder.h"
#include "platform/series_file.h"
#include "screen/screen_state.h"
#include "model/gate.h"
#include "model/aperture.h"
#include "loop/interaction.h"
#include "loop/measuring.h"
#include "loop/naming.h"
#include "model/learner_name.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "model/report.h"
#include "model/series.h"
#include "pictures/series_panel.h"
#include "pictures/side_text.h"
#include "loop/startup.h"
#include "model/lesson.h"
#include "model/state.h"
#include "loop/panels.h"

namespace {
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class Series : public ::testing::Test {
protected:
    void SetUp() override
    {
        AllocateScreen();  // "m" also shows the panel, drawn on the side page
        ClearSeries();
        seriesNote.clear();
        ASSERT_NO_FATAL_FAILURE(StartWithEmptySeriesFolder());
    }
    void TearDown() override { language = Language::german; }
};
}  // namespace

TEST_F(Series, QuotientsHaveThreeDecimalsRoundedHalfUp)
{
    struct Case {
        int numerator, denominator;
        const char* text;
    };
    for (const Case c : {Case{80, 120, "0,667"}, Case{200, 300, "0,667"}, Case{1, 8, "0,125"}, Case{1, 16, "0,063"},
                         Case{1, 2000, "0,001"}, Case{1, 2001, "0,000"}, Case{0, 120, "0,000"},
                         Case{1032, 200, "5,160"}, Case{81, 120, "0,675"}, Case{5, 0, ""}})
        EXPECT_EQ(QuotientText(c.numerator, c.denominator, ','), c.text) << c.numerator << " : " << c.denominator;
    EXPECT_EQ(QuotientText(2, 3, '.'), "0.667");
}

TEST_F(Series, RowsRepeatingTheLastOneAddNothingAndFiftyIsTheLimit)
{
    EXPECT_EQ(RecordRow({300, 200, 120, 80}), RecordResult::added);
    EXPECT_EQ(RecordRow({300, 200, 120, 80}), RecordResult::sameAsLast);
    EXPECT_EQ(RecordRow({296, 200, 120, 81}), RecordResult::added);
    EXPECT_EQ(RecordRow({300, 200, 120, 80}), RecordResult::added) << "only the last row counts";
    ClearSeries();
    for (int i = 0; i < seriesLimit; ++i) ASSERT_EQ(RecordRow({300 - i, 200, 120, 80}), RecordResult::added);
    const std::vector<SeriesRow> before = seriesRows;
    EXPECT_EQ(RecordRow({100, 200, 120, 240}), RecordResult::full);
    EXPECT_EQ(seriesRows, before) << "a refused row loses nothing";
    RemoveLastRow();
    EXPECT_EQ(seriesRows.size(), 49u);
    EXPECT_EQ(RecordRow({100, 200, 120, 240}), RecordResult::added);
}

// Each checked prediction is kept, and the platform gets each under its own
// row number: only the state just recorded without one takes it in.
TEST_F(Series, ACheckedPredictionJoinsTheRowJustRecordedOrIsARowOfItsOwn)
{
    const auto predicted = [](SeriesRow row, int prediction) {
        row.prediction = prediction;
        row.predictedQuantity = 3;
        return row;
    };
    const SeriesRow state{300, 200, 120, 80};
    EXPECT_EQ(RecordRow(state), RecordResult::added);
    EXPECT_EQ(RecordRow(predicted(state, 85)), RecordResult::predictionAdded);
    EXPECT_EQ(RecordRow(predicted(state, 82)), RecordResult::added) << "checked again after moving away and back";
    EXPECT_EQ(RecordRow(state), RecordResult::sameAsLast) << "m in the state just checked";
    ASSERT_EQ(seriesRows.size(), 2u);
    EXPECT_EQ(seriesRows[0].prediction, 85);
    EXPECT_EQ(seriesRows[1].prediction, 82);
}

TEST_F(Series, CsvAndTabTextByteForByte)
{
    RecordRow({300, 200, 120, 80});
    RecordRow({296, 200, 120, 81});
    RecordRow({300, 200, 0, 0});
    EXPECT_EQ(SeriesCsv(KeptRows()),
              "\xEF\xBB\xBFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n"
              "1;300;200;120;80;0,667;0,667\r\n"
              "2;296;200;120;81;0,675;0,676\r\n"
              "3;300;200;0;0;;0,667\r\n");
    EXPECT_EQ(SeriesTabText(KeptRows()),
              "Nr.\tg in cm\tb in cm\tG in cm\tB in cm\tB : G\tb : g\r\n"
              "1\t300\t200\t120\t80\t0,667\t0,667\r\n"
              "2\t296\t200\t120\t81\t0,675\t0,676\r\n"
              "3\t300\t200\t0\t0\t\t0,667\r\n");
    ClearSeries();
    EXPECT_EQ(SeriesCsv(KeptRows()), "\xEF\xBB\xBFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n");
}

// The aperture lesson's columns, worked out by hand from its optics:
// S = D (g + b) / g, or D |b - bSharp| / bSharp with bSharp = f g / (g - f),
// and the brightness D^2 (200 / b)^2; with a lens, 100 / g and 100 / b in
// 1/m and the row's own focal length g b / (g + b).
TEST_F(Series, ApertureColumnsFollowTheRowsThatHaveThem)
{
    RecordRow({300, 200, 120, 80, true, 10, 0});     // S 16,67, S : D 5/3, E 100
    RecordRow({300, 150, 120, 60, true, 4, 100, HoleShape::triangle, 3});  // at bSharp = 150: S 0
    RecordRow({300, 200, 120, 80});                  // recorded with the ideal pinhole
    RecordRow({100, 200, 120, 240, true, 5, 150, HoleShape::square, 2});  // g < f: bSharp = -300, no sharp image; S = 5 * 5/3
    RecordRow({300, 200, 120, 80, true, 0, 80});     // bSharp = 109,09; no spot, so no S : D, no brightness factor
    EXPECT_EQ(SeriesCsv(KeptRows()), "\xEF\xBB\xBFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g;D in cm;Form;Lochzahl;S in cm;S : D;"
                           "Helligkeit;f in cm;scharf;1/g in 1/m;1/b in 1/m;gb/(g+b) in cm\r\n"
                           "1;300;200;120;80;0,667;0,667;10;Kreis;1;16,7;1,667;100;;;;;\r\n"
                           "2;300;150;120;60;0,500;0,500;4;Dreieck;3;0,0;0,000;28;100;ja;0,333;0,667;100,0\r\n"
                           "3;300;200;120;80;0,667;0,667;;;;;;;;;;;\r\n"
                           "4;100;200;120;240;2,000;2,000;5;Quadrat;2;8,3;1,667;25;150;nein;1,000;0,500;66,7\r\n"
                           "5;300;200;120;80;0,667;0,667;0;Kreis;1;0,0;;;80;ja;0,333;0,500;120,0\r\n");
    std::vector<SeriesRow> read;
    ASSERT_TRUE(ReadSeriesCsv(SeriesCsv(KeptRows()), read));
    EXPECT_EQ(read, seriesRows);
    // A file from before the shape and number were recorded: round holes, one each.
    const std::string older = "Nr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g;D in cm;S in cm;S : D;Helligkeit;f in cm;scharf\r\n";
    ASSERT_TRUE(ReadSeriesCsv(older + "1;300;200;120;80;0,667;0,667;10;16,7;1,667;100,00;;\r\n2;300;200;120;80;;;;;;;;\r\n",
                              read));
    EXPECT_EQ(read, (std::vector<SeriesRow>{{300, 200, 120, 80, true, 10, 0}, {300, 200, 120, 80}}));
    const std::string header = "Nr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g;D in cm;Form;Lochzahl;S in cm;S : D;"
                               "Helligkeit;f in cm;scharf\r\n";
    for (const std::string& bad :
         {header + "1;300;200;120;80;;;7;Kreis;1;;;;;\r\n", header + "1;300;200;120;80;;;10;Kreis;1;;;;90;\r\n",
          header + "1;300;200;120;80;;;;;;;;;100;\r\n", header + "1;300;200;120;80;;;10\r\n",
          header + "1;300;200;120;80;;;10;Oval;1;;;;;\r\n", header + "1;300;200;120;80;;;10;Kreis;4;;;;;\r\n",
          header + "1;300;200;120;80;;;10;Circle;1;;;;;\r\n", older + "1;300;200;120;80;;;10;Kreis;1;;;;;\r\n"}) {
        read.clear();
        EXPECT_FALSE(ReadSeriesCsv(bad, read)) << bad;
    }
}

// The lesson's measurement: D = 2, 4, 6 and 8 cm at one g and b.
TEST_F(Series, HoleSizesGiveOneSpreadAndBrightnessesAsTheAreas)
{
    SetStartValues();
    objectX = 180;  // g = 200
    imageDistance = 150;
    for (const int D : {2, 4, 6, 8}) {
        aperture.diameter = D;
        RecomputeDerivedValues();
        RecordShownValues();
    }
    aperture = {};
    ASSERT_EQ(seriesRows.size(), 4u);
    // E = D^2 (200 / b)^2 = 7,11, 28,44, 64 and 113,78: whole from 10 on.
    const char* brightness[] = {"7,11", "28", "64", "114"};
    for (std::size_t i = 0; i < seriesRows.size(); ++i) {
        const ApertureCells cells = ApertureCellsOf(WholeRowOf(seriesRows[i]));
        EXPECT_EQ(cells.spread, "1,750");  // (200 + 150) / 200
        EXPECT_EQ(cells.brightness, brightness[i]);
    }
    EXPECT_EQ(ApertureCellsOf(WholeRowOf(seriesRows[3])).spot, "14,0");
}

// Half of the lens covered is a state of its own: "m" records it beside the
// open one, with the light of the half left open (E = (10 * 200 / 200)^2 =
// 100 open, 50 with half a disc covered, 500/9 with a triangle's lower part
// open), and the file, the platform's report and the reader keep the cover.
TEST_F(Series, ACoveredHoleIsARowOfItsOwnWithItsOwnLight)
{
    SetStartValues();
    objectX = 120;  // g = 260
    imageDistance = 200;
    aperture = {10, HoleShape::circle, 1, 100};
    RecomputeDerivedValues();
    RecordShownValues();
    for (const HoleCover cover : {HoleCover::upper, HoleCover::lower}) {
        aperture.cover = cover;
        RecordShownValues();
    }
    aperture = {10, HoleShape::triangle, 1, 100, HoleCover::upper};
    RecordShownValues();
    aperture.diameter = 0;  // a cover over no hole covers nothing
    RecordShownValues();
    aperture = {};
    ASSERT_EQ(seriesRows.size(), 5u);
    const char* brightness[] = {"100", "50", "50", "56", ""};
    const char* covers[] = {"keine", "oben", "unten", "oben", "keine"};
    for (std::size_t i = 0; i < seriesRows.size(); ++i)
        EXPECT_EQ(ApertureCellsOf(WholeRowOf(seriesRows[i])).brightness, brightness[i]) << i;
    EXPECT_NE(RowResponse(WholeRowOf(seriesRows[1])).find(";D=10;abdeckung=oben;"), std::string::npos);
    EXPECT_EQ(RowResponse(WholeRowOf(seriesRows[0])).find("abdeckung"), std::string::npos);

    RecordRow({300, 200, 120, 80});  // without the aperture: no cover
    const std::string csv = SeriesCsv(KeptRows());
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(csv.substr(at, end - at));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_TRUE(lines[0].ends_with(";gb/(g+b) in cm;Abdeckung")) << lines[0];
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(lines[i + 1].substr(lines[i + 1].rfind(';') + 1), covers[i]) << i;
    EXPECT_EQ(lines[6].back(), ';');
    std::vector<SeriesRow> read;
    ASSERT_TRUE(ReadSeriesCsv(csv, read));
    EXPECT_EQ(read, seriesRows);
    language = Language::english;
    ASSERT_TRUE(ReadSeriesCsv(SeriesCsv(KeptRows()), read));
    EXPECT_EQ(read, seriesRows);
    EXPECT_NE(SeriesCsv(KeptRows()).find(",Cover\r\n"), std::string::npos);
    language = Language::german;
    // A cover the file does not know, or one on a row without a hole, is damage.
    for (const auto& [from, to] : {std::pair{";oben\r\n", ";halb\r\n"}, {";0,667;;;;;;;;;;;;\r\n", ";0,667;;;;;;;;;;;;oben\r\n"}}) {
        std::string bad = csv;
        ASSERT_NE(bad.find(from), std::string::npos) << from;
        bad.replace(bad.find(from), std::string(from).size(), to);
        EXPECT_FALSE(ReadSeriesCsv(bad, read)) << to;
    }
}

// In English the file has commas and decimal points (as English spreadsheets
// open it) and English words; either language reads either file back.
TEST_F(Series, EnglishFilesHaveCommasAndDecimalPointsAndEitherLanguageReadsBoth)
{
    RecordRow({300, 200, 120, 80});
    RecordRow({300, 150, 120, 60, true, 4, 100, HoleShape::triangle, 2});
    const std::string german = SeriesCsv(KeptRows());
    language = Language::english;
    const std::string english = SeriesCsv(KeptRows());
    EXPECT_EQ(english, "\xEF\xBB\xBFNo.,u in cm,v in cm,h in cm,h' in cm,h' : h,v : u,D in cm,Shape,Holes,S in cm,S : D,"
                       "Brightness,f in cm,sharp,1/u in 1/m,1/v in 1/m,uv/(u+v) in cm\r\n"
                       "1,300,200,120,80,0.667,0.667,,,,,,,,,,,\r\n"
                       "2,300,150,120,60,0.500,0.500,4,Triangle,2,0.0,0.000,28,100,yes,0.333,0.667,100.0\r\n");
    EXPECT_EQ(SeriesTabText(KeptRows()), "No.\tu in cm\tv in cm\th in cm\th' in cm\th' : h\tv : u\tD in cm\tShape\tHoles\tS in cm\t"
                               "S : D\tBrightness\tf in cm\tsharp\t1/u in 1/m\t1/v in 1/m\tuv/(u+v) in cm\r\n"
                               "1\t300\t200\t120\t80\t0.667\t0.667\t\t\t\t\t\t\t\t\t\t\t\r\n"
                               "2\t300\t150\t120\t60\t0.500\t0.500\t4\tTriangle\t2\t0.0\t0.000\t28\t100\tyes\t0.333\t"
                               "0.667\t100.0\r\n");
    for (const Language in : {Language::english, Language::german}) {
        language = in;
        for (const std::string& text : {german, english}) {
            std::vector<SeriesRow> read;
            EXPECT_TRUE(ReadSeriesCsv(text, read)) << text;
            EXPECT_EQ(read, seriesRows);
        }
    }
    std::vector<SeriesRow> read;
    EXPECT_FALSE(ReadSeriesCsv("No.;u in cm;v in cm;h in cm;h' in cm;h' : h;v : u\r\n", read))
        << "English names with German separators are no file of ours";
}

// A learning platform keeps the series in SCORM 1.2's suspend_data, the CSV
// text with each line end as one "|": at most 4096 characters, even for 50
// rows of the widest values the buttons reach (g 50-370, b 60-258, G 30-160,
// so B up to 826 and quotients up to 5,160).
TEST_F(Series, AFullSeriesOfTheWidestValuesFitsALearningPlatformsSuspendData)
{
    // With the aperture lesson's widest cells too: S 123,2 cm, S : D 6,160,
    // brightness 4444,44 (D 20 at b 60), "Dreieck", f 150 and "nein".
    for (int i = 0; i < seriesLimit; ++i)
        seriesRows.push_back(i % 2 ? SeriesRow{370, 258, 160, 826, true, 20, 150, HoleShape::triangle, 3}
                                   : SeriesRow{50, 258, 160, 826, true, 20, 0, HoleShape::triangle, 3});
    seriesRows[1] = {50, 60, 160, 826, true, 20, 150, HoleShape::triangle, 3};
    for (const Language in : {Language::german, Language::english}) {
        language = in;
        std::string kept = SeriesCsv(KeptRows()).substr(3);  // the page's text has no byte-order mark
        for (std::size_t at; (at = kept.find("\r\n")) != std::string::npos;) kept.replace(at, 2, "|");
        EXPECT_LE(kept.size(), 4096u);
        EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), [](char c) { return c >= ' ' && c <= '~'; }))
            << "one byte per character, and no line break";
    }
    language = Language::german;
}

TEST_F(Series, WhatIsWrittenIsReadBackAndAnythingElseIsRefused)
{
    for (int i = 0; i < seriesLimit; ++i) RecordRow({300 - 2 * i, 200 + i, 120 - i, 80 + i});
    const std::string full = SeriesCsv(KeptRows());
    std::vector<SeriesRow> read;
    ASSERT_TRUE(ReadSeriesCsv(full, read));
    EXPECT_EQ(read, seriesRows);
    std::string withoutMark = full.substr(3);
    ASSERT_TRUE(ReadSeriesCsv(withoutMark, read)) << "a file saved again without the byte-order mark";
    std::string plainLineEnds;
    for (const char c : full)
        if (c != '\r') plainLineEnds += c;
    ASSERT_TRUE(ReadSeriesCsv(plainLineEnds, read));
    EXPECT_EQ(read, seriesRows);

    const std::string header = "Nr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n";
    const std::vector<SeriesRow> untouched = {{1, 2, 3, 4}};
    for (const std::string& bad : {std::string(), std::string("\x00\x01garbage", 9), std::string("Nr.;g;b\r\n"),
                                   header + "2;300;200;120;80;0,667;0,667\r\n",
                                   header + "1;300;200;120\r\n",
                                   header + "1;300;200;120;80;0,667;0,667;9\r\n",
                                   header + "1;3x0;200;120;80;;\r\n",
                                   header + "1;-300;200;120;80;;\r\n",
                                   header + "1;0;200;120;80;;\r\n",
                                   header + "1;99999;200;120;80;;\r\n",
                                   full + "51;300;200;120;80;;\r\n"}) {
        read = untouched;
        EXPECT_FALSE(ReadSeriesCsv(bad, read)) << bad.substr(0, 80);
        EXPECT_EQ(read, untouched);
    }
    ASSERT_TRUE(ReadSeriesCsv(header, read));
    EXPECT_TRUE(read.empty()) << "a header alone is an empty series";
}

// "m" takes the shown values into the file at once; the next start reads them.
TEST_F(Series, TheKeyMKeepsTheShownValuesInTheFile)
{
    objectDistance = 296;
    imageDistance = 200;
    objectSize = 120;
    imageSize = 81;
    InteractionLocals locals;
    ApplyKey("m", locals);
    EXPECT_EQ(seriesNote, "Messwert 1 \xC3\xBC" "bernommen: g = 296 cm, b = 200 cm, G = 120 cm, B = 81 cm");
    EXPECT_EQ(ReadFile(SeriesFilePath()), SeriesCsv(KeptRows()));
    ApplyKey("m", locals);
    EXPECT_EQ(seriesNote, "Dieser Messwert steht schon in Zeile 1.");
    ForgetPassingNote();
    EXPECT_EQ(seriesNote, "Dieser Messwert steht schon in Zeile 1.") << "true while the values stay";
    imageDistance = 202;
    ForgetPassingNote();
    EXPECT_EQ(seriesNote, "") << "the values changed: the note is stale";
    imageDistance = 200;
    ApplyKey("\xFFl", locals);
    EXPECT_TRUE(seriesRows.empty()) << "the page's request to remove the last row";
    ApplyKey("m", locals);
    ClearSeries();
    LoadKeptSeries();
    ASSERT_EQ(seriesRows.size(), 1u);
    EXPECT_EQ(seriesRows[0], (SeriesRow{296, 200, 120, 81}));
}

// A file that cannot be read is never overwritten: it is put aside, said
// once, and a new series begins; an older one put aside stays as well.
TEST_F(Series, AnUnreadableFileIsKeptAsideAndANewSeriesBegins)
{
    const std::filesystem::path file = SeriesFilePath();
    WriteFile(file, "Tabelle von Hand;ge\xE4ndert\n1;2;3\n");
    WriteFile(file.string() + ".bak", "an older one");
    seriesRows = {{1, 2, 3, 4}};
    LoadKeptSeries();
    EXPECT_TRUE(seriesRows.size() == 1) << "loading refused: the series in memory is not replaced";
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(ReadFile(file.string() + ".2.bak"), "Tabelle von Hand;ge\xE4ndert\n1;2;3\n");
    EXPECT_EQ(ReadFile(file.string() + ".bak"), "an older one");
    EXPECT_NE(seriesNote.find(".2.bak"), std::string::npos) << seriesNote;
}

// A folder that cannot be written (here /proc, where not even root may
// create a file): one message, the program goes on, the series stays in memory.
TEST_F(Series, AFolderThatCannotBeWrittenGivesOneMessageAndKeepsTheSeriesInMemory)
{
    ChooseSeriesFolder("/proc");
    objectDistance = 300;
    imageDistance = 200;
    objectSize = 120;
    imageSize = 80;
    RecordShownValues();
    const std::string first = NoteWithWarning();
    objectDistance = 298;
    RecordShownValues();
    const std::string second = NoteWithWarning();
    EXPECT_NE(first.find("kann nicht gespeichert werden"), std::string::npos) << first;
    EXPECT_EQ(seriesRows.size(), 2u);
    EXPECT_EQ(second.find("Messwert 2"), 0u) << second;
    EXPECT_NE(second.find("kann nicht gespeichert werden"), std::string::npos) << "the warning stands: " << second;
    ChooseSeriesFolder(std::getenv("HOME"));
    objectDistance = 296;
    RecordShownValues();
    EXPECT_EQ(seriesWarning, "") << "a save that works ends it";
}

// Another program saving the same series holds the lock beside it: a save
// waits for it, and one that waits in vain keeps its row in memory, says
// why, and joins it to the file with the next save that gets the lock.
TEST_F(Series, AnotherProgramsSaveIsWaitedForAndNothingIsLostWhileItLasts)
{
    const int other = open(SeriesLockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    objectDistance = 300, imageDistance = 200, objectSize = 120, imageSize = 80;
    RecordShownValues();
    EXPECT_EQ(seriesRows.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(SeriesFilePath())) << "nothing written while the other saves";
    EXPECT_NE(seriesWarning.find(CauseText(KeepResult::busy)), std::string::npos) << seriesWarning;
    // The other's save ends while this one waits: this one's goes through, both rows in it.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        flock(other, LOCK_UN);
    });
    objectDistance = 298;
    RecordShownValues();
    release.join();
    EXPECT_EQ(seriesWarning, "");
    std::vector<SeriesRow> kept;
    ASSERT_TRUE(ReadSeriesCsv(ReadFile(SeriesFilePath()), kept));
    EXPECT_EQ(kept.size(), 2u);
    EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), 0) << "the lock is let go after the save";
    close(other);
}

// Another program changed the file between two saves (a second window, a
// teacher's spreadsheet): the next "m" adds its row to what is there now,
// and Backspace first shows the rows as they are now, removing nothing.
TEST_F(Series, ChangesMadeElsewhereAreReadBackNotWrittenOver)
{
    objectDistance = 300, imageDistance = 200, objectSize = 120, imageSize = 80;
    RecordShownValues();
    objectDistance = 298;
    RecordShownValues();
    // Elsewhere: the wrong row 2 deleted, two rows added.
    const std::vector<SeriesRow> theirs = {{300, 200, 120, 80}, {250, 200, 120, 96}, {200, 200, 120, 120}};
    WriteFile(SeriesFilePath(), SeriesCsv(WholeRowsOf(theirs)));
    objectDistance = 296;
    RecordShownValues();
    ASSERT_EQ(seriesRows.size(), 4u);
    EXPECT_EQ(seriesRows[1], (SeriesRow{250, 200, 120, 96}));
    EXPECT_EQ(seriesRows[3].g, 296);
    EXPECT_EQ(ReadFile(SeriesFilePath()), SeriesCsv(KeptRows()));
    // Elsewhere again: a fifth row. Backspace shows it and removes nothing.
    std::vector<SeriesRow> added = seriesRows;
    added.push_back({180, 200, 120, 133});
    WriteFile(SeriesFilePath(), SeriesCsv(WholeRowsOf(added)));
    RemoveLastMeasurement();
    EXPECT_EQ(seriesRows.size(), 5u);
    EXPECT_EQ(seriesNote, CurrentTexts().series.changedElsewhere);
    RemoveLastMeasurement();
    EXPECT_EQ(seriesRows.size(), 4u) << "pressed again, it removes";
    // Unreadable there now: put aside, as at the start, and this run's rows kept.
    WriteFile(SeriesFilePath(), "kaputt");
    objectDistance = 294;
    RecordShownValues();
    EXPECT_EQ(seriesRows.size(), 5u);
    EXPECT_EQ(ReadFile(SeriesFilePath() + ".bak"), "kaputt");
    EXPECT_EQ(ReadFile(SeriesFilePath()), SeriesCsv(KeptRows()));
}

// The panel's foot while a warning stands: the warning in full when it is
// all there is to say; beside a note that needs the room (a check's
// result), the note whole and the warning in one line.
TEST_F(Series, TheStandingWarningLeavesRoomForWhatACheckSays)
{
    seriesWarning = "Die Messreihe kann nicht gespeichert werden: Der Ordner ist nicht erreichbar. Die Werte "
                    "bleiben, solange das Programm l\u00E4uft.";
    const std::vector<std::string> alone = SeriesNoteLines(seriesNote, seriesWarning, "");
    ASSERT_EQ(alone.size(), 4u);
    EXPECT_EQ(alone[0].rfind("Die Messreihe kann nicht", 0), 0u);
    seriesNote = "Vorhersage 85\u00A0cm, im Bild 80\u00A0cm: 5\u00A0cm zu gro\u00DF (6\u00A0%), erlaubt 4\u00A0cm: "
                 "stimmt nicht.";
    const std::vector<std::string> both = SeriesNoteLines(seriesNote, seriesWarning, "");
    std::string joined;
    for (const std::string& line : both) joined += line + " ";
    EXPECT_LE(both.size(), 4u);
    EXPECT_NE(joined.find("stimmt nicht."), std::string::npos) << joined;
    EXPECT_NE(joined.find("Messreihe nicht gespeichert!"), std::string::npos) << joined;
    seriesWarning.clear();
    seriesNote.clear();
}

// A series file the user made private stays private after a save.
TEST_F(Series, ASaveKeepsTheFilesPermissions)
{
    objectDistance = 300, imageDistance = 200, objectSize = 120, imageSize = 80;
    RecordShownValues();
    std::filesystem::permissions(SeriesFilePath(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    objectDistance = 298;
    RecordShownValues();
    EXPECT_EQ(std::filesystem::status(SeriesFilePath()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(ReadFile(SeriesFilePath()), SeriesCsv(KeptRows()));
}

// The panel is drawn on the side page alone: the four pages of the picture
// stay as they were, whatever the panel shows.
TEST_F(Series, ThePanelNeverTouchesThePicturesPages)
{
    ShowFirstFrame();
    std::vector<std::vector<Colour>> before;
    for (int page = 0; page < pageCount; ++page)
        before.emplace_back(pages[page], pages[page] + pageWidth * pageHeight);
    InteractionLocals locals;
    for (const char* key : {"m", "t", "t", "m"}) ApplyKey(key, locals);
    for (int i = 0; i < 60; ++i) {
        objectDistance = 300 - i;
        RecordShownValues();  // past the 50-row limit: the panel says so
    }
    RedrawSeriesPanel();
    for (int page = 0; page < pageCount; ++page)
        EXPECT_TRUE(std::equal(before[page].begin(), before[page].end(), pages[page])) << "page " << page;
    EXPECT_TRUE(SidePageShown());
    EXPECT_NE(seriesNote.find("voll"), std::string::npos);
    // The table's rows are drawn in black on the backdrop's grey.
    int ink = 0;
    for (int y = 16; y < 240; ++y)
        for (int x = 0; x < sidePageWidth; ++x) ink += PageRow(sidePage, y)[x] == 0xFF000000;
    EXPECT_GT(ink, 1000);
}

// What cannot be read and cannot be put aside either (every .bak name
// taken) is never written over: "m" keeps nothing on disk in this run, says
// so once, and the series lives in memory.
TEST_F(Series, AFileThatCanBeNeitherReadNorPutAsideIsNeverOverwritten)
{
    const std::string file = SeriesFilePath();
    const std::string unreadable = "Tabelle von Hand\n1;2;3\n";
    WriteFile(file, unreadable);
    for (int number = 1; number < 1000; ++number)
        WriteFile(file + (number == 1 ? "" : "." + std::to_string(number)) + ".bak", "taken");
    LoadKeptSeries();
    EXPECT_NE(seriesNote.find("nicht lesbar und bleibt unver\xC3\xA4ndert"), std::string::npos) << seriesNote;
    EXPECT_FALSE(SeriesKeptInThisRun());
    objectDistance = 300, imageDistance = 200, objectSize = 120, imageSize = 80;
    RecordShownValues();
    objectDistance = 250;
    RecordShownValues();
    EXPECT_EQ(ReadFile(file), unreadable);
    EXPECT_FALSE(std::filesystem::exists(file + ".neu"));
    EXPECT_EQ(seriesRows.size(), 2u);
    EXPECT_NE(seriesNote.find("Messwert 2"), std::string::npos) << "said once, at the start: " << seriesNote;
}

// "There is no file" may be created; a file that is there but cannot be
// opened or read (here a link that loops, or a folder in its place: root may
// open anything else) is left alone, as an unreadable one is.
TEST_F(Series, AFileThatCannotBeOpenedIsLeftAlone)
{
    const std::string file = SeriesFilePath();
    for (const bool loop : {true, false}) {
        std::filesystem::remove_all(file);
        if (loop) std::filesystem::create_symlink(file, file);
        else std::filesystem::create_directory(file);
        LoadKeptSeries();
        EXPECT_NE(seriesNote.find("l\xC3\xA4sst sich nicht \xC3\xB6" "ffnen"), std::string::npos) << seriesNote;
        objectDistance = 300, imageDistance = 200, objectSize = 120, imageSize = 80;
        RecordShownValues();
        EXPECT_EQ(std::filesystem::is_symlink(file), loop);
        EXPECT_EQ(std::filesystem::is_directory(std::filesystem::symlink_status(file)), !loop);
        EXPECT_FALSE(std::filesystem::exists(file + ".bak"));
        EXPECT_EQ(seriesRows.size(), 1u);
        ClearSeries();
    }
    std::filesystem::remove_all(file);
    LoadKeptSeries();
    EXPECT_TRUE(SeriesKeptInThisRun()) << "no file: a new one may be made";
    RecordShownValues();
    EXPECT_EQ(ReadFile(file), SeriesCsv(KeptRows()));
}

// What cannot be opened when a change reads it back (here a link that
// loops; a spreadsheet's lock, a permission taken away) is not written over:
// the row waits in memory, the warning says why, and the next change once
// the file is back keeps it after the file's rows.
TEST_F(Series, AFileOutOfReachDuringARunIsNotWrittenOver)
{
    const std::string file = SeriesFilePath();
    objectDistance = 300, imageDistance = 200, objectSize = 120, imageSize = 80;
    RecordShownValues();
    const std::string first = ReadFile(file);
    std::filesystem::remove(file);
    std::filesystem::create_symlink(file, file);
    objectDistance = 250;
    RecordShownValues();
    EXPECT_TRUE(std::filesystem::is_symlink(file)) << "not written over";
    EXPECT_EQ(seriesRows.size(), 2u);
    EXPECT_NE(seriesWarning.find(CurrentTexts().series.causes[2]), std::string::npos) << seriesWarning;
    // Back, with a row another program added meanwhile.
    std::filesystem::remove(file);
    std::vector<SeriesRow> rows;
    ASSERT_TRUE(ReadSeriesCsv(first, rows));
    rows.push_back(SeriesRow{280, 200, 120, 86});
    WriteFile(file, SeriesCsv(WholeRowsOf(rows)));
    objectDistance = 200;
    RecordShownValues();
    ASSERT_TRUE(ReadSeriesCsv(ReadFile(file), rows));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].g, 280) << "the other program's row stays";
    EXPECT_EQ(rows[2].g, 250) << "the row that waited";
    EXPECT_EQ(rows[3].g, 200);
    EXPECT_EQ(seriesWarning, "");
}

// Far more than any series a class records is not read (the page's heap is
// fixed): it counts as unreadable and is put aside whole.
TEST_F(Series, AFileFarLargerThanASeriesIsPutAsideUnread)
{
    const std::string file = SeriesFilePath();
    seriesRows = {{300, 200, 120, 80}};
    std::string large = SeriesCsv(KeptRows());
    while (large.size() <= 64 * 1024) large += "1;300;200;120;80;0,667;0,667\r\n";
    WriteFile(file, large);
    ClearSeries();
    LoadKeptSeries();
    EXPECT_TRUE(seriesRows.empty());
    EXPECT_EQ(ReadFile(file + ".bak"), large);
    EXPECT_TRUE(SeriesKeptInThisRun());
}

namespace {
// A small tmpfs of the test's own, as a school's full or read-only network
// folder stands for: mounting needs root (as CI runs), else the test skips.
class SmallDisk : public Series {
protected:
    std::string folder;
    bool mounted = false;
    void SetUp() override
    {
        Series::SetUp();
        folder = std::string(std::getenv("HOME")) + "/small-disk";
        std::filesystem::create_directory(folder);
        mounted = mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0755") == 0;
        if (!mounted) {
            GTEST_SKIP() << "mounting a tmpfs needs root: " << std::strerror(errno);
        }
        ChooseSeriesFolder(folder);
    }
    void TearDown() override
    {
        ChooseSeriesFolder(std::getenv("HOME"));
        if (mounted) umount2(folder.c_str(), MNT_DETACH);
        Series::TearDown();
    }
    // Fills what is left of the disk with one file.
    void Fill()
    {
        FILE* filler = std::fopen((folder + "/filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {}
        std::fclose(filler);
    }
};
}  // namespace

// A full disk: the save fails, the old file stays byte for byte, one message
// says so and the series stays in memory; once there is room it is saved.
TEST_F(SmallDisk, AFullDiskLeavesTheOldFileAndSaysSoOnce)
{
    objectDistance = 300, imageDistance = 200, objectSize = 120, imageSize = 80;
    RecordShownValues();
    const std::string first = ReadFile(SeriesFilePath());
    ASSERT_EQ(first, SeriesCsv(KeptRows()));
    Fill();
    for (int i = 0; i < 40; ++i) {  // a series larger than the old file's block
        objectDistance = 298 - 2 * i;
        RecordShownValues();
        EXPECT_EQ(seriesWarning, "Die Messreihe kann nicht gespeichert werden: Der Datentr\u00E4ger ist voll. Die "
                                 "Werte bleiben, solange das Programm l\u00E4uft.") << "on every change, with its cause";
    }
    EXPECT_NE(seriesNote.find("Messwert 41"), std::string::npos) << seriesNote;
    EXPECT_EQ(ReadFile(SeriesFilePath()), first);
    EXPECT_FALSE(std::filesystem::exists(SeriesFilePath() + ".neu"));
    EXPECT_EQ(seriesRows.size(), 41u);
    std::filesystem::remove(folder + "/filler");
    objectDistance = 200;
    RecordShownValues();
    EXPECT_EQ(ReadFile(SeriesFilePath()), SeriesCsv(KeptRows())) << "with room again, the whole series is saved";
    EXPECT_EQ(seriesWarning, "");
}

// A folder made read-only between two saves: the second fails and the
// first file stays.
TEST_F(SmallDisk, AFolderMadeReadOnlyBetweenTwoSavesKeepsTheFirst)
{
    objectDistance = 300, imageDistance = 200, objectSize = 120, imageSize = 80;
    RecordShownValues();
    const std::string first = ReadFile(SeriesFilePath());
    ASSERT_EQ(mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    objectDistance = 250;
    RecordShownValues();
    EXPECT_NE(seriesWarning.find("schreibgesch\u00FCtzt"), std::string::npos) << seriesWarning;
    EXPECT_EQ(ReadFile(SeriesFilePath()), first);
    EXPECT_EQ(seriesRows.size(), 2u);
}

// Rows recorded while saving fails are kept, whatever happens to the file
// meanwhile: the disk full, two rows recorded, room again and a row added
// by another program, then a save that works holds all of them, the other
// program's too.
TEST_F(SmallDisk, RowsFromAFailedSaveJoinTheFileAsItIsWhenASaveWorks)
{
    objectDistance = 300, imageDistance = 200, objectSize = 120, imageSize = 80;
    RecordShownValues();
    ASSERT_NO_FATAL_FAILURE(Fill());
    for (const int g : {298, 296}) {
        objectDistance = g;
        RecordShownValues();
    }
    ASSERT_FALSE(seriesWarning.empty()) << "the saves failed";
    std::filesystem::remove(folder + "/filler");
    WriteFile(SeriesFilePath(), SeriesCsv(WholeRowsOf({{300, 200, 120, 80}, {250, 200, 120, 96}})));
    objectDistance = 294;
    RecordShownValues();
    EXPECT_TRUE(seriesWarning.empty()) << seriesWarning;
    std::vector<int> kept;
    for (const SeriesRow& row : seriesRows) kept.push_back(row.g);
    EXPECT_EQ(kept, (std::vector<int>{300, 250, 298, 296, 294}));
    EXPECT_EQ(ReadFile(SeriesFilePath()), SeriesCsv(KeptRows()));
}

// "Neue Stunde" for the next class, by "N" twice while the panel is shown:
// the lesson's start values and its aperture, its values hidden again, no
// panel, no rows (the file too). Any other key between cancels the question.
TEST_F(Series, NTwiceBeginsANewLessonAndAnotherKeyCancels)
{
    lesson = {};
    lesson.g = 250;
    lesson.hidden[3] = true;
    valuesRevealed = true;
    aperture = {10, HoleShape::triangle, 3, 100};
    objectX = 300;
    imageDistance = 150;
    objectSize = 60;
    InteractionLocals locals;
    ApplyKey("m", locals);  // shows the panel too
    ASSERT_EQ(seriesRows.size(), 1u);
    ASSERT_TRUE(SidePageShown());
    for (const std::string other : {"x", ""}) {
        ApplyPanelKey("N", locals);
        EXPECT_EQ(seriesNote, CurrentTexts().series.askNewLesson);
        ApplyPanelKey(other, locals);  // a pass without a key keeps the question
        if (other.empty()) break;
        EXPECT_EQ(seriesRows.size(), 1u) << "another key cancels";
        EXPECT_EQ(seriesNote, "");
    }
    ApplyPanelKey("N", locals);
    EXPECT_TRUE(seriesRows.empty());
    EXPECT_EQ(ReadFile(SeriesFilePath()), SeriesCsv(KeptRows())) << "the kept series is empty too";
    EXPECT_EQ(objectX, pinholeX - 250);
    EXPECT_EQ(imageDistance, 200);
    EXPECT_EQ(objectSize, 120);
    EXPECT_EQ(aperture, ApertureSettings{}) << "the lesson's own aperture: the ideal pinhole";
    EXPECT_FALSE(valuesRevealed);
    EXPECT_FALSE(SidePageShown());
    EXPECT_EQ(seriesNote, CurrentTexts().series.newLesson);
    lesson = {};
    valuesRevealed = false;
}

// The diagram's law: the least-squares slope through the origin, worked out
// by hand, to two decimals rounded half up, and on its own line what it
// stands for. Rows of another g or G (over b), or g or b (over G), fit no
// line through the origin: no law then.
TEST(DiagramLaw, IsTheFittedSlopeAndWhatItStandsForUnlessTheRowsDifferInWhatItHoldsFixed)
{
    const struct {
        std::vector<SeriesRow> rows;
        bool overG;
        Language in;
        const char* law;
        const char* quotient;
        bool mixed;
    } cases[] = {
        {{{300, 200, 120, 80}}, false, Language::german, "B = 0,40 \u00B7 b", "0,40 = G : g = 120 : 300", false},
        {{{300, 200, 120, 81}}, false, Language::german, "B = 0,41 \u00B7 b", "0,41 = G : g = 120 : 300", false},  // 0.405
        // 29000 / 72500 and 25060 / 62801 (0.399)
        {{{300, 200, 120, 80}, {300, 150, 120, 60}, {300, 100, 120, 40}}, false, Language::german, "B = 0,40 \u00B7 b",
         "0,40 = G : g = 120 : 300", false},
        {{{300, 200, 120, 80}, {300, 151, 120, 60}}, false, Language::german, "B = 0,40 \u00B7 b",
         "0,40 = G : g = 120 : 300", false},
        // Over G: 15000 / 22500.
        {{{300, 200, 120, 80}, {300, 200, 90, 60}}, true, Language::english, "h' = 0.67 \u00B7 h",
         "0.67 = v : u = 200 : 300", false},
        // Two values of g: 0,3975 would hold for neither row.
        {{{300, 200, 120, 80}, {302, 200, 120, 79}}, false, Language::german, "", "", true},
        {{{300, 200, 120, 80}, {302, 200, 120, 79}}, true, Language::german, "", "", true},
        {{{300, 200, 120, 80}, {300, 200, 90, 60}}, false, Language::german, "", "", true},  // two of G
        {{{300, 200, 120, 80}, {300, 150, 120, 60}}, true, Language::german, "", "", true},  // two of b
        {{}, false, Language::german, "", "", false},
        {{{300, 200, 0, 0}}, true, Language::german, "", "", false},
    };
    for (const auto& c : cases) {
        const SeriesLaw law = FittedLaw(WholeRowsOf(c.rows), c.overG, c.in);
        EXPECT_EQ(law.law, c.law) << c.law;
        EXPECT_EQ(law.quotient, c.quotient) << c.law;
        EXPECT_EQ(law.mixed, c.mixed) << c.law;
    }
    // The slope hides only where it gives a hidden value away: with G = 90
    // hidden beside g = 300, 0,30 would say G over b (B shown), b : g over G
    // does not; with g hidden it says g either way; with f alone, nothing.
    const auto lawWith = [](int quantity, bool overG) {
        HiddenValues hidden{};
        hidden[static_cast<std::size_t>(quantity)] = true;
        return FittedLaw({ShownRowOf({300, 200, 90, 60, true, 10, 80}, hidden)}, overG, Language::german);
    };
    EXPECT_EQ(lawWith(2, false).law, "B = ? \u00B7 b");
    EXPECT_EQ(lawWith(2, false).quotient, "? = G : g");
    EXPECT_EQ(lawWith(0, false).law, "B = ? \u00B7 b");
    EXPECT_EQ(lawWith(0, true).law, "B = ? \u00B7 G");
    EXPECT_EQ(lawWith(1, true).law, "B = ? \u00B7 G") << "b : g over G gives b away";
    EXPECT_EQ(lawWith(1, false).law, "") << "b hidden: no point over b, so no law";
    EXPECT_EQ(lawWith(focalQuantity, false).law, "B = 0,30 \u00B7 b");
    EXPECT_EQ(lawWith(focalQuantity, false).quotient, "0,30 = G : g = 90 : 300");
    EXPECT_EQ(lawWith(sharpQuantity, true).law, "B = 0,67 \u00B7 G");
}

// Brightness to two digits, as the panel says it: whole and exact values as they are.
TEST(DiagramLaw, TwoDigitTextRoundsToTwoSignificantDigitsAndSaysWhetherItDid)
{
    const struct {
        long long numerator, denominator;
        const char* text;
        bool rounded;
    } cases[] = {
        {40000LL * 900, 260 * 260, "530", true},   // 532.54: D 30 at b 260
        {38447, 100, "380", true},                 // 384,47
        {1600, 1, "1600", false},
        {16, 1, "16", false},
        {40000LL * 225, 200 * 200, "225", false},  // D 15 at b 200: whole, said as it is
        {64000, 9000, "7,1", true},                // 7,11
        {1, 4, "0,25", false},
        {996, 100, "10", true},                    // 9,96 rounds up into the next decade
        {95, 1000, "0,095", false},
    };
    for (const auto& c : cases) {
        bool rounded = !c.rounded;
        EXPECT_EQ(TwoDigitText(c.numerator, c.denominator, ',', rounded), c.text) << c.text;
        EXPECT_EQ(rounded, c.rounded) << c.text;
    }
}

// "p" saves the picture beside the series, never over another file, and
// says where; a folder that cannot take it is said, and nothing is left.
TEST_F(Series, PSavesThePictureBesideTheSeriesAndSaysWhereOrWhyNot)
{
    InteractionLocals locals;
    ApplyKey("p", locals);
    ApplyKey("p", locals);
    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(SeriesFolder()))
        if (entry.path().filename().string().rfind("spektrolin-bild-", 0) == 0) saved.push_back(entry.path().string());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(ReadFile(saved[0]).substr(0, 8), "\x89PNG\r\n\x1A\n");
    EXPECT_EQ(seriesNote.rfind("Bild gespeichert: spektrolin-bild-", 0), 0u) << seriesNote;
    const std::string folder = SeriesFolder();
    ChooseSeriesFolder("/proc");
    ApplyKey("p", locals);
    EXPECT_EQ(seriesNote, "Das Bild kann nicht gespeichert werden: Der Ordner ist nicht erreichbar.");
    ChooseSeriesFolder(folder);
}

// Who measured, as a file's name carries it on every system: letters and
// digits of any accent, each run of anything else one hyphen, at most 60.
TEST(LearnerName, TheFilesPartKeepsLettersAndDigitsAndTheFieldOneTrimmedLine)
{
    const std::string sixty(60, 'a');
    const struct {
        std::string name, part;
    } parts[] = {
        {"Ada", "Ada"},
        {"Ada L. 7b", "Ada-L-7b"},
        {"  Jörg  Müller ", "Jörg-Müller"},
        {"Ærøskøbing Çelik Ñoño", "Ærøskøbing-Çelik-Ñoño"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a-b-c-d-e-f-g-h-i-j"},
        {"..\\..\\windows", "windows"},
        {"½ × ÷ §", ""},
        {"αβγ", "αβγ"},
        {"Дарья Ким", "Дарья-Ким"},
        {"محمد 7b", "محمد-7b"},
        {"李华", "李华"},
        {"Ada 😀 ♥ → Ben", "Ada-Ben"},
        {"Ａｄａ！", "Ａｄａ"},
        {"Ada\xFF\xC3", "Ada"},  // a malformed end is no letter
        {sixty + "bc", sixty},
        {std::string(59, 'a') + " b", std::string(59, 'a')},  // never ends in a hyphen
    };
    for (const auto& c : parts) EXPECT_EQ(FileNamePart(c.name), c.part) << c.name;
    EXPECT_EQ(SeriesFileStem("2026-12-15-1512", "Ada"), "messreihe-2026-12-15-1512-Ada");
    EXPECT_EQ(SeriesFileStem("2026-12-15-1512", " / "), "messreihe-2026-12-15-1512");
    EXPECT_EQ(FieldName("  Ada Lovelace \r\nBen"), "Ada Lovelace");
    EXPECT_EQ(FieldName(std::string(70, 'x')), std::string(60, 'x'));
    EXPECT_EQ(FieldName(std::string(70, '\xE4')).size(), 60u) << "characters, not bytes";  // malformed: one each
}

// F2 types who measured into the panel, where every key is the field's until
// Enter or Esc ("e" does not end, "m" does not record); each change is kept
// beside the series and read at the next start; Ctrl+S saves the series as
// the table shows it (a hidden value as "?") under the name, never over
// another file, and says where or why not; "Neue Stunde" forgets it.
TEST_F(Series, F2TypesWhoMeasuredWhichCtrlSPutsIntoTheSavedFilesName)
{
    lesson = {};
    lesson.hidden[3] = true;
    valuesRevealed = false;
    ShowFirstFrame();
    learnerName.clear();
    InteractionLocals locals;
    const auto press = [&locals](std::int32_t code) {
        {
            std::lock_guard lock(screenLock);
            QueueKeyCode(code);
        }
        return RunInteractionPass(locals);
    };
    const std::int32_t f2 = KeyCodeForNamedKey(NamedKey::f2, false, false);
    const std::int32_t enter = KeyCodeForNamedKey(NamedKey::enter, false, false);
    const std::int32_t escape = KeyCodeForNamedKey(NamedKey::escape, false, false);
    const std::int32_t backspace = KeyCodeForNamedKey(NamedKey::backspace, false, false);
    press('m');
    ASSERT_EQ(seriesRows.size(), 1u);
    press(f2);
    EXPECT_TRUE(nameTyping);
    EXPECT_TRUE(SidePageShown());
    EXPECT_EQ(seriesNote, "");
    // "J", "ö" (the code page's 0x94), "r", "x", Backspace, "g", then keys
    // that would act outside the field.
    for (const std::int32_t key : {0x20, 'J' + 0, 0x94, 'r' + 0, 'x' + 0}) press(key);
    press(backspace);
    for (const char key : std::string("g eml")) EXPECT_EQ(press(key), PassResult::busy);
    EXPECT_EQ(learnerName, "Jörg eml") << "no space leads";
    EXPECT_EQ(seriesRows.size(), 1u);
    EXPECT_EQ(objectX, pinholeX - 300);
    EXPECT_EQ(ReadFile(NameFilePath()), "Jörg eml") << "kept at once";
    for (int i = 0; i < 4; ++i) press(backspace);
    press(enter);
    EXPECT_FALSE(nameTyping);
    EXPECT_EQ(learnerName, "Jörg");
    press(f2);
    press('Z');
    press(escape);
    EXPECT_EQ(learnerName, "Jörg") << "Esc brings back the name before";
    EXPECT_EQ(ReadFile(NameFilePath()), "Jörg");
    learnerName.clear();
    LoadKeptName();
    EXPECT_EQ(learnerName, "Jörg") << "read at the next start";

    const std::int32_t ctrlS = KeyCodeForCtrlLetter('s');
    press(ctrlS);
    press(ctrlS);
    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(SeriesFolder()))
        if (entry.path().filename().string().starts_with("messreihe-")) saved.push_back(entry.path().filename().string());
    std::sort(saved.begin(), saved.end(), [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    ASSERT_EQ(saved.size(), 2u);
    const std::string stamp = saved[0].substr(10, 15);  // 2026-12-15-1512
    EXPECT_EQ(saved[0], "messreihe-" + stamp + "-Jörg.csv");
    EXPECT_TRUE(saved[1] == "messreihe-" + stamp + "-Jörg-2.csv" || saved[1].find(stamp) == std::string::npos) << saved[1];
    const std::string text = ReadFile(SeriesFolder() + "/" + saved[0]);
    EXPECT_EQ(text, SeriesCsv(ShownRows()));
    EXPECT_NE(text.find(";120;?;"), std::string::npos) << "B hidden: " << text;
    EXPECT_EQ(seriesNote.rfind("Messreihe gespeichert: messreihe-", 0), 0u) << seriesNote;
    const std::string folder = SeriesFolder();
    ChooseSeriesFolder("/proc");
    press(ctrlS);
    EXPECT_EQ(seriesNote, "Die Messreihe kann nicht als Datei gespeichert werden: Der Ordner ist nicht erreichbar.");
    press(f2);
    press('x');
    EXPECT_EQ(seriesNote.rfind("Der Name kann nicht gespeichert werden: Der Ordner ist nicht erreichbar.", 0), 0u)
        << seriesNote;
    EXPECT_EQ(learnerName, "Jörgx") << "it stays while the program runs";
    press(escape);
    ChooseSeriesFolder(folder);
    press('N');
    press('N');
    EXPECT_EQ(learnerName, "");
    EXPECT_EQ(ReadFile(NameFilePath()), "") << "forgotten for the next class";
    lesson = {};
}

// "d" switches the panel's diagram to B : G over b : g: the row (300, 200,
// 120, 80) is the point (0,667 | 0,667), at column 40 + 667 * 268 / 1000 and
// row 360 - 667 * 98 / 1000 of the side page (ticks 0,2 apart); hidden B
// gives no point; "d" again shows B over b.
TEST_F(Series, DSwitchesToTheQuotientsDiagramWhichHidesWhatIsHidden)
{
    RecordRow({300, 200, 120, 80});
    ShowSidePage(true);
    InteractionLocals locals;
    const auto pointShown = [] { return (PageRow(sidePage, 295)[219] & 0xFFFFFF) == 0xC00000; };
    ApplyPanelKey("d", locals);
    EXPECT_EQ(seriesDiagram, SeriesDiagram::quotients);
    EXPECT_TRUE(pointShown());
    lesson.hidden[3] = true;
    RedrawSeriesPanel();
    EXPECT_FALSE(pointShown()) << "B : G gives B away";
    lesson.hidden[3] = false;
    ApplyPanelKey("d", locals);
    EXPECT_EQ(seriesDiagram, SeriesDiagram::image) << "no lens, no lens diagram";
    EXPECT_FALSE(pointShown());
    ShowSidePage(false);
}

// The desktop diagram keeps every tick value inside the panel: b = 250
// makes ticks 50 apart, the last "250" under column 308 would reach the
// window's edge (column 319); B : G of 1,000 makes ticks 0,2 apart up to
// "1,0". Rows of two g fit no line: no blue pixel in the frame.
TEST_F(Series, TheDiagramsLabelsStayInsideAndMixedRowsGetNoLine)
{
    RecordRow({250, 250, 100, 100});
    ShowSidePage(true);
    InteractionLocals locals;
    const auto ink = [](int left, int right) {
        int count = 0;
        for (int y = 365; y <= 381; ++y)
            for (int x = left; x <= right; ++x) count += (PageRow(sidePage, y)[x] & 0xFFFFFF) == (sideInk & 0xFFFFFF);
        return count;
    };
    for (const SeriesDiagram diagram : {SeriesDiagram::image, SeriesDiagram::quotients}) {
        while (seriesDiagram != diagram) ApplyPanelKey("d", locals);
        RedrawSeriesPanel();
        EXPECT_GT(ink(292, 315), 0) << "the last tick's value";
        EXPECT_EQ(ink(316, 319), 0) << "within 4 columns of the edge";
    }
    while (seriesDiagram != SeriesDiagram::image) ApplyPanelKey("d", locals);
    const auto bluePixels = [] {
        int count = 0;
        for (int y = 262; y <= 360; ++y)
            for (int x = 40; x <= 308; ++x) count += (PageRow(sidePage, y)[x] & 0xFFFFFF) == 0x0060C0;
        return count;
    };
    RedrawSeriesPanel();
    EXPECT_GT(bluePixels(), 0) << "one row: its line";
    RecordRow({300, 250, 100, 83});
    seriesNote.clear();
    RedrawSeriesPanel();
    EXPECT_EQ(bluePixels(), 0) << "g 250 and 300: no line";
    EXPECT_TRUE(ShownLaw(false).mixed);
    ShowSidePage(false);
}

// With a lens row, "d" goes on to 1/b over 1/g: the point (1/300 cm,
// 1/200 cm) = (0,333, 0,5) in 1/m at the top of a frame of 0,5 and the
// line of f = 120 cm; while f is hidden, the point alone.
TEST_F(Series, DGoesOnToTheLensDiagramWhoseLineWaitsWhileFIsHidden)
{
    RecordRow({300, 200, 120, 80, true, 10, 120});
    ShowSidePage(true);
    InteractionLocals locals;
    ApplyPanelKey("d", locals);
    ApplyPanelKey("d", locals);
    EXPECT_EQ(seriesDiagram, SeriesDiagram::lens);
    const auto pixel = [](int x, int y) { return PageRow(sidePage, y)[x] & 0xFFFFFF; };
    EXPECT_EQ(pixel(40 + 178, 262), 0xC00000u);
    // 1/b = 8,33 - 1/g: within the frame from (3,33; 5) to (5; 3,33) 1/m.
    const auto blueAt = [&] {
        int blue = 0;
        for (int x = 41; x < 308; ++x)
            for (int y = 263; y < 360; ++y) blue += pixel(x, y) == 0x0060C0;
        return blue;
    };
    EXPECT_GT(blueAt(), 50);
    lesson.focalHidden = true;
    lesson.aperture.focalLength = 120;
    RedrawSeriesPanel();
    EXPECT_EQ(blueAt(), 0);
    EXPECT_EQ(pixel(40 + 178, 262), 0xC00000u);
    ApplyPanelKey("d", locals);
    EXPECT_EQ(seriesDiagram, SeriesDiagram::image);
    ShowSidePage(false);
}
