// Words for what the screen shows, for screen readers: the names and places
// of the picture's buttons, a short status of the values, and the text of a
// panel while it is shown. The simulation says them; a platform with an
// accessibility layer (the browser page) passes them on, the others keep them
// only (tests read them here).
//
// Usage: NameButton for each button once it is drawn, in the panel's order;
// SayStatus after every frame; SayPanel(text) while a panel shows, SayPanel("")
// when it is gone. Texts are UTF-8.
#pragma once

#include <string>
#include <vector>

struct SpokenButton {
    int x, y, width, height;  // on the page
    std::string name;
};

// What was said last; read by the platform and by tests.
inline std::vector<SpokenButton> spokenButtons;
inline std::string spokenStatus;
inline std::string spokenPanel;

void NameButton(int index, int x, int y, int width, int height, const std::string& name);
void SayStatus(const std::string& text);
void SayPanel(const std::string& text);
