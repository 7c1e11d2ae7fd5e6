// The class's results from a learning platform's report: the reports of
// tests/data/reports (written by make_reports.py from the download's format,
// not by this program), and what the class's results state of them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "model/class_figures.h"
#include "model/class_results.h"
#include "model/gate.h"
#include "model/platform_report.h"
#include "model/report.h"
#include "model/series.h"

namespace {
std::string ReportText(const std::string& name)
{
    std::ifstream file(std::string(SPEKTROLIN_TEST_DATA) + "/reports/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

const ClassFile* Named(const std::vector<ClassFile>& files, const std::string& learner)
{
    for (const ClassFile& file : files)
        if (file.learner == learner) return &file;
    return nullptr;
}

std::size_t IndexOf(const std::vector<ClassFile>& files, const std::string& learner)
{
    return static_cast<std::size_t>(Named(files, learner) - files.data());
}
}  // namespace

// fputcsv with a tab: quotes around cells with a space, a tab, a quote or a
// line end, a quote inside doubled; LF or CRLF.
TEST(PlatformReport, TabCellsAsTheDownloadQuotesThem)
{
    const auto cells = TabCells("\xEF\xBB\xBF\"Ada Lovelace\"\t1\t\"a\tb\"\t\"say \"\"hi\"\"\"\r\n\"two\nlines\"\t\t-\nlast");
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0], (std::vector<std::string>{"Ada Lovelace", "1", "a\tb", "say \"hi\""}));
    EXPECT_EQ(cells[1], (std::vector<std::string>{"two\nlines", "", "-"}));
    EXPECT_EQ(cells[2], (std::vector<std::string>{"last"}));
}

// What the package reports of a row, read back: values, hidden ones, the
// hole, its cover and the lens; text of any other kind is no row.
TEST(PlatformReport, RowResponsesReadBackAsThePackageWroteThem)
{
    SeriesRow lens{150, 75, 30, 15, true, 10, 50};
    SeriesRow covered{300, 200, 120, 80, true, 4, 0};
    covered.cover = HoleCover::upper;
    for (const SeriesRow& row : {SeriesRow{300, 200, 120, 80}, lens, covered}) {
        SeriesRow read;
        ASSERT_TRUE(ReadRowResponse(RowResponse(WholeRowOf(row)), read)) << RowResponse(WholeRowOf(row));
        EXPECT_EQ(read, row) << RowResponse(WholeRowOf(row));
    }
    SeriesRow hidden;
    ASSERT_TRUE(ReadRowResponse("g=300;b=200;G=120;B=?", hidden));
    EXPECT_EQ(hidden.B, -1);
    for (const char* other : {"", "80", "g=300;b=200;G=120", "g=300;b=200;G=120;B=8x", "g=300;g=300;b=200;G=120;B=80",
                              "Ada Lovelace", "g=300;b=200;G=120;B=80;abdeckung=links"}) {
        SeriesRow read;
        EXPECT_FALSE(ReadRowResponse(other, read)) << other;
    }
    int quantity = -1;
    EXPECT_EQ(ReadInteractionId("messung-12", quantity), InteractionKind::row);
    EXPECT_EQ(ReadInteractionId("vorhersage-3-bscharf", quantity), InteractionKind::check);
    EXPECT_EQ(quantity, sharpQuantity);
    EXPECT_EQ(ReadInteractionId("aufgedeckt-1", quantity), InteractionKind::reveal);
    for (const char* other : {"messung-", "messung-1x", "vorhersage-3", "vorhersage-3-x", "Frage 1"})
        EXPECT_EQ(ReadInteractionId(other, quantity), InteractionKind::none) << other;
}

