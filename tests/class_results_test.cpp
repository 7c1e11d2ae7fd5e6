// The class's results: the files learners hand in, read with the series
// reader, each named by its learner; bad files named with their reason.
#include <gtest/gtest.h>

#include <string>

#include "model/class_results.h"
#include "model/series.h"
#include "model/texts.h"

namespace {
// The UTF-8 byte-order mark. The headers and the expected exports here begin with it, and a file
// holding only this mark and a line break still counts as empty.
const std::string bom = "\xEF\xBB\xBF";
// German files separate fields with semicolons and write decimals with a comma ("0,667"). English
// files use commas between fields and a point in decimals. Both end each line with CRLF.
const std::string germanHeader = bom + "Nr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n";
const std::string englishHeader = bom + "No.,u in cm,v in cm,h in cm,h' in cm,h' : h,v : u\r\n";
}  // namespace

// Every case is read under the same file name, so the learner must come out of the name even when
// the file is empty or refused. Each refused case expects 0 rows, so a faulty file keeps none of
// its lines.
TEST(ClassResults, GoodAndBadFilesInBothLanguages)
{
    // The aperture lesson's columns follow the usual seven. Its case is read again below to check
    // that the row is marked withAperture and that D is read as 10.
    const std::string apertureHeader =
        bom + "Nr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g;D in cm;Form;Lochzahl;S in cm;S : D;Helligkeit;f in cm;"
              "scharf\r\n";
    // The what field only labels a failure. The "too large" text is the header plus
    // keptSeriesLimit spaces, so it passes the limit by the header's length, whatever the limit
    // is.
    const struct {
        const char* what;
        std::string text;
        ClassFileFault fault;
        std::size_t rows;
    } cases[] = {
        {"German", germanHeader + "1;300;200;120;80;0,667;0,667\r\n2;250;200;120;96;0,8;0,8\r\n", ClassFileFault::none, 2},
        {"English", englishHeader + "1,300,200,120,80,0.667,0.667\r\n", ClassFileFault::none, 1},
        {"compact, as a platform keeps it", germanHeader + "1;300;200;120;80;;\r\n", ClassFileFault::none, 1},
        {"with a prediction", bom + "Nr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g;B vorhergesagt;Abweichung\r\n"
                                    "1;300;200;120;80;0,667;0,667;85;5\r\n2;300;210;120;84;0,7;0,7;;\r\n",
         ClassFileFault::none, 2},
        {"with the aperture's columns", apertureHeader + "1;300;200;120;80;0,667;0,667;10;Kreis;1;16,7;1,667;64,00;;\r\n",
         ClassFileFault::none, 1},
        {"hidden values, as a download shows them", germanHeader + "1;300;200;120;?;?;0,667\r\n",
         ClassFileFault::none, 1},
        {"empty", "", ClassFileFault::empty, 0},
        {"a byte-order mark alone", bom + "\r\n", ClassFileFault::empty, 0},
        {"a header alone", germanHeader, ClassFileFault::empty, 0},
        {"too large", germanHeader + std::string(keptSeriesLimit, ' '), ClassFileFault::tooLarge, 0},
        {"another table", "Name;Note\r\nAnna;2\r\n", ClassFileFault::notSeries, 0},
        {"a picture", "\x89PNG\r\n\x1A\n", ClassFileFault::notSeries, 0},
        {"a row cut short", germanHeader + "1;300;200;120\r\n", ClassFileFault::damaged, 0},
        {"rows out of order", germanHeader + "2;300;200;120;80;0,667;0,667\r\n", ClassFileFault::damaged, 0},
        {"a decimal value", germanHeader + "1;300,5;200;120;80;0,667;0,667\r\n", ClassFileFault::damaged, 0},
        {"a negative value", germanHeader + "1;300;-200;120;80;0,667;0,667\r\n", ClassFileFault::damaged, 0},
        {"English numbers in a German file", germanHeader + "1,300,200,120,80,0.667,0.667\r\n",
         ClassFileFault::damaged, 0},
    };
    for (const auto& c : cases) {
        // The content never affects the learner here; only the file name does.
        const ClassFile file = ReadClassFile("messreihe-2026-12-14-0945-Anna.csv", c.text);
        EXPECT_EQ(file.fault, c.fault) << c.what;
        EXPECT_EQ(file.rows.size(), c.rows) << c.what;
        EXPECT_EQ(file.learner, "Anna") << c.what;
        // The fault text is empty exactly for none, and non-empty for each fault listed above.
        EXPECT_EQ(ClassFaultText(file.fault, Language::german).empty(), c.fault == ClassFileFault::none) << c.what;
    }
    // What the page says of a refused file is the program's own text.
    EXPECT_EQ(ClassFaultText(ClassFileFault::damaged, Language::german), "besch\u00E4digt: eine Zeile passt nicht zur Messreihe");
    // The case order matters: cases[3] is the prediction file, cases[4] the aperture file and
    // cases[5] the one with hidden values. Inserting a case above them shifts these indices.
    const ClassFile predicted = ReadClassFile("a.csv", cases[3].text);
    EXPECT_EQ(predicted.rows[0].prediction, 85);
    EXPECT_EQ(predicted.rows[0].predictedQuantity, 3);
    // A "?" in the B column is read as -1 rather than refused.
    EXPECT_EQ(ReadClassFile("a.csv", cases[5].text).rows[0].B, -1) << "a hidden value gives no point";
    const ClassFile withAperture = ReadClassFile("a.csv", cases[4].text);
    EXPECT_TRUE(withAperture.rows[0].withAperture);
    EXPECT_EQ(withAperture.rows[0].D, 10);
    // The kept series keeps refusing what a lesson hid.
    std::vector<SeriesRow> rows;
    // The reader for the learner's own kept series still rejects the "?" text that ReadClassFile
    // accepts.
    EXPECT_FALSE(ReadSeriesCsv(cases[5].text, rows));
}

