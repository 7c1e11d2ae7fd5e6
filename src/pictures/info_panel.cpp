/*
 * Draws the help panel straight onto the shown page as a blue-outlined yellow box, prints the help
 * lines and two credit lines in it, and gives the screen reader the same text as one string.
 * CreditLines builds the credit pair from the chosen language's texts, and ShowInfoPanel adds them
 * below the seven help lines as rows 19 and 20 from column 16.
 */
#include "pictures/info_panel.h"

#include <array>
#include <string>
#include <vector>

#include "drawing/draw.h"
#include "drawing/text.h"
#include "screen/cp437.h"
#include "screen/spoken.h"
#include "model/aperture.h"
#include "model/state.h"
#include "model/texts.h"

std::array<std::string, 2> CreditLines(Language of)
{
    const Texts& texts = TextsOf(of);
    // SPEKTROLIN_VERSION is joined to the literals around it at compile time, so it must expand to
    // a string literal.
    return {"spektrolin " SPEKTROLIN_VERSION " - " + std::string(texts.creditTitle), std::string(texts.licence)};
}

namespace {
constexpr Colour panelBlue = 0x000000FF;
constexpr Colour panelYellow = 0x00FFFFAA;

}  // namespace

void ShowInfoPanel()
{
    SetPages(visiblePage, visiblePage);
    DrawLine(100, 100, 380, 240, panelBlue, boxOutlineShape, solidStyle, secondPointRelative);
    // The fill starts one pixel inside the outline and is two pixels smaller each way, so a
    // one-pixel blue border stays.
    DrawLine(101, 101, 378, 238, panelYellow, filledBoxShape, solidStyle, secondPointRelative);
    SetTextColours(panelBlue, panelYellow);
    // While a lens is in, the lens's task.
    const std::array<HelpLine, 7>& help = aperture.focalLength > 0 ? CurrentTexts().lensHelpLines : CurrentTexts().helpLines;
    std::vector<HelpLine> lines(help.begin(), help.end());
    const std::array<std::string, 2> credits = CreditLines(language);
    lines.push_back({19, 16, credits[0]});
    lines.push_back({20, 16, credits[1]});
    std::string spoken;
    for (const HelpLine& line : lines) {
        LocateText(line.row, line.column);
        PrintText(line.text);
        // One sentence flow: the lines' own leading and trailing blanks go.
        std::string text = Utf8FromCp437(line.text);
        // An all-blank line ends up empty here (npos + 1 wraps to 0 below), yet it still adds a
        // separating blank.
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        spoken += (spoken.empty() ? "" : " ") + text;
    }
    SayPanel(spoken);
    Pause(1000);
}
