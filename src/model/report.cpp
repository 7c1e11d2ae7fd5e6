/*
 * Builds and reads back the ids and answers a lesson reports for its interactions: a recorded row,
 * a checked prediction and a reveal. Each id is a word followed by a number, and a check's id also
 * ends in the quantity's symbol. A row's answer is a list of key=value pairs joined by semicolons,
 * with "?" for a value the row does not show. ReadRowResponse and ReadInteractionId accept only
 * the forms the writers produce, so any change to one side must be made on the other as well.
 */
#include "model/report.h"

#include <algorithm>

namespace {
// The order g, b, G, B matches the values array in RowResponse and the index used by
// ReadRowResponse.
constexpr const char* symbols[] = {"g", "b", "G", "B"};
// The ids' own names, in neither language: g, b, G, B, f, bscharf.
constexpr const char* checkIds[quantityCount] = {"g", "b", "G", "B", "f", "bscharf"};
}  // namespace

std::string RowInteractionId(int number)
{
    return "messung-" + std::to_string(number);
}

std::string PredictionInteractionId(int number, int quantity)
{
    // An index outside 0 to quantityCount - 1 falls back to B: a quantity of 7 for row 3 gives
    // "vorhersage-3-B".
    return "vorhersage-" + std::to_string(number) + "-" + checkIds[quantity < 0 || quantity >= quantityCount ? 3 : quantity];
}

std::string RevealInteractionId(int number)
{
    return "aufgedeckt-" + std::to_string(number);
}

std::string RowResponse(const ShownRow& row)
{
    std::string response;
    const int values[] = {row.g, row.b, row.G, row.B};
    for (int quantity = 0; quantity < 4; ++quantity)
        response += (quantity ? ";" : "") + std::string(symbols[quantity]) + "=" + ValueCell(values[quantity]);
    if (row.withAperture) response += ";D=" + std::to_string(row.D);
    if (row.cover != HoleCover::none) response += ";abdeckung=" + std::string(CoverSettingName(row.cover));
    // A lens's f is written only with the aperture, so a row that has f without D cannot be
    // produced.
    if (row.withAperture && row.f != 0) response += ";f=" + ValueCell(row.f);
    // A lens's row also as the lens law reads it, with decimal points.
    if (const LensCells lens = LensCellsOf(row, Language::english); !lens.focalLength.empty())
        response += ";1/g=" + lens.inverseG + ";1/b=" + lens.inverseB + ";gb/(g+b)=" + lens.focalLength;
    return response;
}

namespace {
// A whole number of 0 to 9999 cm, as the package writes values.
bool ReadCentimetres(std::string_view text, int& value)
{
    // Four digits at most keep the value within 9999, so the sum below cannot overflow.
    if (text.empty() || text.size() > 4) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = 10 * value + (c - '0');
    }
    return true;
}
}  // namespace

bool ReadRowResponse(std::string_view response, SeriesRow& row)
{
    SeriesRow read;
    bool seen[4] = {};
    while (!response.empty()) {
        const std::size_t end = std::min(response.find(';'), response.size());
        const std::string_view pair = response.substr(0, end);
        // For the last pair, end equals the size; the clamp then empties the response and ends the
        // loop.
        response.remove_prefix(std::min(end + 1, response.size()));
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) return false;
        const std::string_view key = pair.substr(0, equals), value = pair.substr(equals + 1);
        int number = -1;
        // A "?" leaves number at -1, so a hidden g, b, G, B or f is read as -1.
        const bool hidden = value == ValueCell(unknownValue);
        for (int quantity = 0; quantity < 4; ++quantity) {
            if (key != symbols[quantity]) continue;
            // Only the four values are checked for repeats; a repeated D, f or cover overwrites
            // the earlier one.
            if (seen[quantity] || (!hidden && !ReadCentimetres(value, number))) return false;
            seen[quantity] = true;
            (quantity == 0 ? read.g : quantity == 1 ? read.b : quantity == 2 ? read.G : read.B) = number;
        }
        if (key == "D") {
            if (!ReadCentimetres(value, read.D)) return false;
            read.withAperture = true;
        } else if (key == "f") {
            if (!hidden && !ReadCentimetres(value, number)) return false;
            read.f = number;
        } else if (key == "abdeckung") {
            if (!ReadHoleCover(value, read.cover)) return false;
        }
        // The lens's 1/g, 1/b and g b / (g + b) follow from the rest.
    }
    // D, f and the cover may be missing and keep their defaults, but each of the four values must
    // be present.
    if (!seen[0] || !seen[1] || !seen[2] || !seen[3]) return false;
    row = read;
    return true;
}

InteractionKind ReadInteractionId(std::string_view id, int& quantity)
{
    // Returns the index just after the word and at least one digit; it returns npos without a
    // digit, so "messung-" alone is rejected.
    const auto numberAfter = [&](std::string_view word) {
        if (id.substr(0, word.size()) != word) return std::string_view::npos;
        std::size_t at = word.size();
        while (at < id.size() && id[at] >= '0' && id[at] <= '9') ++at;
        return at > word.size() ? at : std::string_view::npos;
    };
    // The digits must end the id: "messung-3x" is not a row.
    if (numberAfter("messung-") == id.size()) return InteractionKind::row;
    if (numberAfter("aufgedeckt-") == id.size()) return InteractionKind::reveal;
    const std::size_t at = numberAfter("vorhersage-");
    if (at == std::string_view::npos || at >= id.size() || id[at] != '-') return InteractionKind::none;
    for (quantity = 0; quantity < quantityCount; ++quantity)
        if (id.substr(at + 1) == checkIds[quantity]) return InteractionKind::check;
    // Only a failed check id resets quantity; a row or reveal id leaves it as the caller passed
    // it.
    quantity = -1;
    return InteractionKind::none;
}
