#include "loop/saving.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "loop/measuring.h"
#include "loop/naming.h"
#include "model/gate.h"
#include "model/learner_name.h"
#include "loop/series_store.h"
#include "model/series.h"
#include "model/texts.h"
#include "pictures/paper_picture.h"
#include "pictures/series_panel.h"
#include "pictures/side_text.h"
#include "screen/screen.h"
#include "loop/panels.h"

namespace {
constexpr int factor = savedPictureFactor;

// The picture for paper as a PNG file's bytes (stb's writer), each pixel a block.
std::string PictureAsPng()
{
    const std::vector<Colour> picture = PaperPicture();
    constexpr int width = paperWidth * factor, height = paperHeight * factor;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Colour pixel = picture[static_cast<std::size_t>(y / factor) * paperWidth + x / factor];
            unsigned char* at = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            at[0] = static_cast<unsigned char>(pixel >> 16);
            at[1] = static_cast<unsigned char>(pixel >> 8);
            at[2] = static_cast<unsigned char>(pixel);
        }
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3))
        return "";
    return png;
}

// "2026-12-13-0945", by the local clock.
std::string Stamp()
{
    const std::time_t now = std::time(nullptr);
    char stamp[32] = "";
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M", std::localtime(&now));
    return stamp;
}

// Keeps `bytes` as a new file and says where it went (`saved`), or why not
// (`notSaved`), on the series panel: brought up (and drawn) where another
// or none is shown, else drawn anew with the note.
void SaveAsNewFile(const std::string& stem, const std::string& extension, const std::string& bytes,
                   std::string_view saved, std::string_view notSaved)
{
    KeepResult why = KeepResult::failed;
    const std::string path = bytes.empty() ? "" : KeepNewFile(stem, extension, bytes, why);
    if (path.empty()) {
        seriesNote = Filled(notSaved, {std::string(CauseText(why))});
        std::fprintf(stderr, "spektrolin: %s%s cannot be saved in the documents folder\n", stem.c_str(), extension.c_str());
    } else {
        // The file's and its folder's names alone: a path would not fit the panel.
        const std::size_t name = path.find_last_of("/\\");
        const std::string folder = path.substr(0, name);
        seriesNote = Filled(saved, {path.substr(name + 1), folder.substr(folder.find_last_of("/\\") + 1)});
        std::fprintf(stderr, "spektrolin: saved as %s\n", path.c_str());
    }
    if (!SidePageShown() || aperturePanelShown)
        ShowSeriesPanel();
    else
        RedrawSeriesPanel();
}
}  // namespace

void SaveShownPicture()
{
    const SeriesTexts& texts = CurrentTexts().series;
    SaveAsNewFile("spektrolin-bild-" + Stamp(), ".png", PictureAsPng(), texts.pictureSaved, texts.pictureNotSaved);
}

void SaveSeriesAsFile()
{
    const SeriesTexts& texts = CurrentTexts().series;
    SaveAsNewFile(SeriesFileStem(Stamp(), learnerName), ".csv", SeriesCsv(ShownRows()), texts.seriesSaved,
                  texts.seriesNotSaved);
}
