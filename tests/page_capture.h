// What the program tells the page around its picture, captured: the unit
// tests link this in place of the desktop's empty page port (the linker then
// never takes platform/page_none.cpp from its library), so that a test reads
// what actually leaves the program, not what it would rebuild itself.
#pragma once

#include <string>
#include <vector>

struct PublishedInteraction {
    std::string id, type, response, correct, result;
};

// The last series published (its table's text, what was said and noted),
// and every interaction since the test cleared them.
inline std::string publishedSeries, publishedSpoken, publishedNote, publishedColumns, publishedLensLaw,
    publishedImageLaws;
inline std::vector<PublishedInteraction> publishedInteractions;
// The aperture's state and value lines as the page's panel last got them.
inline std::string publishedAperture;
