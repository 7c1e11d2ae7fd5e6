// A learning platform's report of the package: Moodle's interactions report
// as downloaded (a tab-separated text; its spreadsheets reach here as the
// same text) or its table pasted, a row per learner and attempt. The
// package's rows and checks are found by what the cells hold, never by the
// headers' words or the columns' places, so that every site language,
// every choice of columns and other platforms' exports with the same
// responses read alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/row.h"

// A check of a prediction as the report has it: the quantity (row.h's
// numbers; -1 where the report does not say), the learner's value, the
// value measured (-1 unknown) and the platform's verdict.
enum class ReportVerdict { none, right, wrong, neutral };
struct ReportCheck {
    int quantity = -1;
    int predicted = 0;
    int measured = -1;
    ReportVerdict verdict = ReportVerdict::none;
};

// One line of the report: a learner's attempt (0 where the line has none,
// "-"), their rows as the package reported them (a value it hid is -1) and
// their checks.
struct ReportAttempt {
    std::string learner;
    int attempt = 0;
    std::vector<SeriesRow> rows;
    std::vector<ReportCheck> checks;
};

// A text's cells, as PHP's fputcsv writes them with a tab: a cell in double
// quotes may hold tabs, line ends and doubled quotes. Lines end in LF or CRLF.
std::vector<std::vector<std::string>> TabCells(std::string_view text);

// The learners' lines of a report (the text's cells, as TabCells gives them):
// every line with a name and an attempt or a response; the header and lines
// of neither are left out. None where no cell holds a row's response: the
// text is no report.
std::vector<ReportAttempt> ReadPlatformReport(const std::vector<std::vector<std::string>>& lines);
