// The measurement panel of the desktop window: the series as a table (its
// last rows), a diagram of B over b with the line through the origin that
// fits the points and the law it states (or B : G over b : g, or with a
// lens 1/b over 1/g), the loop's note and the panel's keys, drawn with the
// program's own font and lines on the side page beside the picture. The
// picture itself never changes for it; the loop shows and hides the panel
// (loop/panels.h).
#pragma once

#include <string>
#include <vector>

#include "model/shown_row.h"

// Which diagram the panel shows: B over b, ("d") B : G over b : g, and
// while some row has a lens 1/b over 1/g.
enum class SeriesDiagram { image, quotients, lens };
inline SeriesDiagram seriesDiagram = SeriesDiagram::image;
// "d": the next of them.
void NextSeriesDiagram();

// The table's lines as the panel prints them: its head, then one line per
// row. With the lens's diagram, the lens's page of columns (g, b, 1/g, 1/b
// in 1/m and g b / (g + b) in cm), as the page and the file have them.
std::vector<std::string> SeriesTableLines(const std::vector<ShownRow>& rows);

// The note's lines at the panel's foot: the note, or `hint` while nothing is
// said, with the warning that stands (in one line beside a note that needs
// the room).
std::vector<std::string> SeriesNoteLines(const std::string& note, const std::string& warning, const std::string& hint);

// Draws the panel, while it is shown, with the loop's note, the warning
// that stands, the prediction being typed, and who measured (`name`, in the
// title's place; the line being typed while `nameTyped`).
void DrawSeriesPanel(const std::string& note, const std::string& warning, const std::string& typed,
                     const std::string& name = "", bool nameTyped = false);
