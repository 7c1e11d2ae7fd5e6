#include "model/class_results.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "model/gate.h"

namespace {
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "2026-12-13", and a time "-0945" after it, as the download names have them.
std::size_t DateLengthAt(std::string_view text, std::size_t at)
{
    const auto digits = [&](std::size_t from, std::size_t count) {
        if (from + count > text.size()) return false;
        for (std::size_t i = from; i < from + count; ++i)
            if (!IsDigit(text[i])) return false;
        return true;
    };
    if (!digits(at, 4) || at + 10 > text.size() || text[at + 4] != '-' || !digits(at + 5, 2) || text[at + 7] != '-' ||
        !digits(at + 8, 2))
        return 0;
    if (at + 15 <= text.size() && text[at + 10] == '-' && digits(at + 11, 4) &&
        (at + 15 == text.size() || !IsDigit(text[at + 15])))
        return 15;
    return 10;
}

bool IsSeparator(char c)
{
    return c == '-' || c == '_' || c == ' ' || c == '.';
}

std::string Trimmed(std::string_view text)
{
    while (!text.empty() && IsSeparator(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSeparator(text.back())) text.remove_suffix(1);
    return std::string(text);
}

bool StartsWithWord(std::string_view text, std::size_t at, std::string_view word)
{
    if (at + word.size() > text.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
    return true;
}

}  // namespace

std::string LearnerOfFileName(std::string_view fileName)
{
    std::string_view stem = fileName.substr(std::min(fileName.size(), fileName.find_last_of("/\\") + 1));
    if (stem.size() > 4 && StartsWithWord(stem, stem.size() - 4, ".csv")) stem.remove_suffix(4);
    // The platform's name follows the date: all of it, hyphens and all.
    for (const std::string_view word : {std::string_view("spektrolin-messreihe"), std::string_view("messreihe")}) {
        for (std::size_t at = 0; at < stem.size(); ++at) {
            if (!StartsWithWord(stem, at, word)) continue;
            std::string rest(stem.substr(0, at));
            std::size_t after = at + word.size();
            if (after < stem.size() && IsSeparator(stem[after]))
                if (const std::size_t date = DateLengthAt(stem, after + 1)) after += 1 + date;
            rest += " ";
            rest += stem.substr(after);
            const std::string learner = Trimmed(rest);
            return learner.empty() ? std::string(stem) : learner;
        }
    }
    // A file renamed by hand: its name as it is.
    return std::string(stem);
}

ClassFile ReadClassFile(std::string_view fileName, std::string_view text)
{
    ClassFile file;
    file.fileName = std::string(fileName.substr(std::min(fileName.size(), fileName.find_last_of("/\\") + 1)));
    file.learner = LearnerOfFileName(fileName);
    if (text.size() > keptSeriesLimit) {
        file.fault = ClassFileFault::tooLarge;
        return file;
    }
    SeriesFault why = SeriesFault::none;
    if (!ReadSeriesCsv(text, file.rows, true, &why)) {
        // Nothing but a byte-order mark and line ends is an empty file, not a foreign one.
        const bool blank = std::all_of(text.begin(), text.end(), [](char c) {
            return c == '\r' || c == '\n' || c == ' ' || c == '\t' || c == '\xEF' || c == '\xBB' || c == '\xBF';
        });
        file.fault = blank ? ClassFileFault::empty
                     : why == SeriesFault::damaged ? ClassFileFault::damaged : ClassFileFault::notSeries;
        return file;
    }
    if (file.rows.empty()) file.fault = ClassFileFault::empty;
    return file;
}

namespace {
// A table copied from a spreadsheet or the series panel comes with tabs: the
// series file's separator in their place, by the header's language.
std::string AsSeriesFile(std::string_view text)
{
    if (text.find('\t') == std::string_view::npos) return std::string(text);
    std::string_view header = text;
    if (header.substr(0, 3) == "\xEF\xBB\xBF") header.remove_prefix(3);
    const char separator = header.substr(0, 4) == "No.\t" ? ',' : ';';
    std::string file;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\t') file += separator;
        else if (c == '\n' && (at == 0 || text[at - 1] != '\r')) file += "\r\n";
        else file += c;
    }
    return file;
}
}  // namespace

std::vector<ClassFile> ReadClassText(std::string_view fileName, std::string_view text)
{
    // A text that holds no row's response is a series (or nothing of ours).
    const std::vector<ReportAttempt> report =
        text.size() > classTextLimit ? std::vector<ReportAttempt>() : ReadPlatformReport(TabCells(text));
    if (report.empty()) return {ReadClassFile(fileName, text.size() > keptSeriesLimit ? text : AsSeriesFile(text))};
    // A learner's attempts are one learner, in the order they first came.
    std::vector<ClassFile> learners;
    for (const ReportAttempt& attempt : report) {
        auto same = std::find_if(learners.begin(), learners.end(),
                                 [&](const ClassFile& file) { return file.learner == attempt.learner; });
        if (same == learners.end()) {
            ClassFile file;
            file.fileName = std::string(fileName.substr(std::min(fileName.size(), fileName.find_last_of("/\\") + 1)));
            file.learner = attempt.learner;
            file.fromReport = true;
            learners.push_back(std::move(file));
            same = learners.end() - 1;
        }
        if (attempt.attempt > 0) same->attempts.push_back(attempt.attempt);
        same->rows.insert(same->rows.end(), attempt.rows.begin(), attempt.rows.end());
        same->checks.insert(same->checks.end(), attempt.checks.begin(), attempt.checks.end());
    }
    return learners;
}

std::string_view ClassFaultText(ClassFileFault fault, Language in)
{
    // The page shows them by the same names, in the language of the moment.
    if (fault == ClassFileFault::none) return "";
    return TeacherTextNamed("classFault" + std::to_string(static_cast<int>(fault)), in);
}

std::string ClassCsv()
{
    // The series file's own lines, made of all rows at once so that every
    // learner's rows have the same columns.
    const std::vector<SeriesRow> own = seriesRows;
    std::vector<const ClassFile*> learners;
    seriesRows.clear();
    for (const ClassFile& file : classFiles) {
        if (file.fault != ClassFileFault::none) continue;
        learners.push_back(&file);
        seriesRows.insert(seriesRows.end(), file.rows.begin(), file.rows.end());
    }
    const std::string lines = SeriesCsv(KeptRows());
    seriesRows = own;
    const char separator = language == Language::english ? ',' : ';';
    const std::string lineEnd = "\r\n";
    std::size_t at = lines.find(lineEnd);
    const std::size_t bom = 3;
    std::string text = lines.substr(0, bom) + std::string(TeacherTextNamed("classLearner", language)) + separator +
                       lines.substr(bom, at + lineEnd.size() - bom);
    at += lineEnd.size();
    for (const ClassFile* file : learners) {
        const std::string learner = TextCell(file->learner, separator);
        for (std::size_t number = 1; number <= file->rows.size(); ++number) {
            const std::size_t end = lines.find(lineEnd, at) + lineEnd.size();
            const std::size_t cells = lines.find(separator, at);  // past the row's number
            text += learner + separator + std::to_string(number) + lines.substr(cells, end - cells);
            at = end;
        }
    }
    return text;
}