// The cases show how the name is cut. The "messreihe" stamp is removed whether it comes first or
// last, is separated by a hyphen or a space, lacks the time or is capitalised. Directories are
// stripped with either slash, and the extension's case does not matter. A name that is only the
// stamp gives the stem itself.
TEST(ClassResults, TheLearnerIsNamedByTheFileName)
{
    const struct {
        const char* file;
        const char* learner;
    } cases[] = {
        {"messreihe-2026-12-14-0945-Anna-Schmidt.csv", "Anna-Schmidt"},      // a platform's learner
        {"messreihe-2026-12-14-0945-Schmidt-Anna-Lena.csv", "Schmidt-Anna-Lena"},
        {"Gruppe 3 messreihe-2026-12-14-0945.csv", "Gruppe 3"},             // renamed by the learner
        {"Gruppe3-Messreihe-2026-12-14.CSV", "Gruppe3"},
        {"messreihe-2026-12-14-0945 (1).csv", "(1)"},                       // the browser's second copy
        {"messreihe-2026-12-14-0945.csv", "messreihe-2026-12-14-0945"},    // nothing else: the name itself
        {"Tom/spektrolin-messreihe.csv", "spektrolin-messreihe"},
        {"Tom.csv", "Tom"},
        {"C:\\Users\\lk\\Downloads\\Ben messreihe.csv", "Ben"},
        {"messreihe-2026-12-14-0945-Jörg.csv", "Jörg"},
    };
    for (const auto& c : cases) EXPECT_EQ(LearnerOfFileName(c.file), c.learner) << c.file;
}

