#include "loop/saving.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "loop/measuring.h"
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

// "spektrolin-bild-2026-12-13-0945", by the local clock.
std::string PictureStem()
{
    const std::time_t now = std::time(nullptr);
    char stamp[32] = "";
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M", std::localtime(&now));
    return std::string("spektrolin-bild-") + stamp;
}
}  // namespace

void SaveShownPicture()
{
    const std::string png = PictureAsPng();
    KeepResult why = KeepResult::failed;
    const std::string path = png.empty() ? "" : KeepNewFile(PictureStem(), ".png", png, why);
    const SeriesTexts& texts = CurrentTexts().series;
    if (path.empty()) {
        seriesNote = Filled(texts.pictureNotSaved, {std::string(CauseText(why))});
        std::fprintf(stderr, "spektrolin: the picture cannot be saved in the documents folder\n");
    } else {
        // The file's and its folder's names alone: a path would not fit the panel.
        const std::size_t name = path.find_last_of("/\\");
        const std::string folder = path.substr(0, name);
        seriesNote = Filled(texts.pictureSaved,
                            {path.substr(name + 1), folder.substr(folder.find_last_of("/\\") + 1)});
        std::fprintf(stderr, "spektrolin: the picture is saved as %s\n", path.c_str());
    }
    // The series panel says it: brought up (and drawn) where another or none
    // is shown, else drawn anew with the note.
    if (!SidePageShown() || aperturePanelShown)
        ShowSeriesPanel();
    else
        RedrawSeriesPanel();
}
