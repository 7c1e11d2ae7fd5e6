// Words for what the screen shows: kept, and passed to the platform when new.
#include "screen/spoken.h"

#include "screen/spoken_port.h"

void NameButton(int index, int x, int y, int width, int height, const std::string& name)
{
    if (index < 0) return;
    if (spokenButtons.size() <= static_cast<std::size_t>(index)) spokenButtons.resize(static_cast<std::size_t>(index) + 1);
    spokenButtons[index] = {x, y, width, height, name};
    PublishSpokenButtons();
}

void SayStatus(const std::string& text)
{
    if (text == spokenStatus) return;  // unchanged values are not said again
    spokenStatus = text;
    PublishSpokenStatus();
}

void SayPanel(const std::string& text)
{
    if (text == spokenPanel) return;
    spokenPanel = text;
    PublishSpokenPanel();
}
