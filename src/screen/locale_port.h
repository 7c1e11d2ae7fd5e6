// The locale port: what a program asks its system as it starts, each
// platform's window file answering for its system.
#pragma once

#include <string>

// The user's language as the system names it ("en_GB.UTF-8", "en-US"), or
// "" where the program does not ask (the page chooses its own).
std::string UserLocaleName();

// A note about the lesson's settings that could not be taken (German, one
// line each): the page shows it above the picture, the Windows program in a
// message box; the Linux program refuses them on its command line instead.
void ShowSettingsNote(const std::string& text);
