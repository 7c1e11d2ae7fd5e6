// The page port for the unit tests: each call kept where a test reads it
// (tests/page_capture.h); the others, as on the desktop, do nothing.
#include "page_capture.h"

#include "loop/page_port.h"

// Each call overwrites every global, so a test reads only the last series published. The double
// argument is not kept.
void PublishSeries(const std::string& text, const std::string& columns, const std::string& lensLaw, double,
                   const std::string& imageLaws, const std::string& spoken, const std::string& note)
{
    publishedImageLaws = imageLaws;
    publishedColumns = columns;
    publishedLensLaw = lensLaw;
    publishedSeries = text;
    publishedSpoken = spoken;
    publishedNote = note;
}

// Appends, so interactions pile up until the test clears the vector. The views are copied into
// strings before they are stored, and the long long argument is dropped.
void PublishInteraction(const std::string& id, std::string_view type, const std::string& response,
                        const std::string& correct, std::string_view result, long long)
{
    publishedInteractions.push_back({id, std::string(type), response, correct, std::string(result)});
}

void PublishRevealSwitch(bool, bool) {}
void PublishLessonRange(std::string_view, int, int, int) {}
void PublishPageText(std::string_view, std::string_view) {}
void PublishLawSwitch(bool, bool) {}
void PublishTeacherTexts() {}
void PublishPageTexts() {}
// Builds one line of six numbers and then the value lines. Cover comes before construction, which
// prints as 0 or 1. For example 10, 1, 1, 100, cover 0, true gives "10 1 1 100 0 1\n" followed by
// lines.
void PublishAperture(int diameter, int shape, int holes, int focalLength, const std::string& lines, int cover,
                     bool construction)
{
    publishedAperture = std::to_string(diameter) + " " + std::to_string(shape) + " " + std::to_string(holes) + " " +
                        std::to_string(focalLength) + " " + std::to_string(cover) + " " + std::to_string(construction) +
                        "\n" + lines;
}
void PublishLoupe(const std::vector<std::uint32_t>&, int, int) {}
void PublishApertureSteps(const std::string&, const std::string&) {}
void PublishPredictionField(bool, std::string_view, bool) {}
