/*
 * Reads a learning platform's tab-separated report into learners' attempts. TabCells splits the
 * text into lines of cells. ReadPlatformReport then finds, by what the cells hold, which lines
 * carry the package's interactions and which columns hold the name and the attempt.
 * ReadInteractions walks each such line's cells left to right, collecting one Interaction at a
 * time until Finish turns it into a row or a check of the attempt. A check takes its quantity and
 * measured value from the row finished just before it, so rows must be finished in cell order.
 */
#include "model/platform_report.h"

#include <algorithm>
#include <optional>

#include "model/report.h"
#include "model/series.h"

// Example: a, tab, then b tab c in double quotes, then LF gives one line with the two cells a and
// b<tab>c.
std::vector<std::vector<std::string>> TabCells(std::string_view text)
{
    std::vector<std::vector<std::string>> lines;
    // Three bytes the text may begin with are dropped so they never become part of the first cell.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string> line;
    std::string cell;
    std::size_t at = 0;
    while (at < text.size()) {
        // Only a quote that opens a cell starts quoting; a quote later in a cell is kept as a
        // plain character.
        if (cell.empty() && text[at] == '"') {
            // Quoted: up to the quote that is not doubled.
            for (++at; at < text.size(); ++at) {
                if (text[at] != '"') cell += text[at];
                else if (at + 1 < text.size() && text[at + 1] == '"') cell += '"', ++at;
                else break;
            }
            // Steps over the closing quote, or past the end when none closes; characters after it
            // up to the next tab or line end join the same cell.
            ++at;
            continue;
        }
        const char c = text[at++];
        if (c == '\t') {
            line.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\n' || c == '\r') {
            // CRLF ends one line, not two, and a lone CR also ends a line; an empty line gives a
            // line of one empty cell.
            if (c == '\r' && at < text.size() && text[at] == '\n') ++at;
            line.push_back(std::move(cell));
            cell.clear();
            lines.push_back(std::move(line));
            line.clear();
        } else {
            cell += c;
        }
    }
    // Keeps a last line that lacks a line end, but adds nothing for the empty rest after a final
    // line end.
    if (!cell.empty() || !line.empty()) {
        line.push_back(std::move(cell));
        lines.push_back(std::move(line));
    }
    return lines;
}

namespace {
// The report's download escapes the responses as HTML does.
std::string Unescaped(std::string_view text)
{
    // Only the six entities listed are replaced, in one pass, so "&amp;lt;" becomes "&lt;" and not
    // "<". The '&' of any other entity, or of one without a ';', stays, and scanning resumes right
    // after it.
    if (text.find('&') == std::string_view::npos) return std::string(text);
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '&') {
            plain += text[at];
            continue;
        }
        const std::size_t end = text.find(';', at);
        const std::string_view entity = end == std::string_view::npos ? "" : text.substr(at + 1, end - at - 1);
        const char* named[][2] = {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"#39", "'"}, {"#039", "'"}};
        const auto known = std::find_if(std::begin(named), std::end(named), [&](const auto& pair) { return entity == pair[0]; });
        if (known == std::end(named)) {
            plain += '&';
            continue;
        }
        plain += (*known)[1];
        at = end;
    }
    return plain;
}

bool IsWholeNumber(std::string_view text, int limit)
{
    // At most five digits, so the value can't overflow an int. Leading zeros count ("007" is 7),
    // while signs, spaces and decimal marks are refused.
    if (text.empty() || text.size() > 5) return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = 10 * value + (c - '0');
    }
    return value <= limit;
}

// Assumes the text holds only digits; each caller here checks IsWholeNumber first.
int WholeNumber(std::string_view text)
{
    int value = 0;
    for (const char c : text) value = 10 * value + (c - '0');
    return value;
}

bool HasLetter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Bytes of 0x80 and above count as letters, so names written in UTF-8 with non-ASCII
        // letters pass.
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
    });
}

std::optional<ReportVerdict> VerdictOf(std::string_view text)
{
    if (text == "correct") return ReportVerdict::right;
    if (text == "wrong") return ReportVerdict::wrong;
    // The platform's "unanticipated" result is read as neutral too; any other text is no verdict.
    if (text == "neutral" || text == "unanticipated") return ReportVerdict::neutral;
    return std::nullopt;
}

bool IsRowResponse(std::string_view cell)
{
    SeriesRow row;
    // Every response begins with its g (and an escaped one alike).
    return cell.substr(0, 2) == "g=" && ReadRowResponse(Unescaped(cell), row);
}

