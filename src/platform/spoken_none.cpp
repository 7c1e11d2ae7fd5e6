// The desktop windows (SDL, Win32) have no accessibility layer of their own
// yet: the words for screen readers stay in screen/spoken.h, unpublished.
#include "screen/spoken_port.h"

void PublishSpokenButtons() {}
void PublishSpokenStatus() {}
void PublishSpokenPanel() {}