// A class of ten in German and English reports, with the responses alone or
// with the questions, right answers and results: every learner named in
// order, attempts joined, the learner without an attempt listed, every row
// read, the class's line through the lawful rows (B = 0,40 · b: every row
// there has G : g = 120 : 300), the lens's law from the lens rows, and the
// checks as far as the report tells their values.
TEST(PlatformReport, AClassOfTenReadsFromEveryKindOfReport)
{
    const std::vector<std::string> names = {"Ada Lovelace", "Ben Okafor", "Clara Schmidt", "Dana Ionescu", "Emil Brandt",
                                            "Fatma Y\u0131lmaz", "Greta Berg", "Hans M\u00FCller", "Ida Nowak", "Jonas Weber"};
    const std::vector<std::size_t> rowCounts = {5, 5, 0, 4, 3, 3, 2, 4, 2, 2};
    for (const Language in : {Language::german, Language::english}) {
        for (const bool full : {false, true}) {
            const std::string name = std::string("report-") + (in == Language::german ? "de" : "en") +
                                     (full ? "-full.txt" : "-responses.txt");
            const std::string text = ReportText(name);
            ASSERT_FALSE(text.empty()) << name;
            const std::vector<ClassFile> files = ReadClassText(name, text);
            ASSERT_EQ(files.size(), names.size()) << name;
            for (std::size_t i = 0; i < names.size(); ++i) {
                EXPECT_EQ(files[i].learner, names[i]) << name;
                EXPECT_EQ(files[i].rows.size(), rowCounts[i]) << name << " " << names[i];
                EXPECT_EQ(files[i].fault, ClassFileFault::none) << name << " " << names[i];
                EXPECT_TRUE(files[i].fromReport);
            }
            EXPECT_EQ(Named(files, "Ben Okafor")->attempts, (std::vector<int>{1, 2})) << name;
            EXPECT_TRUE(Named(files, "Clara Schmidt")->attempts.empty()) << name;
            EXPECT_EQ(Named(files, "Ida Nowak")->rows[0].B, -1) << "a hidden B stays hidden: " << name;

            const ClassFigures figures = FigureClass(files, 5, in);
            EXPECT_TRUE(figures.sameGAndG) << name;
            EXPECT_EQ(figures.law, in == Language::german ? "B = 0,40 \u00B7 b" : "h' = 0.40 \u00B7 v") << name;
            EXPECT_NEAR(figures.slope.exact, 0.4, 1e-12) << name;
            const LearnerFigures& emil = figures.learners[IndexOf(files, "Emil Brandt")];
            EXPECT_TRUE(emil.mixed) << name;
            EXPECT_FALSE(emil.slope.found) << name;
            EXPECT_EQ(emil.farOffRows, (std::vector<int>{3})) << "960 for 96: " << name;
            EXPECT_EQ(figures.learners[IndexOf(files, "Ada Lovelace")].slope.hundredths, 40) << name;
            // Dana's lens, hidden in her rows, is fitted from g and b: f = 50 cm.
            ASSERT_EQ(figures.lenses.size(), 1u) << name;
            EXPECT_NEAR(figures.lenses[0].fitted, 50, 0.5) << name;
            EXPECT_NE(figures.lenses[0].law.find("f = 50"), std::string::npos) << figures.lenses[0].law;
            const LearnerFigures& dana = figures.learners[IndexOf(files, "Dana Ionescu")];
            const LearnerFigures& ida = figures.learners[IndexOf(files, "Ida Nowak")];
            EXPECT_EQ(dana.checks, 1) << name;
            EXPECT_EQ(ida.checks, 2) << name;
            if (full) {
                // The right answers give the values: f 48 for 50 is right
                // (5 % of 50 is 2,5 cm), B 75 for 80 is not (4 cm).
                EXPECT_EQ(dana.judged, 1);
                EXPECT_EQ(dana.right, 1);
                EXPECT_DOUBLE_EQ(dana.meanDeviation, 2);
                EXPECT_EQ(ida.judged, 2);
                EXPECT_EQ(ida.right, 1);
                EXPECT_DOUBLE_EQ(ida.meanDeviation, 2.5);
            } else {
                // The responses alone hold no value the lesson hid: checked, not judged.
                EXPECT_EQ(dana.judged, 0);
                EXPECT_EQ(ida.judged, 0);
                EXPECT_EQ(Named(files, "Dana Ionescu")->checks[0].quantity, focalQuantity) << "f=? in its row";
                EXPECT_EQ(Named(files, "Ida Nowak")->checks[1].quantity, 3) << "B=? in its row";
            }
        }
    }
}

// The same report pasted from the platform's page: cells between tabs,
// without quotes, and the header's words in another order of columns.
TEST(PlatformReport, APastedTableWithOtherColumnsReadsAlike)
{
    const std::string pasted =
        "Attempt\tFull name\tResponse 1\tResponse 2\n"
        "1\tAda Lovelace\tg=300;b=100;G=120;B=40\tg=300;b=200;G=120;B=80\n"
        "-\tClara Schmidt\t\t\n"
        "2\tAda Lovelace\tg=300;b=150;G=120;B=60\t\n";
    const std::vector<ClassFile> files = ReadClassText("Eingef\u00FCgte Tabelle 1", pasted);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].learner, "Ada Lovelace");
    EXPECT_EQ(files[0].attempts, (std::vector<int>{1, 2}));
    EXPECT_EQ(files[0].rows.size(), 3u);
    EXPECT_EQ(files[1].learner, "Clara Schmidt");
    EXPECT_TRUE(files[1].attempts.empty());
    // A series panel's table, pasted, is still one series.
    const std::vector<ClassFile> series =
        ReadClassText("Pasted table 1", "No.\tu in cm\tv in cm\th in cm\th' in cm\th' : h\tv : u\n1\t300\t200\t120\t80\t0.667\t0.667\n");
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].fault, ClassFileFault::none);
    EXPECT_EQ(series[0].rows.size(), 1u);
}

