// The measurement series ("Messreihe"): the values the picture shows, row by
// row, as learners record them to find B : G = b : g. Shared by every target;
// where it is kept (a file, the browser's storage) is the caller's business.
//
// Usage: RecordRow(CurrentRow()) on "m"; SeriesCsv() for the file and the
// download, SeriesTabText() for the clipboard; ReadSeriesCsv() to take a file
// back. The quotients are computed from the shown whole centimetres, so B : G
// and b : g differ a little: that rounding is itself worth a look in class.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/aperture.h"
#include "model/row.h"
#include "model/shown_row.h"
#include "model/texts.h"



inline constexpr int seriesLimit = 50;
// A series file larger than this is no series a class recorded: it is not read.
inline constexpr std::size_t keptSeriesLimit = 64 * 1024;

// The rows recorded so far, oldest first.
inline std::vector<SeriesRow> seriesRows;

// The values of the frame shown last.
SeriesRow CurrentRow();

enum class RecordResult { added, predictionAdded, sameAsLast, full };

// Adds a row, unless it repeats the last one or the series holds 50 rows. A
// row with a prediction that repeats the last one's values gives that row
// its prediction, unless it holds one already.
RecordResult RecordRow(const SeriesRow& row);
void RemoveLastRow();
void ClearSeries();

// numerator : denominator with three decimals, rounded half up, with the
// given decimal mark ("0,667"); empty when the denominator is 0.
std::string QuotientText(int numerator, int denominator, char decimalMark);
// The same with any number of decimals.
std::string DecimalText(long long numerator, long long denominator, int decimals, char decimalMark);

// The law that the line through the origin fitting the rows' points (b, B)
// best states, in two lines so that the quotient cannot be read as a factor:
// "B = 0,40 · b" and "0,40 = G : g = 120 : 300", the slope by least squares
// to two decimals (rounded half up), then what it stands for with the rows'
// values; over G instead of b, "B = 0,67 · G" and "0,67 = b : g = 200 :
// 300". In the language's symbols and decimal mark; both "" while no row
// shows both values of a point. Only rows that show both give a point; where
// a value the slope stands for is unknown (G hidden beside g = 300 would
// read 0,30), "B = ? · b" and "? = G : g". `mixed`: the points' rows differ
// in what the law holds fixed (g or G over b, g or b over G), so that no
// line through the origin fits them all; both "".
struct SeriesLaw {
    std::string law, quotient;
    bool mixed = false;
};
SeriesLaw FittedLaw(const std::vector<ShownRow>& rows, bool overG, Language in);

// A positive numerator : denominator as a whole number where it is one
// ("225"), else to two significant digits, with the language's decimal
// mark ("380", "7,1", "0,25"); `rounded` says whether that is not the
// exact value.
std::string TwoDigitText(long long numerator, long long denominator, char decimalMark, bool& rounded);



// The row's own value of a quantity (0 g, 1 b, 2 G, 3 B, 4 f, 5 bSharp to
// the nearest cm; -1 where the row has none).
int ValueOf(const SeriesRow& row, int quantity);
// A quantity's symbol: g, b, G and B (u, v, h and h' in English), f, and
// "b scharf" ("v sharp").
std::string_view QuantitySymbol(int quantity, Language in);

// The aperture lesson's cells of a row, with the language's decimal mark:
// S in cm (one decimal), S : D (three), the brightness factor (whole from
// 10 on, else up to two decimals; "" for the ideal hole), f ("" without a lens) and whether the image is sharp
// ("ja" or "nein", "yes" or "no"; "" without a lens): sharp where S, as its
// cell shows it, is below 0,5 cm. S : D is (g + b) / g, with a lens
// |bSharp - b| / bSharp, computed from the whole numbers, so it is the same
// in every row of the same g and b. What the row does not show is "?".
struct ApertureCells {
    std::string spot, spread, brightness, focalLength, sharp;
};
ApertureCells ApertureCellsOf(const ShownRow& row, Language in = Language::german);

// The lens lesson's cells of a row with a lens: 1/g and 1/b in 1/m (three
// decimals) and the focal length g b / (g + b) the row gives, in cm (one);
// all "" without a lens, "?" where the row does not show them.
struct LensCells {
    std::string inverseG, inverseB, focalLength;
};
LensCells LensCellsOf(const ShownRow& row, Language in = Language::german);

