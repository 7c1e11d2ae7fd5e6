/*
 * Draws the info panel straight onto the shown page: an outlined box, a filled box inside it, then
 * each fixed text line at its own row and column. The same lines, converted to UTF-8 and trimmed,
 * are joined into one passage for the screen reader before the pause.
 */
#include "simulation/info_panel.h"

#include <string>

#include "drawing/draw.h"
#include "drawing/text.h"
#include "screen/cp437.h"
#include "screen/spoken.h"
#include "simulation/state.h"

// Code page 437 bytes: 0x94 is "ö", 0xE1 "ß", 0x84 "ä".
const char* const creditLines[2] = {
    "spektrolin " SPEKTROLIN_VERSION " - Lochkamera-Simulation",
    "Lizenz: GNU GPL, Version 2 oder neuer",
};

namespace {
constexpr Colour panelBlue = 0x000000FF;
constexpr Colour panelYellow = 0x00FFFFAA;

struct PanelLine {
    int row;
    int column;
    const char* text;
};

const PanelLine panelLines[] = {
    {8, 30, "Die Spektrolin"},
    {10, 16, "Die Simulation zeigt, wie die Bildgr\x94\xE1" "e B"},
    {11, 16, "des Spektrolinbildes von "},
    {13, 16, " - der Gegenstandsgr\x94\xE1" "e G "},
    {14, 16, " - der Gegenstandsweite g und"},
    {15, 16, " - der Bildweite b abh\x84ngt"},
    {17, 16, "Finde den gesetzm\x84\xE1igen Zusammenhang!"},
    {19, 16, creditLines[0]},
    {20, 16, creditLines[1]},
};
}  // namespace

void ShowInfoPanel()
{
    // Drawing goes to the visible page itself rather than the compose page, so no frame is
    // composed for the panel.
    SetPages(visiblePage, visiblePage);
    // The outline spans (100, 100) to (480, 340); the fill from (101, 101) to (479, 339) stays one
    // pixel inside it.
    DrawLine(100, 100, 380, 240, panelBlue, boxOutlineShape, solidStyle, secondPointRelative);
    DrawLine(101, 101, 378, 238, panelYellow, filledBoxShape, solidStyle, secondPointRelative);
    SetTextColours(panelBlue, panelYellow);
    std::string spoken;
    for (const PanelLine& line : panelLines) {
        LocateText(line.row, line.column);
        PrintText(line.text);
        // One sentence flow: the lines' own leading and trailing blanks go.
        std::string text = Utf8FromCp437(line.text);
        // A line of only blanks becomes empty here. " - der Gegenstandsweite g und" becomes "- der
        // Gegenstandsweite g und".
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        spoken += (spoken.empty() ? "" : " ") + text;
    }
    SayPanel(spoken);
    Pause(1000);
}
