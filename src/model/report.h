// What a learning platform's report gets of a lesson: the ids and answers
// of its interactions, as a teacher reads them in the platform's report.
#pragma once

#include <string>
#include <string_view>

#include "model/series.h"

// "messung-3": the row numbered 3 was recorded (a platform's package
// numbers on through the attempt; see the page's scorm.js).
std::string RowInteractionId(int number);
// "vorhersage-3-B": row 3 holds a prediction of B (the German symbols g,
// b, G and B in every language: the teacher's report reads the same).
std::string PredictionInteractionId(int number, int quantity);
// "aufgedeckt-2": the second time the learner revealed the hidden values.
std::string RevealInteractionId(int number);
// A row's values, "g=296;b=200;G=120;B=81", with ";D=5" and ";f=15" while
// it was recorded with the aperture (and a lens), ";abdeckung=oben" (the
// link's word) with half of each hole covered; a lens's row also with
// ";1/g=0.338;1/b=0.500;gb/(g+b)=119.4" (in 1/m and cm, decimal points).
// A value the row does not show is "?": the row as the gate shows it
// (model/gate.h), whole only for a reveal.
std::string RowResponse(const ShownRow& row);

// Takes back what RowResponse wrote: the values, a hidden one ("?") as -1,
// the hole, its cover and the lens; the lens's derived cells are left.
// False for any other text.
bool ReadRowResponse(std::string_view response, SeriesRow& row);

// What an interaction's id says: a row ("messung-3"), a check of a quantity
// ("vorhersage-3-f", row.h's numbers) or a reveal; none for other text.
enum class InteractionKind { none, row, check, reveal };
InteractionKind ReadInteractionId(std::string_view id, int& quantity);