// The lens law the rows with a lens give: the straight line of slope -1
// through their points (1/g, 1/b) that fits them best, 1/b = 1/f - 1/g,
// whose intercept is the mean of 1/g + 1/b; f from it, and its spread, half
// the range of the rows' own g b / (g + b); said with f to the nearest cm
// and the spread up to the next, as "1/g + 1/b = 1/f, f = 119 cm ± 3 cm (5
// Messungen)": "" without a row with a lens, f and its spread as "?" while
// f is hidden. Only rows that show g and b are fitted: the diagram's points.
struct LensFit {
    int rows = 0;
    double f = 0, spread = 0;
};
LensFit FitLensLaw(const std::vector<ShownRow>& rows);
// Whether a fitted row does not show f: the line and f would give it away.
bool LensFocalUnknown(const std::vector<ShownRow>& rows);
std::string LensLaw(const std::vector<ShownRow>& rows, Language in);
// A fitted f as the law and the class's view say it: to the nearest cm, half up.
std::string NearestCentimetre(double length);
// Whether some row was recorded with a lens: the lens's columns and diagram.
bool AnyWithLens(const std::vector<SeriesRow>& rows);

// A shown row's cells as every table writes them, "?" where unknown: a
// value, numerator : denominator (three decimals), and a checked
// prediction's deviation, predicted minus measured ("" without one).
std::string ValueCell(int value);
std::string QuotientCell(int numerator, int denominator, char mark);
std::string DeviationCell(const ShownRow& row);

// A text cell as spreadsheets show it, as text: in quotes where it holds
// the separator, a quote or a line end, and behind an apostrophe where it
// begins as a formula would (=, +, -, @, a tab or a carriage return), so
// that a learner's name such as =HYPERLINK(...) stays a name. Numbers are
// no text cells: a deviation of -3 stays a number.
std::string TextCell(std::string_view text, char separator);

// The decimal mark of a language: a comma in German, a point in English.
char DecimalMarkOf(Language in);

// The rows (the gate's view of the series, model/gate.h) as a CSV file in
// the picture's language, an unknown value as "?". German: what German
// spreadsheets open without questions: UTF-8 with a byte-order mark,
// semicolons, decimal commas, CRLF line ends, one header line ("Nr.;g in
// cm;b in cm;G in cm;B in cm;B : G;b : g"), followed by "D in cm;S in cm;
// S : D;Helligkeit;f in cm;scharf" when some row was recorded with the
// aperture lesson (other rows leave those empty), and "1/g in 1/m;1/b in
// 1/m;gb/(g+b) in cm" when some row has a lens. English: the same with
// commas, decimal points and English names, as English spreadsheets open
// it. While some row holds a checked prediction, a pair "B vorhergesagt;
// Abweichung" (the prediction, and how far it lay from the value: predicted
// minus measured, in cm) follows for each quantity predicted, in the order
// g, b, G, B, f, b scharf. Cells that the rows do not show are "?" (what is
// shown and exported while a lesson hides values; what is kept has them all).
// `derived` false leaves the cells empty that follow from the others (the
// quotients, S, S : D, the brightness, sharp, the deviation): the compact
// text a learning platform keeps in its few kilobytes, which the reader
// takes as well.
std::string SeriesCsv(const std::vector<ShownRow>& rows, bool derived = true);

// What each column of SeriesCsv's text holds now, in its order, as a short
// name: "n", "g", "b", "G", "B", "BG", "bg"; the aperture's "D", "shape",
// "holes", "S", "SD", "E", "f", "sharp"; the lens's "ig", "ib" (1/g, 1/b)
// and "fr" (the row's gb / (g + b)); and a pair "p0", "d0" (prediction,
// deviation) per quantity predicted, 0 to 5 for g, b, G, B, f, b scharf.
// The page places and reads its cells by these.
std::vector<std::string> SeriesColumns(const std::vector<ShownRow>& rows);

// The rows as tab-separated lines with the language's decimal mark, header
// first, to paste into the cells of a spreadsheet; unknown cells as above.
std::string SeriesTabText(const std::vector<ShownRow>& rows);

// Takes back what SeriesCsv wrote in either language, with or without its
// derived cells: rows numbered 1, 2, ..., each value a whole number of 0 to
// 9999 cm, at most one prediction a row, at most 50 rows; false (rows
// untouched) for anything else. `hiddenTaken`: a value a lesson hid ("?",
// as a learner's download has it) is read as -1; `fault` gets why a text
// was refused.
enum class SeriesFault { none, notSeries, damaged };
bool ReadSeriesCsv(std::string_view text, std::vector<SeriesRow>& rows, bool hiddenTaken = false,
                   SeriesFault* fault = nullptr);
