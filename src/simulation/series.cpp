#include "simulation/series.h"

#include <charconv>

#include "simulation/state.h"

namespace {
const char* const headerCells[] = {"Nr.", "g in cm", "b in cm", "G in cm", "B in cm", "B : G", "b : g"};
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view lineEnd = "\r\n";
constexpr int largestValue = 9999;

std::string Lines(char separator)
{
    std::string text;
    for (const char* cell : headerCells) {
        if (cell != headerCells[0]) text += separator;
        text += cell;
    }
    text += lineEnd;
    int number = 0;
    for (const SeriesRow& row : seriesRows) {
        text += std::to_string(++number);
        for (const int value : {row.g, row.b, row.G, row.B}) text += separator + std::to_string(value);
        text += separator + QuotientText(row.B, row.G, ',') + separator + QuotientText(row.b, row.g, ',');
        text += lineEnd;
    }
    return text;
}

// The next cell of a line up to `separator` (or the line's end).
std::string_view NextCell(std::string_view& line, char separator)
{
    const std::size_t end = line.find(separator);
    const std::string_view cell = line.substr(0, end);
    line = end == std::string_view::npos ? std::string_view{} : line.substr(end + 1);
    return cell;
}

bool WholeNumber(std::string_view cell, int& value)
{
    if (cell.empty() || cell.size() > 4) return false;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return error == std::errc{} && end == cell.data() + cell.size() && value >= 0 && value <= largestValue;
}
}  // namespace

SeriesRow CurrentRow()
{
    return {objectDistance, imageDistance, objectSize, imageSize};
}

RecordResult RecordRow(const SeriesRow& row)
{
    if (!seriesRows.empty() && seriesRows.back() == row) return RecordResult::sameAsLast;
    if (static_cast<int>(seriesRows.size()) >= seriesLimit) return RecordResult::full;
    seriesRows.push_back(row);
    return RecordResult::added;
}

void RemoveLastRow()
{
    if (!seriesRows.empty()) seriesRows.pop_back();
}

void ClearSeries()
{
    seriesRows.clear();
}

std::string QuotientText(int numerator, int denominator, char decimalMark)
{
    if (denominator == 0) return "";
    const bool negative = (numerator < 0) != (denominator < 0) && numerator != 0;
    const long long n = numerator < 0 ? -static_cast<long long>(numerator) : numerator;
    const long long d = denominator < 0 ? -static_cast<long long>(denominator) : denominator;
    const long long thousandths = (2000 * n + d) / (2 * d);  // rounded half up
    std::string fraction = std::to_string(thousandths % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return (negative ? "-" : "") + std::to_string(thousandths / 1000) + decimalMark + fraction;
}

std::string SeriesCsv()
{
    return std::string(byteOrderMark) + Lines(';');
}

std::string SeriesTabText()
{
    return Lines('\t');
}

bool ReadSeriesCsv(std::string_view text, std::vector<SeriesRow>& rows)
{
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark) text.remove_prefix(byteOrderMark.size());
    std::vector<SeriesRow> read;
    bool header = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (header) {
            for (const char* cell : headerCells)
                if (NextCell(line, ';') != cell) return false;
            if (!line.empty()) return false;
            header = false;
            continue;
        }
        int number = 0;
        SeriesRow row;
        if (!WholeNumber(NextCell(line, ';'), number) || number != static_cast<int>(read.size()) + 1) return false;
        for (int* value : {&row.g, &row.b, &row.G, &row.B})
            if (!WholeNumber(NextCell(line, ';'), *value)) return false;
        // The quotients follow from the values; they are written, not read.
        NextCell(line, ';');
        NextCell(line, ';');
        if (!line.empty() || row.g == 0 || static_cast<int>(read.size()) >= seriesLimit) return false;
        read.push_back(row);
    }
    if (header) return false;
    rows = std::move(read);
    return true;
}
