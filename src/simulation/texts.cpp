/*
 * Holds a German and an English text set and chooses between them, fills "{}" placeholders with
 * values, and turns a locale name or a language word into a Language. TextsOf gives German for
 * every value other than english. Filled puts the values, in order, in place of the placeholders.
 * LanguageOfLocale looks only at the name's first two characters, and ReadLanguage matches a few
 * words whatever their case.
 */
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
    {
        "Messreihe ({} von {})",
        "Nr.",
        {"B:G", "b:g"},
        "   ... {} weitere oben",
        "Noch keine Messwerte: m misst.",
        "m misst  c kopiert  Rück löscht  t zu",
        "Messwert {} übernommen: {}",
        "Dieser Messwert steht schon in Zeile {}.",
        "Die Messreihe ist voll ({} Messwerte). Lösche Messwerte, um weiter zu messen.",
        "Letzter Messwert gelöscht. Noch {} Messwerte.",
        "Alle Messwerte gelöscht.",
        "Die Tabelle ist in der Zwischenablage.",
        "Alle Messwerte löschen? Entf noch einmal drücken.",
        "Die Messreihe kann nicht gespeichert werden ({}): Der Ordner ist schreibgeschützt oder voll. Die Messwerte "
        "bleiben erhalten, solange das Programm läuft.",
        "Die gespeicherte Messreihe ({}) ist nicht lesbar und bleibt unverändert. Neue Messwerte werden nicht "
        "gespeichert.",
        "Die gespeicherte Messreihe war nicht lesbar und liegt jetzt in {}. Eine neue Messreihe beginnt.",
    },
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
    {
        "Series ({} of {})",
        "No.",
        {"h':h", "v:u"},
        "   ... {} more above",
        "No measurements yet: m measures.",
        "m add  c copy  Backspace undo  t close",
        "Measurement {} recorded: {}",
        "This measurement is already in row {}.",
        "The series is full ({} measurements). Delete measurements to measure on.",
        "Last measurement deleted. {} measurements left.",
        "All measurements deleted.",
        "The table is on the clipboard.",
        "Delete all measurements? Press Delete again.",
        "The series cannot be saved ({}): the folder is read-only or full. The measurements stay while the program "
        "runs.",
        "The saved series ({}) cannot be read and is left unchanged. New measurements are not saved.",
        "The saved series could not be read and is now in {}. A new series begins.",
    },
};
}  // namespace

const Texts& TextsOf(Language of)
{
    // Any Language value other than english gives the German set.
    return of == Language::english ? english : german;
}

// Filled("Series ({} of {})", {"3", "50"}) gives "Series (3 of 50)". Values beyond the
// placeholders are ignored.
std::string Filled(std::string_view pattern, std::initializer_list<std::string> values)
{
    std::string out;
    auto value = values.begin();
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        // At the last character substr yields one character, so no match is found there. A "{}"
        // left over once the values have run out is copied as it stands.
        if (pattern.substr(at, 2) == "{}" && value != values.end()) {
            out += *value++;
            // Skips the '}' as well as the '{' that the loop steps past.
            ++at;
        } else {
            out += pattern[at];
        }
    }
    return out;
}

Language LanguageOfLocale(std::string_view name)
{
    // Case-sensitive and by prefix: "en_GB" and "enx" give English, while "EN", an empty name or
    // any other name gives German.
    return name.substr(0, 2) == "en" ? Language::english : Language::german;
}

bool ReadLanguage(std::string_view name, Language& chosen)
{
    std::string lower(name);
    // The cast to unsigned char keeps bytes above 0x7F from reaching tolower as negative values,
    // which would be undefined.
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
    // No word matched: `chosen` is left as it was.
    return false;
}
