/*
 * Holds two constant text tables, German and English, each filling every field of Texts by name,
 * plus small helpers around them. A caller turns a locale name or a typed name into a Language
 * with LanguageOfLocale or ReadLanguage, TextsOf hands back the matching table, and pattern
 * strings from that table go through Filled to receive their numbers and names. Both tables are
 * constexpr objects at namespace scope whose string_view fields view string literals, so the
 * references TextsOf returns stay valid for the whole run. Designated initializers must follow the
 * declaration order of Texts, and a field left out compiles as an empty view, so a new field needs
 * its own line in both tables.
 */
#include "model/texts.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Code page 437 bytes: 0x94 is "ö", 0xE1 "ß", 0x84 "ä".
constexpr Texts german = {
    .objectGroup = "Gegenstand",
    .cameraGroup = "Kamera",
    .resetCaption = "Startwerte",
    .endCaption = "Ende",
    .symbols = {"g", "b", "G", "B"},
    .valueWords = {"Gegenstandsweite g = ", "Bildweite b = ", "Gegenstandsgröße G = ", "Bildgröße B = "},
    .buttonNames = {"Hinweis anzeigen", "Gegenstand nach links", "Gegenstand nach rechts", "Gegenstand kleiner",
                    "Gegenstand größer", "Kamera kürzer", "Kamera länger", "Startwerte", "Ende"},
    .helpLines = {{
        {8, 30, "Die Spektrolin"},
        {10, 16, "Die Simulation zeigt, wie die Bildgr\x94\xE1" "e B"},
        {11, 16, "des Spektrolinbildes von "},
        {13, 16, " - der Gegenstandsgr\x94\xE1" "e G "},
        {14, 16, " - der Gegenstandsweite g und"},
        {15, 16, " - der Bildweite b abh\x84ngt"},
        {17, 16, "Finde den gesetzm\x84\xE1igen Zusammenhang!"},
    }},
    .lensHelpLines = {{
        {8, 28, "Die Sammellinse"},
        {10, 16, "Mit Linse ist das Bild hell, aber nur"},
        {11, 16, "bei einer Bildweite b scharf."},
        {13, 16, " - Stelle g ein (Baum links/rechts)."},
        {14, 16, " - Suche mit b das sch\x84rfste Bild"},
        {15, 16, "   auf der Mattscheibe (Blende: b)."},
        {17, 16, "Finde 1/g + 1/b = 1/f!"},
    }},
    .creditTitle = "Lochkamera-Simulation",
    .licence = "Lizenz: GNU GPL, Version 2 oder neuer",
    .series = {
        .title = "Messreihe ({} von {})",
        .number = "Nr.",
        .quotients = {"B:G", "b:g"},
        .moreAbove = "   ... {} weitere oben",
        .empty = "Noch keine Messwerte: m misst.",
        .keys = "m misst c Kopie Rück löscht N neu t zu",
        .recorded = "Messwert {} übernommen: {}",
        .sameAsLast = "Dieser Messwert steht schon in Zeile {}.",
        .full = "Die Messreihe ist voll ({} Messwerte). Lösche Messwerte, um weiter zu messen.",
        .removedLast = "Letzter Messwert gelöscht. Noch {} Messwerte.",
        .cleared = "Alle Messwerte gelöscht.",
        .copied = "Die Tabelle ist in der Zwischenablage.",
        .askClear = "Alle Messwerte löschen? Entf noch einmal drücken.",
        .askNewLesson = "Neue Stunde: Startwerte, kein Feld, alle Messwerte weg? N noch einmal drücken.",
        .newLesson = "Neue Stunde: Startwerte, die Messreihe ist leer.",
        .cannotKeep = "Die Messreihe kann nicht gespeichert werden: {} Die Werte bleiben, solange das Programm läuft.",
        .causes = {"Der Datenträger ist voll.", "Der Ordner oder die Datei ist schreibgeschützt.",
                   "Die Datei ist in einem anderen Programm geöffnet: Schließe sie dort.",
                   "Der Ordner ist nicht erreichbar.",
                   "Ein zweites spektrolin speichert gerade in dieselbe Datei."},
        .notKept = "Messreihe nicht gespeichert!",
        .cannotKeepBrowser = "Die Messreihe kann im Speicher des Browsers nicht gespeichert werden: Er ist voll oder "
                             "gesperrt. Die Messwerte bleiben erhalten, solange die Seite offen ist.",
        .unreadable = "Die gespeicherte Messreihe ist nicht lesbar und bleibt unverändert. Neue Messwerte werden in "
                      "diesem Lauf nicht gespeichert.",
        .cannotOpen = "Die gespeicherte Messreihe lässt sich nicht öffnen und bleibt unverändert. Neue Messwerte "
                      "werden in diesem Lauf nicht gespeichert.",
        .putAside = "Die gespeicherte Messreihe war nicht lesbar und liegt jetzt in {}. Eine neue Messreihe beginnt.",
        .putAsideBrowser = "Die gespeicherte Messreihe war nicht lesbar und liegt jetzt im Speicher des Browsers "
                           "unter „{}“. Eine neue Messreihe beginnt.",
        .changedElsewhere = "Die Messreihe wurde anderswo geändert und neu gelesen; nichts gelöscht.",
        .columns = {"Nr.", "g in cm", "b in cm", "G in cm", "B in cm", "B : G", "b : g", "D in cm", "Form", "Lochzahl",
                    "S in cm", "S : D", "Helligkeit", "f in cm", "scharf"},
        .lensColumns = {"1/g in 1/m", "1/b in 1/m", "gb/(g+b) in cm"},
        .coverColumn = "Abdeckung",
        .yes = "ja",
        .no = "nein",
        .lensLaw = "1/g + 1/b = 1/f, f = {}\u00A0cm ± {}\u00A0cm ({} Messungen)",
        .lensLawOne = "1/g + 1/b = 1/f, f = {}\u00A0cm ± {}\u00A0cm ({} Messung)",
        .sharpSymbol = "b scharf",
        .predicted = "{} vorhergesagt",
        .deviation = "Abweichung",
        .predictionColumns = {"vorh.", "Abw."},
        .myPrediction = "Vorhersage: {} = {}_ cm",
        .predictionHint = "Sage {} voraus: Ziffern tippen, Enter prüft.",
        .checked = "Vorhersage {}\u00A0cm, im Bild {}\u00A0cm: {}\u00A0cm {} ({}\u00A0%), erlaubt {}\u00A0cm: {}.",
        .tooLarge = "zu groß",
        .tooSmall = "zu klein",
        .exact = "daneben",
        .right = "stimmt",
        .wrong = "stimmt nicht",
        .seenBefore = "Diesen Wert hast du schon gesehen (aufgedeckt oder geprüft): zählt nicht.",
        .tooManyDigits = "Höchstens 4 Ziffern.",
        .wholeCentimetres = "Nur ganze cm, ohne Komma und Vorzeichen.",
        .pictureKey = "p Bild",
        .diagramKey = "d Diagr.",
        .lawKey = "Gesetz: Taste z",
        .noLine = "Keine Gerade passt zu allen",
        .mixedHint = "{} oder {} ist nicht in jeder Zeile gleich. Taste d: B : G über b : g passt zu allen Punkten.",
        .pictureSaved = "Bild gespeichert: {} im Ordner „{}“.",
        .pictureNotSaved = "Das Bild kann nicht gespeichert werden: {}",
        .titleNamed = "{} ({} von {})",
        .nameLine = "Name oder Gruppe: {}_",
        .nameHint = "Name oder Gruppe tippen, Enter übernimmt, Esc lässt den alten. Er steht im Namen der Datei, "
                    "die Strg+S speichert.",
        .nameKeys = "F2 Name oder Gruppe, Strg+S speichert die Messreihe als Datei.",
        .nameNotKept = "Der Name kann nicht gespeichert werden: {} Er bleibt, solange das Programm läuft.",
        .seriesSaved = "Messreihe gespeichert: {} im Ordner „{}“.",
        .seriesNotSaved = "Die Messreihe kann nicht als Datei gespeichert werden: {}",
    },
    .settingRefused = "Die Einstellung {} gilt nicht: {} ist {}. Es gilt {}.",
    .settingUnknown = "Die Einstellung {} gibt es nicht.",
    .startOutOfReach = "Die Startwerte g = {} cm, b = {} cm, G = {} cm gelten nicht: Das Bild wäre {} cm groß, "
                       "mehr als die halbe Kamera ({} cm), was die Knöpfe nie erreichen. Es gilt g = {} cm, "
                       "b = {} cm, G = {} cm.",
    .aperture = {
        .title = "Blende",
        .hole = "Loch D:",
        .ideal = "ideal",
        .shape = "Form:",
        .shapes = {"Kreis", "Quadrat", "Dreieck"},
        .holes = "Löcher:",
        .lens = "Linse f",
        .lensUnit = "in cm:",
        .lensOff = "aus",
        .cover = "Abdecken",
        .covers = {"keine", "oben", "unten"},
        .construction = "Konstruktion",
        .loupe = "Mattscheibe",
        .lensButton = "{}",
        .spot = "Lichtfleck S\u00A0=\u00A0{}\u00A0cm",
        .spread = "S\u00A0:\u00A0D\u00A0=\u00A0{}",
        .image = "{}\u00A0=\u00A0{}\u00A0cm",
        .imageAndSpot = "{}\u00A0+\u00A0S\u00A0=\u00A0{}\u00A0cm",
        .brightness = "Helligkeit: {}-mal so hell wie D\u00A0=\u00A01\u00A0cm bei {}\u00A0=\u00A0200\u00A0cm",
        .about = "etwa {}",
        .brightest = "Im Bild: volle Farben, nicht heller.",
        .fullColours = "Helligkeit: volle Farben (ideales Loch)",
        .sharpAt = "f\u00A0=\u00A0{}\u00A0cm: scharf bei {}\u00A0=\u00A0{}\u00A0cm",
        .uncovered = "Offen: {}-mal so hell.",
        .sharpByEye = "f\u00A0=\u00A0{}\u00A0cm. Wo ist das Bild scharf? Sieh auf die Mattscheibe.",
        .sharpBeyond = "f\u00A0=\u00A0{}\u00A0cm: erst bei {}\u00A0=\u00A0{}\u00A0cm scharf, dafür ist die Kamera zu kurz.",
        .sharpBefore = "f\u00A0=\u00A0{}\u00A0cm: schon bei {}\u00A0=\u00A0{}\u00A0cm scharf, dafür ist die Kamera zu lang.",
        .noSharp = "{}\u00A0=\u00A0f: kein scharfes Bild. Das Licht verlässt die Linse parallel.",
        .noSharpInside = "{}\u00A0<\u00A0f: kein scharfes Bild. Die Linse wirkt als Lupe, ihr Bild ist virtuell.",
        .lensHidden = "Linse mit f\u00A0=\u00A0?\u00A0cm: Stelle das Bild scharf.",
        .constructionHidden = "Die Konstruktion zeigt F und F' und damit f: Sie bleibt verdeckt, solange f verdeckt ist.",
        .sharpNow = "Das Bild ist scharf.",
        .tooShort = "Unscharf: {} ist {}\u00A0cm zu kurz.",
        .tooLong = "Unscharf: {} ist {}\u00A0cm zu lang.",
        .keys = "+- Loch f Form h Löcher s Linse u Abdecken x Konstruktion b zu",
        .diffraction = "Beugung lässt dieses Modell weg: Sie zählt erst bei Löchern unter etwa 2\u00A0mm.",
    },
    .stops = {
        .treeAtEdge = "Weiter weg geht es nicht: Der Baum steht am linken Rand.",
        .treeAtCamera = "Näher geht es nicht: Der Baum steht dicht vor der Kamera.",
        .treeSmallest = "Kleiner geht der Baum nicht.",
        .treeLargest = "Größer geht der Baum nicht.",
        .cameraShortest = "Kürzer geht die Kamera nicht.",
        .cameraLongest = "Länger geht die Kamera nicht: Sie reicht bis an den Rand.",
        .nearerTooLarge = "Das Bild wäre größer als die Rückwand: den Baum kleiner machen oder die Kamera kürzer.",
        .largerTooLarge = "Das Bild wäre größer als die Rückwand: den Baum weiter weg stellen oder die Kamera kürzer.",
        .longerTooLarge = "Das Bild wäre größer als die Rückwand: den Baum kleiner machen oder weiter weg stellen.",
        .lensNeedsHole = "Eine Linse braucht ein Loch: Kleiner geht es nur ohne Linse.",
        .largestHole = "Größer geht das Loch nicht.",
    },
};