bool IsInteractionCell(std::string_view cell, bool& row)
{
    int quantity = 0;
    row = IsRowResponse(cell);
    // Sets row before testing ids, so the caller learns whether this very cell was a row's
    // response.
    return row || ReadInteractionId(cell, quantity) != InteractionKind::none;
}

// One interaction as its cells come, left to right: its id where the report
// shows ids, its response, the right answer and the result.
struct Interaction {
    InteractionKind kind = InteractionKind::none;
    // Stays -1 while no id has named the quantity.
    int quantity = -1;
    bool hasId = false, hasResponse = false, hasRight = false;
    SeriesRow row;
    // right stays -1 until a number after a check's response gives the right answer.
    int number = 0, right = -1;
    std::optional<ReportVerdict> verdict;
};

// Which value a check without its id predicted: the one its row hid, B
// first as a lesson predicts it; with a lens f, else the sharp place.
int QuantityHiddenIn(const SeriesRow& row)
{
    // Example: a row with B at -1 gives 3 whatever else it hides. With no lens and g and G both
    // hidden, the loop meets G (2) before g (0).
    if (row.B < 0) return 3;
    if (row.withAperture && row.f < 0) return focalQuantity;
    for (int quantity = 2; quantity >= 0; --quantity)
        if ((quantity == 0 ? row.g : quantity == 1 ? row.b : row.G) < 0) return quantity;
    // A hidden sharp place can't be seen in a row, so it is the answer only when the row has a
    // lens and hides nothing else; otherwise -1.
    return row.withAperture && row.f > 0 ? sharpQuantity : -1;
}

void Finish(Interaction& done, ReportAttempt& attempt)
{
    // An interaction that never got its response, such as an id alone, adds nothing.
    if (done.hasResponse && done.kind == InteractionKind::row) attempt.rows.push_back(done.row);
    if (done.hasResponse && done.kind == InteractionKind::check) {
        ReportCheck check;
        check.quantity = done.quantity;
        check.predicted = done.number;
        // A check without an id takes its quantity from the last row read, which is why a row must
        // be finished before the check that follows it.
        if (!done.hasId && !attempt.rows.empty()) check.quantity = QuantityHiddenIn(attempt.rows.back());
        check.measured = done.right;
        // Without a right answer in the report, the measured value is the last row's value of that
        // quantity, which is -1 where that row hid it.
        if (check.measured < 0 && !attempt.rows.empty() && check.quantity >= 0)
            check.measured = ValueOf(attempt.rows.back(), check.quantity);
        check.verdict = done.verdict.value_or(ReportVerdict::none);
        // The row checked holds the prediction, as the package's own series does.
        if (!attempt.rows.empty() && attempt.rows.back().prediction < 0 && check.quantity >= 0) {
            attempt.rows.back().prediction = check.predicted;
            attempt.rows.back().predictedQuantity = check.quantity;
        }
        attempt.checks.push_back(check);
    }
    // Resets for the next interaction, so calling this on an empty one is harmless.
    done = {};
}

// A line's interactions, from its cells in their order.
void ReadInteractions(const std::vector<std::string>& cells, ReportAttempt& attempt)
{
    Interaction now;
    bool started = false;  // a check's bare number comes only after a row or an id
    for (const std::string& raw : cells) {
        // Empty cells neither separate nor close interactions.
        if (raw.empty()) continue;
        const std::string cell = Unescaped(raw);
        int quantity = -1;
        SeriesRow row;
        if (const InteractionKind kind = ReadInteractionId(cell, quantity); kind != InteractionKind::none) {
            Finish(now, attempt);
            now.kind = kind;
            now.quantity = quantity;
            now.hasId = started = true;
        } else if (cell.substr(0, 2) == "g=" && ReadRowResponse(cell, row)) {
            // A row's response closes an interaction that already has a response, and also a check
            // whose id came without its number. A row id read just before keeps its kind.
            if (now.hasResponse || (now.hasId && now.kind == InteractionKind::check)) Finish(now, attempt);
            if (!now.hasId) now.kind = InteractionKind::row;
            now.row = row;
            now.hasResponse = started = true;
        } else if (IsWholeNumber(cell, 99999) && started) {
            if (now.hasId && !now.hasResponse && now.kind == InteractionKind::check) {
                now.number = WholeNumber(cell);
                now.hasResponse = true;
            } else if (now.hasResponse && now.kind == InteractionKind::check && !now.hasRight) {
                now.right = WholeNumber(cell);
                now.hasRight = true;
            } else if (!now.hasId || now.hasResponse) {
                Finish(now, attempt);
                now.kind = InteractionKind::check;
                now.number = WholeNumber(cell);
                now.hasResponse = true;
            }
        } else if (const std::optional<ReportVerdict> verdict = VerdictOf(cell); verdict && started) {
            // A verdict closes its interaction, so a number after it starts a new one.
            now.verdict = verdict;
            Finish(now, attempt);
        }
    }
    // Commits whatever the line's last cells left open.
    Finish(now, attempt);
}
}  // namespace

