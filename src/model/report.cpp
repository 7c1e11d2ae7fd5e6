#include "model/report.h"

namespace {
constexpr const char* symbols[] = {"g", "b", "G", "B"};
}  // namespace

std::string RowInteractionId(int number)
{
    return "messung-" + std::to_string(number);
}

std::string PredictionInteractionId(int number, int quantity)
{
    // The ids' own names, in neither language: g, b, G, B, f, bscharf.
    constexpr const char* ids[quantityCount] = {"g", "b", "G", "B", "f", "bscharf"};
    return "vorhersage-" + std::to_string(number) + "-" + ids[quantity < 0 || quantity >= quantityCount ? 3 : quantity];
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
    if (row.withAperture && row.f != 0) response += ";f=" + ValueCell(row.f);
    // A lens's row also as the lens law reads it, with decimal points.
    if (const LensCells lens = LensCellsOf(row, Language::english); !lens.focalLength.empty())
        response += ";1/g=" + lens.inverseG + ";1/b=" + lens.inverseB + ";gb/(g+b)=" + lens.focalLength;
    return response;
}