// English textbooks write u (object distance), v (image distance), h and h'
// (object and image height): magnification = h'/h = v/u.

constexpr Texts english = {
    .objectGroup = "Object",
    .cameraGroup = "Camera",
    .resetCaption = "Reset",
    .endCaption = "End",
    .symbols = {"u", "v", "h", "h'"},
    .valueWords = {"object distance u = ", "image distance v = ", "object height h = ", "image height h' = "},
    .buttonNames = {"Show help", "Object to the left", "Object to the right", "Object smaller", "Object larger",
                    "Camera shorter", "Camera longer", "Reset", "End"},
    .helpLines = {{
        {8, 30, "The Spektrolin"},
        {10, 16, "The simulation shows how the height h'"},
        {11, 16, "of the Spektrolin's image depends on"},
        {13, 16, " - the object's height h,"},
        {14, 16, " - the object distance u and"},
        {15, 16, " - the image distance v."},
        {17, 16, "Find the law that links them!"},
    }},
    .lensHelpLines = {{
        {8, 30, "The lens"},
        {10, 16, "With a lens the image is bright, but"},
        {11, 16, "sharp at one image distance v only."},
        {13, 16, " - Set u (the tree left or right)."},
        {14, 16, " - Find the sharpest image with v"},
        {15, 16, "   on the ground glass (Blende: b)."},
        {17, 16, "Find 1/u + 1/v = 1/f!"},
    }},
    .creditTitle = "pinhole camera",
    .licence = "Licence: GNU GPL, version 2 or later",
    .series = {
        .title = "Series ({} of {})",
        .number = "No.",
        .quotients = {"h':h", "v:u"},
        .moreAbove = "   ... {} more above",
        .empty = "No measurements yet: m measures.",
        .keys = "m add c copy Bksp del row N new t close",
        .recorded = "Measurement {} recorded: {}",
        .sameAsLast = "This measurement is already in row {}.",
        .full = "The series is full ({} measurements). Delete measurements to measure on.",
        .removedLast = "Last measurement deleted. {} measurements left.",
        .cleared = "All measurements deleted.",
        .copied = "The table is on the clipboard.",
        .askClear = "Delete all measurements? Press Delete again.",
        .askNewLesson = "New lesson: start values, no panel, all measurements gone? Press N again.",
        .newLesson = "New lesson: start values, the series is empty.",
        .cannotKeep = "The series cannot be saved: {} The measurements stay while the program runs.",
        .causes = {"The disk is full.", "The folder or the file is read-only.",
                   "The file is open in another program: close it there.", "The folder cannot be reached.",
                   "A second spektrolin is saving to the same file."},
        .notKept = "Series not saved!",
        .cannotKeepBrowser = "The series cannot be saved in the browser's storage: it is full or blocked. The "
                             "measurements stay while the page is open.",
        .unreadable = "The saved series cannot be read and is left unchanged. New measurements are not saved this "
                      "time.",
        .cannotOpen = "The saved series cannot be opened and is left unchanged. New measurements are not saved this "
                      "time.",
        .putAside = "The saved series could not be read and is now in {}. A new series begins.",
        .putAsideBrowser = "The saved series could not be read and is now in the browser's storage under “{}”. "
                           "A new series begins.",
        .changedElsewhere = "The series was changed elsewhere and read again; nothing removed.",
        .columns = {"No.", "u in cm", "v in cm", "h in cm", "h' in cm", "h' : h", "v : u", "D in cm", "Shape", "Holes",
                    "S in cm", "S : D", "Brightness", "f in cm", "sharp"},
        .lensColumns = {"1/u in 1/m", "1/v in 1/m", "uv/(u+v) in cm"},
        .coverColumn = "Cover",
        .yes = "yes",
        .no = "no",
        .lensLaw = "1/u + 1/v = 1/f, f = {}\u00A0cm ± {}\u00A0cm ({} measurements)",
        .lensLawOne = "1/u + 1/v = 1/f, f = {}\u00A0cm ± {}\u00A0cm ({} measurement)",
        .sharpSymbol = "v sharp",
        .predicted = "{} predicted",
        .deviation = "Deviation",
        .predictionColumns = {"pred.", "dev."},
        .myPrediction = "Prediction: {} = {}_ cm",
        .predictionHint = "Predict {}: type digits, Enter checks.",
        .checked = "Prediction {}\u00A0cm, in the picture {}\u00A0cm: {}\u00A0cm {} ({}\u00A0%), allowed {}\u00A0cm: {}.",
        .tooLarge = "too large",
        .tooSmall = "too small",
        .exact = "off",
        .right = "right",
        .wrong = "not right",
        .seenBefore = "You have seen this value before (revealed or checked): does not count.",
        .tooManyDigits = "At most 4 digits.",
        .wholeCentimetres = "Whole cm only, no point and no sign.",
        .pictureKey = "p picture",
        .diagramKey = "d chart",
        .lawKey = "law: key z",
        .noLine = "No line fits them all",
        .mixedHint = "{} or {} differs between rows. Key d: h' : h over v : u fits all the points.",
        .pictureSaved = "Picture saved: {} in the folder “{}”.",
        .pictureNotSaved = "The picture cannot be saved: {}",
        .titleNamed = "{} ({} of {})",
        .nameLine = "Name or group: {}_",
        .nameHint = "Type a name or group; Enter keeps it, Esc keeps the old one. It goes into the name of the file "
                    "that Ctrl+S saves.",
        .nameKeys = "F2 name or group, Ctrl+S saves the series as a file.",
        .nameNotKept = "The name cannot be kept: {} It stays while the program runs.",
        .seriesSaved = "Series saved: {} in the folder “{}”.",
        .seriesNotSaved = "The series cannot be saved as a file: {}",
    },
    .settingRefused = "The setting {} does not hold: {} is {}. {} holds instead.",
    .settingUnknown = "There is no setting {}.",
    .startOutOfReach = "The start values g = {} cm, b = {} cm, G = {} cm do not hold: the image would be {} cm, "
                       "more than half the camera ({} cm), which the buttons never reach. g = {} cm, b = {} cm, "
                       "G = {} cm hold instead.",
    .aperture = {
        .title = "Aperture",
        .hole = "Hole D:",
        .ideal = "ideal",
        .shape = "Shape:",
        .shapes = {"Circle", "Square", "Triangle"},
        .holes = "Holes:",
        .lens = "Lens f",
        .lensUnit = "in cm:",
        .lensOff = "off",
        .cover = "Cover",
        .covers = {"none", "upper", "lower"},
        .construction = "Construction",
        .loupe = "Ground glass",
        .lensButton = "{}",
        .spot = "Light spot S\u00A0=\u00A0{}\u00A0cm",
        .spread = "S\u00A0:\u00A0D\u00A0=\u00A0{}",
        .image = "{}\u00A0=\u00A0{}\u00A0cm",
        .imageAndSpot = "{}\u00A0+\u00A0S\u00A0=\u00A0{}\u00A0cm",
        .brightness = "Brightness: {} times that of D\u00A0=\u00A01\u00A0cm at {}\u00A0=\u00A0200\u00A0cm",
        .about = "about {}",
        .brightest = "Picture at full colours: no brighter.",
        .fullColours = "Brightness: full colours (ideal pinhole)",
        .sharpAt = "f\u00A0=\u00A0{}\u00A0cm: sharp at {}\u00A0=\u00A0{}\u00A0cm",
        .uncovered = "Uncovered: {} times.",
        .sharpByEye = "f\u00A0=\u00A0{}\u00A0cm. Where is the image sharp? Look at the ground glass.",
        .sharpBeyond = "f\u00A0=\u00A0{}\u00A0cm: sharp at {}\u00A0=\u00A0{}\u00A0cm, too far for this camera.",
        .sharpBefore = "f\u00A0=\u00A0{}\u00A0cm: sharp at {}\u00A0=\u00A0{}\u00A0cm, too near for this camera.",
        .noSharp = "{}\u00A0=\u00A0f: no sharp image. The light leaves the lens parallel.",
        .noSharpInside = "{}\u00A0<\u00A0f: no sharp image. The lens works as a magnifier; its image is virtual.",
        .lensHidden = "Lens with f\u00A0=\u00A0?\u00A0cm: focus the image.",
        .constructionHidden = "The construction shows F and F', and so f: it stays hidden while f is hidden.",
        .sharpNow = "The image is sharp.",
        .tooShort = "Blurred: {} is {}\u00A0cm too short.",
        .tooLong = "Blurred: {} is {}\u00A0cm too long.",
        .keys = "+- hole f shape h holes s lens u cover x construction b close",
        .diffraction = "This model leaves out diffraction: it matters only for holes under about 2\u00A0mm.",
    },
    .stops = {
        .treeAtEdge = "No farther: the tree stands at the left edge.",
        .treeAtCamera = "No nearer: the tree stands right in front of the camera.",
        .treeSmallest = "The tree gets no smaller.",
        .treeLargest = "The tree gets no larger.",
        .cameraShortest = "The camera gets no shorter.",
        .cameraLongest = "The camera gets no longer: it reaches the edge.",
        .nearerTooLarge = "The image would be larger than the back wall: make the tree smaller or the camera shorter.",
        .largerTooLarge = "The image would be larger than the back wall: move the tree farther away or make the camera shorter.",
        .longerTooLarge = "The image would be larger than the back wall: make the tree smaller or move it farther away.",
        .lensNeedsHole = "A lens needs a hole: only without the lens does it get smaller.",
        .largestHole = "The hole gets no larger.",
    },
};
}  // namespace