std::vector<ReportAttempt> ReadPlatformReport(const std::vector<std::vector<std::string>>& lines)
{
    // The lines with the package's interactions, and where in each they begin.
    std::vector<std::size_t> withInteractions;
    // Ends as the leftmost column at which any line's first interaction cell sits; the name and
    // attempt columns are sought only to its left.
    std::size_t firstInteraction = SIZE_MAX;
    bool rowFound = false;
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t c = 0; c < lines[i].size(); ++c) {
            bool row = false;
            if (IsInteractionCell(lines[i][c], row)) {
                withInteractions.push_back(i);
                firstInteraction = std::min(firstInteraction, c);
                // Only a line's first interaction cell is tested as a row here, so the rest of the
                // line is searched too, since a line may begin with a check's id.
                rowFound = rowFound || row || std::any_of(lines[i].begin() + static_cast<std::ptrdiff_t>(c) + 1, lines[i].end(),
                                                          [](const std::string& cell) { return IsRowResponse(cell); });
                break;
            }
        }
    // Interactions with no row's response anywhere mean the text is no report of the package.
    if (!rowFound) return {};
    // Missing cells of short lines read as empty, as does column SIZE_MAX when no name column was
    // found.
    const auto cellOf = [&](std::size_t line, std::size_t column) -> std::string_view {
        return column < lines[line].size() ? std::string_view(lines[line][column]) : std::string_view();
    };
    // The name: the first column before them whose cells are words (not an
    // e-mail address, a date or a number) in every such line.
    std::size_t nameColumn = SIZE_MAX;
    for (std::size_t c = 0; c < firstInteraction && nameColumn == SIZE_MAX; ++c)
        if (std::all_of(withInteractions.begin(), withInteractions.end(), [&](std::size_t line) {
                const std::string_view cell = cellOf(line, c);
                // Four digits or more rule a cell out as a date or number. A name column must pass
                // in every interaction line, not just in most.
                const bool digits = std::count_if(cell.begin(), cell.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) >= 4;
                return HasLetter(cell) && cell.find('@') == std::string_view::npos && !digits;
            }))
            nameColumn = c;
    // The attempt: the first column before them of small whole numbers, each
    // learner's own ones different, in every such line.
    std::size_t attemptColumn = SIZE_MAX;
    for (std::size_t c = 0; c < firstInteraction && attemptColumn == SIZE_MAX; ++c) {
        if (c == nameColumn) continue;
        std::vector<std::pair<std::string_view, std::string_view>> seen;
        bool fits = true;
        for (const std::size_t line : withInteractions) {
            const std::pair<std::string_view, std::string_view> pair{cellOf(line, nameColumn), cellOf(line, c)};
            // A column fits when each cell is a whole number from 1 to 99 and no learner repeats a
            // value. For example, a column reading 1 on two lines of one name is refused.
            fits = fits && IsWholeNumber(pair.second, 99) && WholeNumber(pair.second) > 0 &&
                   std::find(seen.begin(), seen.end(), pair) == seen.end();
            seen.push_back(pair);
        }
        if (fits) attemptColumn = c;
    }
    std::vector<ReportAttempt> attempts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool interactions = std::find(withInteractions.begin(), withInteractions.end(), i) != withInteractions.end();
        const std::string_view attempt = attemptColumn == SIZE_MAX ? "" : cellOf(i, attemptColumn);
        // A learner without an attempt has "-" where the others have theirs.
        const bool none = attemptColumn != SIZE_MAX && attempt == "-";
        if (!interactions && !none) continue;
        ReportAttempt read;
        read.learner = nameColumn == SIZE_MAX ? "" : std::string(cellOf(i, nameColumn));
        // A line without a name, such as a header, is left out, and so is every line when no name
        // column was found.
        if (read.learner.empty()) continue;
        // A "-", or any cell that is not such a number, gives attempt 0.
        read.attempt = IsWholeNumber(attempt, 99) ? WholeNumber(attempt) : 0;
        if (interactions) ReadInteractions(lines[i], read);
        attempts.push_back(std::move(read));
    }
    return attempts;
}