// One file of all rows, a learner column first, each learner's rows
// numbered from 1, the columns the same for all; a name holding the
// separator (a comma in English) goes in quotes.
TEST(ClassResults, TheExportHasEveryGoodRowWithItsLearner)
{
    // ReadClassFile and ClassCsv work through the globals language, classFiles and seriesRows.
    // This test sets them and, at the end, restores German and empty lists for the tests that
    // follow.
    language = Language::german;
    classFiles.clear();
    classFiles.push_back(ReadClassFile("messreihe-2026-12-14-0945-Schmidt, Anna.csv",
                                       germanHeader + "1;300;200;120;80;0,667;0,667\r\n2;300;100;120;40;0,333;0,333\r\n"));
    // This file is refused as notSeries, so it adds no line to the export.
    classFiles.push_back(ReadClassFile("kaputt.csv", "Name;Note\r\n"));
    classFiles.push_back(ReadClassFile("Ben.csv", germanHeader + "1;200;100;60;30;0,5;0,5\r\n"));
    // seriesRows is filled only to show that the export leaves it unchanged.
    seriesRows = {{1, 2, 3, 4}};
    // The ratios come out with three decimals, so "0,5" becomes "0,500". In German the name with a
    // comma needs no quotes, because the separator is ';'.
    EXPECT_EQ(ClassCsv(), bom + "Lernende;Nr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n"
                                "Schmidt, Anna;1;300;200;120;80;0,667;0,667\r\n"
                                "Schmidt, Anna;2;300;100;120;40;0,333;0,333\r\n"
                                "Ben;1;200;100;60;30;0,500;0,500\r\n");
    EXPECT_EQ(seriesRows.size(), 1u) << "the learner's own series is untouched";
    // The language is switched after the files were read, so the same rows come out with the
    // English header, commas and decimal points. The German-read name that holds a comma is now
    // quoted.
    language = Language::english;
    classFiles.push_back(ReadClassFile("Cem.csv", englishHeader + "1,300,200,120,?,?,0.667\r\n"));
    const std::string english = ClassCsv();
    // The 19 characters are "Learner,No.,u in cm": 7 + 1 + 3 + 1 + 7.
    EXPECT_EQ(english.substr(0, bom.size() + 19), bom + "Learner,No.,u in cm");
    // Hidden "?" values go into the export unchanged.
    EXPECT_NE(english.find("Cem,1,300,200,120,?,?,0.667\r\n"), std::string::npos) << english;
    EXPECT_NE(english.find("\"Schmidt, Anna\",2,300,100"), std::string::npos) << "the separator in a name: quoted";
    language = Language::german;
    classFiles.clear();
    seriesRows.clear();
}

// A learner's name that begins as a formula stays text in every
// spreadsheet: behind an apostrophe, in quotes where it holds a quote; the
// numbers beside it, a negative deviation too, stay numbers.
TEST(ClassResults, ANameThatLooksLikeAFormulaStaysText)
{
    language = Language::german;
    classFiles.clear();
    classFiles.push_back(ReadClassFile("=HYPERLINK(\"x\") messreihe.csv",
                                       bom + "Nr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g;B vorhergesagt;Abweichung\r\n"
                                             "1;300;200;120;80;0,667;0,667;77;-3\r\n"));
    ASSERT_EQ(classFiles[0].learner, "=HYPERLINK(\"x\")");
    const std::string csv = ClassCsv();
    // The expected line shows three steps. The apostrophe goes in front, the inner quotes are
    // doubled because the cell holds quotes, and the whole cell is quoted. The leading "\r\n"
    // anchors it at a line start, and the -3 deviation gets no apostrophe.
    EXPECT_NE(csv.find("\r\n\"'=HYPERLINK(\"\"x\"\")\";1;300;200;120;80;0,667;0,667;77;-3\r\n"), std::string::npos) << csv;
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {{"Ada", "Ada"}, {"+49 Gruppe", "'+49 Gruppe"}, {"-Ben", "'-Ben"}, {"@Cem", "'@Cem"},
                 {"\tDora", "\"'\tDora\""}, {"\rEda", "\"'\rEda\""}, {"Fe;lix", "\"Fe;lix\""}, {"", ""}};
    // A leading =, +, - or @ gets an apostrophe. A leading tab or CR gets the apostrophe and
    // quotes as well. A separator inside the text gets quotes only, and the empty name stays
    // empty.
    for (const auto& c : cases) EXPECT_EQ(TextCell(c.text, ';'), c.cell) << c.text;
    classFiles.clear();
}

// Both lists must pair their entries index by index under the same names. Only the English texts
// are checked for being non-empty.
TEST(ClassResults, BothLanguagesHaveEveryTeacherText)
{
    const auto german = TeacherTextsOf(Language::german), english = TeacherTextsOf(Language::english);
    ASSERT_EQ(german.size(), english.size());
    for (std::size_t i = 0; i < german.size(); ++i) {
        EXPECT_EQ(german[i].name, english[i].name);
        EXPECT_FALSE(english[i].text.empty()) << english[i].name;
    }
}