// Returns a reference, not a copy, to one of the two static tables. Callers may therefore keep the
// returned reference and the string_views inside it for as long as the program runs.
const Texts& TextsOf(Language of)
{
    // Only Language::english selects the English table. Language::german, and any other value that
    // might reach this function, falls back to German, the default that the header's language
    // variable also starts with.
    return of == Language::english ? english : german;
}

// Builds a new string by walking the pattern once, left to right. Each "{}" takes the next value
// from values, so callers must list the values in the order their placeholders appear. For
// example, Filled("Messreihe ({} von {})", {"3", "40"}) yields "Messreihe (3 von 40)". A
// placeholder with no value left stays in the output as the two characters "{}", and any values
// beyond the last placeholder are ignored.
std::string Filled(std::string_view pattern, std::initializer_list<std::string> values)
{
    // Starts empty. An empty pattern returns an empty string whatever values are given.
    std::string out;
    // Moves forward exactly once for each placeholder it fills. It is compared against
    // values.end() before each use, so an empty list never dereferences past the end.
    auto value = values.begin();
    // The index is byte-based. On a substitution it is advanced twice per step, once in the body
    // and once here, so that both characters of "{}" are consumed.
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        // At the last byte, substr returns a one-character view, so a lone trailing "{" never
        // matches and is copied as is. Once the values run out, this test fails even for "{}", and
        // the '{' and the '}' are each copied by the else branch on consecutive steps.
        if (pattern.substr(at, 2) == "{}" && value != values.end()) {
            // The value is appended verbatim and never scanned again. A value that itself contains
            // "{}" therefore does not consume later values and does not shift the remaining
            // substitutions.
            out += *value++;
            // Skips the '}' of the placeholder just filled. Without this, the '}' would reach the
            // else branch and be copied into the output after the value.
            ++at;
        } else {
            out += pattern[at];
        }
    }
    // The values sit where their placeholders stood, and nothing else in the pattern has changed.
    return out;
}