// A learner whose rows have two values of g: no slope, no line, and the
// class's line is the same with them as without them.
TEST(ClassFigures, AMixedLearnerIsLeftOutOfTheClassLine)
{
    const std::string header = "\xEF\xBB\xBFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n";
    const ClassFile ada = ReadClassFile("messreihe-2026-12-14-0945-Ada.csv",
                                        header + "1;300;100;120;40;;\r\n2;300;200;120;81;;\r\n");
    const ClassFile mixed = ReadClassFile("messreihe-2026-12-14-0945-Emil.csv",
                                          header + "1;300;150;120;60;;\r\n2;200;150;120;90;;\r\n");
    const ClassFigures alone = FigureClass({ada}, 5, Language::german);
    const ClassFigures with = FigureClass({ada, mixed}, 5, Language::german);
    EXPECT_TRUE(with.learners[1].mixed);
    EXPECT_FALSE(with.learners[1].slope.found);
    EXPECT_EQ(with.law, alone.law);
    EXPECT_EQ(with.slope.exact, alone.slope.exact);
    // (100 * 40 + 200 * 81) / (100^2 + 200^2) = 0,404.
    EXPECT_EQ(with.law, "B = 0,40 \u00B7 b");
}

// Learners of different g or G: each one's line holds for their own g and
// G, so the class's law is B : G over b : g, whose slope the law makes 1.
TEST(ClassFigures, LearnersOfDifferentGAndGShareTheLawOfTheQuotients)
{
    const std::string header = "\xEF\xBB\xBFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n";
    const ClassFigures figures =
        FigureClass({ReadClassFile("a.csv", header + "1;300;100;120;40;;\r\n2;300;200;120;80;;\r\n"),
                     ReadClassFile("b.csv", header + "1;200;100;50;25;;\r\n2;200;200;50;50;;\r\n")},
                    5, Language::german);
    EXPECT_FALSE(figures.sameGAndG);
    EXPECT_EQ(figures.law, "B : G = 1,00 \u00B7 b : g");
    EXPECT_EQ(figures.learners[0].slope.hundredths, 100);
    EXPECT_EQ(figures.learners[1].slope.hundredths, 100);
}

// Two lenses in one class: a law for each, never one pooled f (50 and 100
// cm pooled would give about 67).
TEST(ClassFigures, EachLensHasItsOwnLaw)
{
    std::vector<ClassFile> files(2);
    for (const int f : {50, 100}) {
        ClassFile& file = files[f == 50 ? 0 : 1];
        file.learner = "f" + std::to_string(f);
        for (const int g : {150, 200, 300}) {
            const int b = SharpDistanceOf(f, g);
            file.rows.push_back({g, b, 30, (b * 30 + g / 2) / g, true, 10, f});
        }
    }
    const ClassFigures figures = FigureClass(files, 5, Language::german);
    ASSERT_EQ(figures.lenses.size(), 2u);
    EXPECT_EQ(figures.lenses[0].lens, 50);
    EXPECT_NEAR(figures.lenses[0].fitted, 50, 0.5);
    EXPECT_EQ(figures.lenses[1].lens, 100);
    EXPECT_NEAR(figures.lenses[1].fitted, 100, 1);
    EXPECT_NEAR(figures.learners[1].lenses.at(0).fitted, 100, 1);
}

// Checks of every quantity count right or wrong with their deviation, f and
// the sharp place too, against the row's own value.
TEST(ClassFigures, ChecksOfEveryQuantityAreJudged)
{
    ClassFile file;
    file.learner = "Dana";
    const auto checked = [](SeriesRow row, int quantity, int predicted) {
        row.prediction = predicted;
        row.predictedQuantity = quantity;
        return row;
    };
    const SeriesRow lens{200, 67, 30, 10, true, 10, 50};
    file.rows = {checked(lens, focalQuantity, 52),          // 2 off of 50: right
                 checked(lens, sharpQuantity, 75),          // 8 off of 67: wrong
                 checked({300, 200, 120, 80}, 3, 80),       // right
                 checked({300, 200, 120, 80}, 0, 340)};     // 40 off of 300 (15 allowed): wrong
    const LearnerFigures figures = FigureClass({file}, 5, Language::german).learners[0];
    EXPECT_EQ(figures.checks, 4);
    EXPECT_EQ(figures.judged, 4);
    EXPECT_EQ(figures.right, 2);
    EXPECT_DOUBLE_EQ(figures.meanDeviation, (2 + 8 + 0 + 40) / 4.0);
}

// Far off the law: more than 10 % of b · G : g and at least 1 cm.
TEST(ClassFigures, FarOffTheLawByTenPerCentAndOneCentimetre)
{
    const struct {
        SeriesRow row;
        bool far;
    } cases[] = {
        {{300, 200, 120, 80}, false}, {{300, 200, 120, 89}, true},  // 80 expected: 8 allowed
        {{300, 200, 120, 88}, false}, {{300, 60, 10, 3}, false},    // 2 expected: 1 cm allowed
        {{300, 60, 10, 4}, true},     {{250, 200, 120, 960}, true},
        {{300, 200, 120, -1}, false},  // hidden: no verdict
    };
    for (const auto& c : cases) EXPECT_EQ(RowFarOff(c.row), c.far) << c.row.g << " " << c.row.b << " " << c.row.B;
}
