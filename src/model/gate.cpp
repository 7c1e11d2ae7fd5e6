/*
 * Builds rows as a learner may see them by passing each row through ShownRowOf. The series' rows
 * use the values hidden in the series, the current frame uses those hidden now, and the kept or
 * read rows use an empty set.
 */
#include "model/gate.h"

#include "model/lesson.h"
#include "model/prediction.h"
#include "model/texts.h"

std::vector<ShownRow> ShownRows()
{
    const HiddenValues hidden = HiddenInSeries();
    std::vector<ShownRow> rows;
    rows.reserve(seriesRows.size());
    for (const SeriesRow& row : seriesRows) rows.push_back(ShownRowOf(row, hidden));
    return rows;
}

ShownRow ShownState()
{
    return ShownRowOf(CurrentRow(), HiddenNow());
}

SeriesLaw ShownLaw(bool overG)
{
    return FittedLaw(ShownRows(), overG, language);
}

bool ConstructionOffered()
{
    // The construction is offered only while the shown f is positive.
    return ShownState().f > 0;
}

std::vector<ShownRow> KeptRows()
{
    return WholeRowsOf(seriesRows);
}

std::vector<ShownRow> WholeRowsOf(const std::vector<SeriesRow>& rows)
{
    std::vector<ShownRow> whole;
    whole.reserve(rows.size());
    for (const SeriesRow& row : rows) whole.push_back(WholeRowOf(row));
    return whole;
}

ShownRow WholeRowOf(const SeriesRow& row)
{
    // An empty set hides nothing from the row.
    return ShownRowOf(row, {});
}