// Only the first two characters of the name are examined, so the rest of the locale name does not
// matter: "en_GB.UTF-8", "en-US" and "en" all give English.
Language LanguageOfLocale(std::string_view name)
{
    // The comparison is case-sensitive: "EN_US" gives German. A name shorter than two characters
    // makes substr return the whole name, so the empty string, "C" or "e" all fall to German, and
    // this function never fails.
    return name.substr(0, 2) == "en" ? Language::english : Language::german;
}

// Accepts a language name given in either language and in any letter case. For example, "Deutsch",
// "GERMAN" and "de" all give German, while "EN" and "Englisch" give English. Returns true and sets
// chosen only when the name is one of the six listed words; otherwise it returns false and leaves
// chosen untouched, so the caller's current choice survives a bad entry.
bool ReadLanguage(std::string_view name, Language& chosen)
{
    // Lowercases a copy of the name, which keeps the caller's string_view, and whatever it views,
    // unchanged.
    std::string lower(name);
    // Takes each character as unsigned char before calling std::tolower, because passing a
    // negative char value to tolower is undefined. Characters outside ASCII still reach tolower,
    // but none of the accepted names contain such characters, so they can only lead to a mismatch.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The match is against the whole lowercased name. Names with surrounding spaces or extra
    // letters, such as " de" or "de_DE", are therefore refused here, unlike in LanguageOfLocale.
    if (lower == "de" || lower == "deutsch" || lower == "german") {
        // Set before returning true, so chosen changes only when a name is actually recognised.
        chosen = Language::german;
        return true;
    }
    // Accepts both the English spelling "english" and the German spelling "englisch", so a user
    // may name English in either language.
    if (lower == "en" || lower == "english" || lower == "englisch") {
        // Mirrors the German branch: the caller's variable is written only on a full match.
        chosen = Language::english;
        return true;
    }
    // Reached for the empty string and for any other word. Returning false tells the caller the
    // name was refused, and chosen keeps whatever value it held before the call.
    return false;
}

