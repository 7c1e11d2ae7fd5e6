// The page port's empty side, for the desktop programs: they have no page
// around the picture. Their panels show the series and the aperture on the
// side page, the key a is their reveal switch, and their texts are drawn.
#include "loop/page_port.h"

void PublishSeries(const std::string&, const std::string&, const std::string&, double, const std::string&,
                   const std::string&, const std::string&) {}
void PublishRevealSwitch(bool, bool) {}
void PublishLessonRange(std::string_view, int, int, int) {}
void PublishPageText(std::string_view, std::string_view) {}
void PublishLawSwitch(bool, bool) {}
void PublishTeacherTexts() {}
void PublishPageTexts() {}
void PublishAperture(int, int, int, int, const std::string&, int, bool) {}
void PublishLoupe(const std::vector<std::uint32_t>&, int, int) {}
void PublishApertureSteps(const std::string&, const std::string&) {}
void PublishPredictionField(bool, std::string_view, bool) {}
void PublishInteraction(const std::string&, std::string_view, const std::string&, const std::string&,
                        std::string_view, long long)
{
}
