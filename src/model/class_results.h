// The class's results: the series files that learners hand in, or the
// learning platform's report of the package, read in the teacher's view to
// show the whole class's rows together. Each file is one learner or group,
// named by its file name; a report gives a learner per name, their
// attempts joined. A file that is neither is named with the reason, and the
// others are read all the same.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/page_texts.h"
#include "model/platform_report.h"
#include "model/series.h"
#include "model/texts.h"

enum class ClassFileFault { none, empty, tooLarge, notSeries, damaged };

struct ClassFile {
    std::string fileName;
    std::string learner;
    std::vector<SeriesRow> rows;  // a value the lesson hid is -1
    ClassFileFault fault = ClassFileFault::none;
    // From a platform's report: the attempts (none: the learner has not
    // started one) and the checks as the platform has them.
    bool fromReport = false;
    std::vector<int> attempts;
    std::vector<ReportCheck> checks;
};

// The most a text handed to the class's results may hold: a platform's
// report of a whole class. A series file has its own limit, keptSeriesLimit.
inline constexpr std::size_t classTextLimit = 16 * 1024 * 1024;

// The files read so far, in the order they came.
inline std::vector<ClassFile> classFiles;

// The learner's name in a file name: the platform's name after the date
// ("messreihe-2026-12-13-0945-Anna-Schmidt.csv" gives "Anna-Schmidt"), else
// what is left without "messreihe", the date and the extension ("Gruppe 3
// messreihe-2026-12-13-0945.csv" gives "Gruppe 3"), else the file's name
// without its folder and extension.
std::string LearnerOfFileName(std::string_view fileName);

// Reads one file's text (at most keptSeriesLimit bytes of it are looked at;
// more is "too large") with the program's series reader, in either
// language, hidden values taken as -1.
ClassFile ReadClassFile(std::string_view fileName, std::string_view text);

// Reads a text handed in (a file, or a table pasted): a platform's report
// gives its learners, anything else is one file as ReadClassFile reads it
// (a table pasted from a series panel or a spreadsheet, with tabs, too).
std::vector<ClassFile> ReadClassText(std::string_view fileName, std::string_view text);

// Why a file was not read, in the given language ("" for a good one): the
// teacher's text "classFault" followed by the fault's number.
std::string_view ClassFaultText(ClassFileFault fault, Language in);

// Every good file's rows in one CSV file in the current language, as the
// series file has them, with the learner's name in a first column and
// each learner's rows numbered from 1.
std::string ClassCsv();

// The teacher's view's texts beyond the link's (the class's results, the
// learning package, the lesson's locks), by the names its elements carry:
// only the page has that view, so only the page links them.
std::span<const PageText> TeacherTextsOf(Language in);
std::string_view TeacherTextNamed(std::string_view name, Language in);
