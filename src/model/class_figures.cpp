#include "model/class_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/gate.h"
#include "model/prediction.h"

bool RowFarOff(const SeriesRow& row)
{
    if (row.g <= 0 || row.b < 0 || row.G < 0 || row.B < 0) return false;
    // |B - b G / g| > max(1, b G / (10 g)), times 10 g: whole numbers only.
    const long long off = std::llabs(10LL * row.B * row.g - 10LL * row.b * row.G);
    return off > std::max(10LL * row.g, static_cast<long long>(row.b) * row.G);
}

namespace {
bool GivesPoint(const SeriesRow& row)
{
    return row.f == 0 && row.g > 0 && row.b >= 0 && row.G > 0 && row.B >= 0;
}

// Least squares through the origin; the hundredths rounded half up.
Slope SlopeOf(double xy, double xx)
{
    if (xx <= 0) return {};
    const double exact = xy / xx;
    return {true, static_cast<long long>(std::floor(100 * exact + 0.5 + 1e-9)), exact};
}

// B over b with whole numbers: the hundredths exactly as the series' law has them.
Slope SlopeOverB(const std::vector<const SeriesRow*>& rows)
{
    long long xy = 0, xx = 0;
    for (const SeriesRow* row : rows) xy += static_cast<long long>(row->b) * row->B, xx += static_cast<long long>(row->b) * row->b;
    if (xx == 0) return {};
    return {true, (200 * xy + xx) / (2 * xx), static_cast<double>(xy) / static_cast<double>(xx)};
}

Slope SlopeOfQuotients(const std::vector<const SeriesRow*>& rows)
{
    double xy = 0, xx = 0;
    for (const SeriesRow* row : rows) {
        const double x = static_cast<double>(row->b) / row->g, y = static_cast<double>(row->B) / row->G;
        xy += x * y;
        xx += x * x;
    }
    return SlopeOf(xy, xx);
}

// One law per lens in the rows, in the order the lenses first came.
std::vector<LensFigure> LensesOf(const std::vector<SeriesRow>& rows, Language in)
{
    std::vector<LensFigure> lenses;
    for (const SeriesRow& row : rows) {
        if (row.f == 0) continue;
        if (std::none_of(lenses.begin(), lenses.end(), [&](const LensFigure& lens) { return lens.lens == row.f; }))
            lenses.push_back({row.f, "", 0, 0});
    }
    for (LensFigure& lens : lenses) {
        std::vector<SeriesRow> own;
        std::copy_if(rows.begin(), rows.end(), std::back_inserter(own), [&](const SeriesRow& row) { return row.f == lens.lens; });
        std::vector<ShownRow> shown = WholeRowsOf(own);
        // A lens the lesson hid is still fitted for the teacher: the line
        // follows from g and b alone.
        for (ShownRow& row : shown)
            if (row.f < 0) row.f = 1;
        const LensFit fit = FitLensLaw(shown);
        lens.law = LensLaw(shown, in);
        lens.fitted = fit.f;
        lens.fittedRows = fit.rows;
    }
    return lenses;
}

// The checks of a series file: its rows that hold a prediction, judged
// against the row's own value where the file shows it.
std::vector<ReportCheck> ChecksOfRows(const std::vector<SeriesRow>& rows)
{
    std::vector<ReportCheck> checks;
    for (const SeriesRow& row : rows)
        if (row.prediction >= 0)
            checks.push_back({row.predictedQuantity, row.prediction, ValueOf(row, row.predictedQuantity)});
    return checks;
}

void FigureChecks(const std::vector<ReportCheck>& checks, int tolerance, LearnerFigures& figures)
{
    double deviations = 0;
    int withValue = 0;
    for (const ReportCheck& check : checks) {
        // A check of a value seen before knew its answer: it does not count.
        if (check.verdict == ReportVerdict::neutral) continue;
        ++figures.checks;
        if (check.measured >= 0) {
            ++figures.judged;
            if (PredictionRight(check.predicted, check.measured, tolerance)) ++figures.right;
            deviations += std::abs(check.predicted - check.measured);
            ++withValue;
        } else if (check.verdict != ReportVerdict::none) {
            // The platform's verdict, where the report leaves the value out.
            ++figures.judged;
            if (check.verdict == ReportVerdict::right) ++figures.right;
        }
    }
    if (withValue) figures.meanDeviation = deviations / withValue;
}
}  // namespace

ClassFigures FigureClass(const std::vector<ClassFile>& files, int tolerance, Language in)
{
    ClassFigures figures;
    std::vector<std::vector<const SeriesRow*>> points;  // per learner, the rows that give a point
    std::vector<SeriesRow> all;
    for (const ClassFile& file : files) {
        if (file.fault != ClassFileFault::none) continue;
        LearnerFigures learner;
        std::vector<const SeriesRow*> own;
        for (std::size_t i = 0; i < file.rows.size(); ++i) {
            const SeriesRow& row = file.rows[i];
            if (GivesPoint(row)) own.push_back(&row);
            else if (row.f == 0) ++learner.unknownRows;
            if (RowFarOff(row)) learner.farOffRows.push_back(static_cast<int>(i) + 1);
        }
        learner.mixed = std::any_of(own.begin(), own.end(), [&](const SeriesRow* row) {
            return row->g != own.front()->g || row->G != own.front()->G;
        });
        if (!own.empty() && !learner.mixed) learner.g = own.front()->g, learner.G = own.front()->G;
        learner.lenses = LensesOf(file.rows, in);
        FigureChecks(file.fromReport ? file.checks : ChecksOfRows(file.rows), tolerance, learner);
        all.insert(all.end(), file.rows.begin(), file.rows.end());
        points.push_back(learner.mixed ? std::vector<const SeriesRow*>() : own);
        figures.learners.push_back(std::move(learner));
    }
    // The class's line: through the rows of every learner who has one.
    std::vector<const SeriesRow*> fitted;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const LearnerFigures& learner = figures.learners[i];
        if (points[i].empty()) continue;
        if (!fitted.empty() && (learner.g != fitted.front()->g || learner.G != fitted.front()->G)) figures.sameGAndG = false;
        fitted.insert(fitted.end(), points[i].begin(), points[i].end());
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!points[i].empty())
            figures.learners[i].slope = figures.sameGAndG ? SlopeOverB(points[i]) : SlopeOfQuotients(points[i]);
    if (figures.sameGAndG && !fitted.empty()) figures.g = fitted.front()->g, figures.G = fitted.front()->G;
    figures.quotientSlope = SlopeOfQuotients(fitted);
    const std::array<std::string_view, 4>& symbol = TextsOf(in).symbols;
    const auto slopeText = [&](const Slope& slope) { return DecimalText(slope.hundredths, 100, 2, DecimalMarkOf(in)); };
    if (figures.quotientSlope.found)
        figures.quotientLaw = std::string(symbol[3]) + " : " + std::string(symbol[2]) + " = " + slopeText(figures.quotientSlope) +
                              " \u00B7 " + std::string(symbol[1]) + " : " + std::string(symbol[0]);
    figures.slope = figures.sameGAndG ? SlopeOverB(fitted) : figures.quotientSlope;
    if (figures.slope.found)
        figures.law = figures.sameGAndG
                          ? std::string(symbol[3]) + " = " + slopeText(figures.slope) + " \u00B7 " + std::string(symbol[1])
                          : figures.quotientLaw;
    figures.lenses = LensesOf(all, in);
    return figures;
}
