// What the class's results state of the learners' rows: each learner's
// slope or lens, their checks of predictions and the rows far off the law,
// and the class's own laws. The teacher's view shows these; it works none
// of them out itself.
#pragma once

#include <string>
#include <vector>

#include "model/class_results.h"

// A row far off the law B = b · G : g: more than 10 % of b · G : g, and at
// least 1 cm (a typing or reading slip, or a wrong unit). Rows that do not
// show all four values are never far off.
bool RowFarOff(const SeriesRow& row);

// A slope through the origin, to two decimals as the tables show it
// (hundredths, rounded half up) and exact for the line; none without a
// point off the origin.
struct Slope {
    bool found = false;
    long long hundredths = 0;
    double exact = 0;
};

// One lens's law: its f (-1 for a hidden one) and the law as the series
// states it ("1/g + 1/b = 1/f, f = 50 cm ± 1 cm (4 Messungen)").
struct LensFigure {
    int lens = 0;
    std::string law;
    double fitted = 0;  // f of the line, in cm
    int fittedRows = 0;
};

struct LearnerFigures {
    // The rows without a lens that give a point differ in g or G: no line
    // through the origin fits them, so the learner has no slope and is left
    // out of the class's line.
    bool mixed = false;
    int g = 0, G = 0;  // the learner's one g and G, where not mixed
    Slope slope;       // B over b, or B : G over b : g where the class's g or G differ
    std::vector<LensFigure> lenses;
    int checks = 0, judged = 0, right = 0;  // a check is judged where its value is known
    double meanDeviation = -1;              // |predicted - measured| in cm, over the judged with a value
    std::vector<int> farOffRows;            // numbered from 1
    int unknownRows = 0;                    // rows without a point: a value was hidden
};

struct ClassFigures {
    // Every learner with a slope has the same g and G: the class's line is
    // B = m · b; else B : G = k · b : g, which holds for any g and G.
    bool sameGAndG = true;
    int g = 0, G = 0;  // that g and G, where they are the same
    Slope slope;
    std::string law;
    // B : G over b : g through the same rows, whatever their g and G.
    Slope quotientSlope;
    std::string quotientLaw;
    std::vector<LensFigure> lenses;  // one law per lens, never pooled
    std::vector<LearnerFigures> learners;  // one per learner read, in their order
};

// The figures of every learner read without a fault (classFiles' order),
// checks judged within `tolerance` % (at least 1 cm), in the language's
// words and decimal mark.
ClassFigures FigureClass(const std::vector<ClassFile>& files, int tolerance, Language in);
