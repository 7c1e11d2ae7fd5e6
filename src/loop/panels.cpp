/*
 * Shows, hides and redraws the panels that share the side page beside the picture, and joins the
 * series note with the standing warning. aperturePanelShown tells which panel holds the side page.
 */
#include "loop/panels.h"

#include "pictures/aperture_panel.h"
#include "pictures/series_panel.h"
#include "pictures/side_text.h"
#include "screen/screen.h"

std::string NoteWithWarning()
{
    // A note that already is the warning, as when the kept series is left alone, is not said
    // twice.
    if (seriesWarning.empty() || seriesNote == seriesWarning) return seriesNote;
    return seriesNote.empty() ? seriesWarning : seriesNote + " " + seriesWarning;
}

void ToggleSeriesPanel()
{
    // Over the aperture panel it takes the side page; else it comes and goes.
    ShowSidePage(aperturePanelShown || !SidePageShown());
    aperturePanelShown = false;
    RedrawSeriesPanel();
}

void ShowSeriesPanel()
{
    if (SidePageShown() && !aperturePanelShown) return;
    aperturePanelShown = false;
    ShowSidePage(true);
    RedrawSeriesPanel();
}

void ToggleAperturePanel()
{
    // Pressed while the aperture panel is shown, it hides the side page and draws nothing.
    if (SidePageShown() && aperturePanelShown) {
        aperturePanelShown = false;
        ShowSidePage(false);
        return;
    }
    aperturePanelShown = true;
    ShowSidePage(true);
    RedrawAperturePanel();
}

void RedrawSeriesPanel()
{
    DrawSeriesPanel(seriesNote, seriesWarning, predictionTyped, learnerName, nameTyping);
}

void RedrawAperturePanel()
{
    DrawAperturePanel(seriesNote);
}
