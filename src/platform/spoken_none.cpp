// The desktop windows (SDL, Win32) have no page around the picture: the words
// for screen readers stay in screen/spoken.h, unpublished (no accessibility
// layer of their own yet), and there is no reveal button or teacher's view.
#include "screen/window_port.h"

void PublishSpokenButtons() {}
void PublishSpokenStatus() {}
void PublishSpokenPanel() {}
void PublishRevealSwitch(bool, bool) {}
void PublishLessonRange(std::string_view, int, int, int) {}
void PublishPageText(std::string_view, std::string_view) {}
void PublishAperture(int, int, int, int, const std::string&) {}
void PublishApertureSteps(const std::string&, const std::string&) {}
