#include "simulation/texts.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {
// Code page 437 bytes: 0x94 is "ö", 0xE1 "ß", 0x84 "ä".
constexpr Texts german = {
    "Gegenstand",
    "Kamera",
    "Startwerte",
    "Ende",
    {"g", "b", "G", "B"},
    {"Gegenstandsweite g = ", "Bildweite b = ", "Gegenstandsgröße G = ", "Bildgröße B = "},
    {"Hinweis anzeigen", "Gegenstand nach links", "Gegenstand nach rechts", "Gegenstand kleiner", "Gegenstand größer",
     "Kamera kürzer", "Kamera länger", "Startwerte", "Ende"},
    {{
        {8, 30, "Die Spektrolin"},
        {10, 16, "Die Simulation zeigt, wie die Bildgr\x94\xE1" "e B"},
        {11, 16, "des Spektrolinbildes von "},
        {13, 16, " - der Gegenstandsgr\x94\xE1" "e G "},
        {14, 16, " - der Gegenstandsweite g und"},
        {15, 16, " - der Bildweite b abh\x84ngt"},
        {17, 16, "Finde den gesetzm\x84\xE1igen Zusammenhang!"},
    }},
    "Lochkamera-Simulation",
    "Lizenz: GNU GPL, Version 2 oder neuer",
};

// English textbooks write u (object distance), v (image distance), h and h'
// (object and image height): magnification = h'/h = v/u.
constexpr Texts english = {
    "Object",
    "Camera",
    "Reset",
    "End",
    {"u", "v", "h", "h'"},
    {"object distance u = ", "image distance v = ", "object height h = ", "image height h' = "},
    {"Show help", "Object to the left", "Object to the right", "Object smaller", "Object larger", "Camera shorter",
     "Camera longer", "Reset", "End"},
    {{
        {8, 30, "The Spektrolin"},
        {10, 16, "The simulation shows how the height h'"},
        {11, 16, "of the Spektrolin's image depends on"},
        {13, 16, " - the object's height h,"},
        {14, 16, " - the object distance u and"},
        {15, 16, " - the image distance v."},
        {17, 16, "Find the law that links them!"},
    }},
    "pinhole camera",
    "Licence: GNU GPL, version 2 or later",
};
}  // namespace

const Texts& TextsOf(Language of)
{
    return of == Language::english ? english : german;
}

bool ReadLanguage(std::string_view name, Language& chosen)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "de" || lower == "deutsch" || lower == "german") {
        chosen = Language::german;
        return true;
    }
    if (lower == "en" || lower == "english" || lower == "englisch") {
        chosen = Language::english;
        return true;
    }
    return false;
}
