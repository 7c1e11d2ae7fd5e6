// The page port: what the program tells the page around its picture (the
// browser's): the series for its table, the reveal switch, its texts, the
// aperture's controls and the teacher's view's ranges. Only the page
// implements it (platform/page_web.cpp); the desktop programs link its empty
// side (platform/page_none.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <string_view>

// The series changed: a platform that shows it itself (the page's table and
// diagram) takes the new text, what each of its columns holds (SeriesColumns,
// separated by commas), and the lens law with its f in cm (0 while there is
// none or f is hidden), and the laws of B over b and over G (ShownLaw): six
// lines, each law's two and "1" where its rows fit no line ("" else);
// `spoken` is said in the live region, and `note` is
// the panel's note ("" for none: a record or a deletion the table shows
// itself; a problem or a refused record stays there).
void PublishSeries(const std::string& text, const std::string& columns, const std::string& lensLaw,
                   double lensFocalLength, const std::string& imageLaws, const std::string& spoken,
                   const std::string& note);

// Whether the lesson hides values, and whether they are hidden now: the page
// shows its switch while the lesson hides any, "Werte aufdecken" while they
// are hidden and "Werte verdecken" once revealed (the desktop has the key a).
void PublishRevealSwitch(bool offered, bool hiddenNow);

// The teacher's view's own texts (model/class_results.h) in the current
// language: only the page has that view.
void PublishTeacherTexts();

// Whether the lesson hides the diagram's law until it is shown, and whether
// it is shown now: the page shows its switch and the law by these.
void PublishLawSwitch(bool offered, bool shown);

// A text of the page around the picture, by its name (the page's language
// comes from the program's table); nothing where there is no page.
void PublishPageText(std::string_view name, std::string_view text);
// All of the page's texts in the picture's language, the teacher's view's
// and the lesson's settings as the printed heading names them; nothing
// where there is no page (the desktop programs carry none of them).
void PublishPageTexts();

// The aperture lesson's state, for the page's controls to show (D in cm,
// the shape 0 circle, 1 square, 2 triangle, 1 to 3 holes, f in cm, 0 for
// none or -1 while the lesson hides it, the cover 0 none, 1 upper, 2 lower,
// the construction shown), and its value lines (UTF-8, one per line);
// nothing where there is no page.
void PublishAperture(int diameter, int shape, int holes, int focalLength, const std::string& lines, int cover,
                     bool construction);
// The loupe's pixels (0xAARRGGBB, row by row), none without a lens.
void PublishLoupe(const std::vector<std::uint32_t>& pixels, int width, int height);
// The steps of D and the focal lengths, in cm, separated by commas ("0,1,2"):
// the page's controls offer these and ask for them by their index.
void PublishApertureSteps(const std::string& diameters, const std::string& focalLengths);

// What a start value's setting accepts and its usual value: the page's
// teacher's view offers these in its form.
void PublishLessonRange(std::string_view name, int lowest, int highest, int standard);

// The prediction field: whether it is offered now (a value hidden and this
// state's not checked yet), the predicted quantity's symbol, and whether a
// prediction was checked in this state.
void PublishPredictionField(bool offered, std::string_view symbol, bool checked);

// An interaction for a learning platform's report: its id, its type
// ("numeric" or "fill-in"), the learner's response, the right one and the
// result ("correct" or "wrong"; both "" for a recorded row), and the time
// from the state being shown to the answer, in milliseconds.
void PublishInteraction(const std::string& id, std::string_view type, const std::string& response,
                        const std::string& correct, std::string_view result, long long latencyMs);
