#include "model/texts.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {
// The page's texts, by the names its elements carry (data-text, data-label).
constexpr PageText germanPage[] = {
    {"lang", "de"},
    {"title", "spektrolin – Lochkamera-Simulation"},
    {"picture", "Lochkamera: ein Baum vor einer Kamera mit Lochblende, sein umgekehrtes Bild auf der Rückwand und "
                "die Strahlen durch die Lochblende"},
    {"controls", "Bedienfeld"},
    {"language", "Sprache"},
    {"seriesOpen", "Messreihe"},
    {"reveal", "Werte aufdecken"},
    {"hideValues", "Werte verdecken"},
    {"seriesTitle", "Messreihe"},
    {"record", "Messwert übernehmen"},
    {"removeLast", "Letzten Messwert löschen"},
    {"clearAll", "Alle Messwerte löschen"},
    {"clearYes", "Ja, alle löschen"},
    {"clearNo", "Abbrechen"},
    {"newLesson", "Neue Stunde"},
    {"newLessonAsk", "Für die nächste Klasse: Startwerte, ideales Loch, kein Feld, alle Messwerte weg?"},
    {"newLessonYes", "Ja, neue Stunde"},
    {"download", "Als CSV-Datei speichern"},
    {"copy", "Tabelle kopieren"},
    {"seriesClose", "Messreihe schließen"},
    {"tableCaption", "Messwerte, B : G und b : g mit drei Nachkommastellen"},
    {"columnNumber", "Nr."},
    {"columnDistance", "g"},
    {"columnImageDistance", "b"},
    {"columnSize", "G"},
    {"columnImageSize", "B"},
    {"columnSizes", "B : G"},
    {"columnDistances", "b : g"},
    {"diagramAgainst", "Diagramm: B über"},
    {"symbol0", "g"},
    {"symbol1", "b"},
    {"symbol2", "G"},
    {"symbol3", "B"},
    {"diagramTitle", "Diagramm: B in cm über {} in cm, {}"},
    {"onePoint", "1 Messpunkt"},
    {"diagramQuotients", "B : G über b : g"},
    {"diagramQuotientsTitle", "Diagramm: B : G über b : g, mit der Geraden B : G = b : g, {}"},
    {"points", "{} Messpunkte"},
    {"imageAxis", "B in cm"},
    {"copied", "Die Tabelle ist in der Zwischenablage. In der Tabellenkalkulation einfügen."},
    {"notCopied", "Die Tabelle konnte nicht kopiert werden."},
    {"ended", "spektrolin ist beendet."},
    {"restart", "Zum Neustart die Seite neu laden."},
    {"teacherTitle", "Link für die Klasse"},
    {"teacherStart", "Startwerte in cm (leer: die üblichen)"},
    {"teacherRange", "{} bis {}"},
    {"teacherHidden", "Erst vorhersagen: verdeckt, bis „Werte aufdecken“"},
    {"teacherBadValue", "{} nimmt eine ganze Zahl von {} bis {} (cm)."},
    {"teacherCopy", "Link kopieren"},
    {"teacherBack", "Zurück zur Simulation"},
    {"teacherCopied", "Der Link ist in der Zwischenablage."},
    {"teacherNotCopied", "Der Link konnte nicht kopiert werden. Bitte markieren und kopieren."},
    {"teacherFile", "Diese Seite ist als Datei geöffnet: Ihr Link führt nur auf diesem Gerät zu ihr. Für die "
                    "Klasse die Seite von einer Webadresse aus öffnen (Moodle, IServ, Schulserver) und den Link "
                    "dort erzeugen."},
    {"teacherScan", "Mit der Kamera des Tablets scannen."},
    {"teacherCode", "QR-Code des Links {}"},
    {"apertureOpen", "Blende"},
    {"apertureTitle", "Blende"},
    {"apertureDiameter", "Lochdurchmesser D"},
    {"apertureIdeal", "0 cm: ideales Loch"},
    {"apertureShape", "Form des Lochs"},
    {"apertureCircle", "Kreis"},
    {"apertureSquare", "Quadrat"},
    {"apertureTriangle", "Dreieck"},
    {"apertureHoles", "Anzahl der Löcher"},
    {"apertureLens", "Linse im Loch"},
    {"apertureLensOff", "keine Linse"},
    {"apertureClose", "Feld schließen"},
    {"columnHole", "D"},
    {"columnShape", "Form"},
    {"columnHoles", "Löcher"},
    {"columnSpot", "S"},
    {"columnSpread", "S : D"},
    {"columnBrightness", "Helligkeit"},
    {"columnFocal", "f"},
    {"columnSharp", "scharf"},
    {"tableCaptionAperture", "Messwerte mit Blende; B : G und b : g stehen in der Datei und der kopierten Tabelle"},
    {"apertureNote", "Beugung lässt dieses Modell weg: Sie zählt erst bei Löchern unter etwa 2 mm."},
    {"teacherAperture", "Blende (ohne Auswahl: das ideale Loch)"},
    {"predictionLabel", "Meine Vorhersage:"},
    {"columnPredicted", "{} vorher\u00ADgesagt"},
    {"columnDeviation", "Abwei\u00ADchung"},
    {"predictionCheck", "Prüfen"},
    {"predictionInvalid", "Bitte eine ganze Zahl von 0 bis 9999 eingeben."},
    {"predictionLocked", "Schon geprüft. Verändere g, b oder G für die nächste Vorhersage."},
    {"teacherPrediction", "Vorhersage: Toleranz in %"},
    {"teacherPercentRange", "{} bis {}, leer: 5"},
    {"teacherBadTolerance", "Die Toleranz nimmt eine ganze Zahl von {} bis {} (%)."},
    {"teacherPredicted", "Vorhergesagt wird {}: richtig ist eine Vorhersage, die höchstens um die Toleranz daneben liegt (mindestens 1 cm)."},
    {"teacherNoPrediction", "Ohne verdeckten Wert gibt es keine Vorhersage."},
};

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
        .cannotKeep = "Die Messreihe kann nicht gespeichert werden: Der Ordner ist schreibgeschützt oder voll. Die "
                      "Werte bleiben, solange das Programm läuft.",
        .cannotKeepBrowser = "Die Messreihe kann im Speicher des Browsers nicht gespeichert werden: Er ist voll oder "
                             "gesperrt. Die Messwerte bleiben erhalten, solange die Seite offen ist.",
        .unreadable = "Die gespeicherte Messreihe ist nicht lesbar und bleibt unverändert. Neue Messwerte werden in "
                      "diesem Lauf nicht gespeichert.",
        .cannotOpen = "Die gespeicherte Messreihe lässt sich nicht öffnen und bleibt unverändert. Neue Messwerte "
                      "werden in diesem Lauf nicht gespeichert.",
        .putAside = "Die gespeicherte Messreihe war nicht lesbar und liegt jetzt in {}. Eine neue Messreihe beginnt.",
        .putAsideBrowser = "Die gespeicherte Messreihe war nicht lesbar und liegt jetzt im Speicher des Browsers "
                           "unter „{}“. Eine neue Messreihe beginnt.",
        .columns = {"Nr.", "g in cm", "b in cm", "G in cm", "B in cm", "B : G", "b : g", "D in cm", "Form", "Lochzahl",
                    "S in cm", "S : D", "Helligkeit", "f in cm", "scharf"},
        .yes = "ja",
        .no = "nein",
        .predicted = "{} vorhergesagt",
        .deviation = "Abweichung",
        .predictionColumns = {"vorh.", "Abw."},
        .myPrediction = "Vorhersage: {} = {}_ cm",
        .predictionHint = "Sage {} voraus: Ziffern tippen, Enter prüft.",
        .checked = "Vorhersage {} cm, gemessen {} cm: {} cm daneben ({} %), {}.",
        .right = "stimmt",
        .wrong = "stimmt nicht",
    },
    .settingRefused = "Die Einstellung {} gilt nicht: {} ist {}. Es gilt {}.",
    .settingUnknown = "Die Einstellung {} gibt es nicht.",
    .page = germanPage,
    .aperture = {
        .title = "Blende",
        .hole = "Loch D:",
        .ideal = "ideal",
        .shape = "Form:",
        .shapes = {"Kreis", "Quadrat", "Dreieck"},
        .holes = "Löcher:",
        .lens = "Linse:",
        .lensOff = "aus",
        .lensButton = "f = {} cm",
        .spot = "Lichtfleck S\u00A0=\u00A0{}\u00A0cm",
        .spread = "S\u00A0:\u00A0D\u00A0=\u00A0{}",
        .image = "{}\u00A0=\u00A0{}\u00A0cm",
        .imageAndSpot = "{}\u00A0+\u00A0S\u00A0=\u00A0{}\u00A0cm",
        .brightness = "Helligkeit: {}-mal so hell wie D\u00A0=\u00A01\u00A0cm bei {}\u00A0=\u00A0200\u00A0cm",
        .brightest = "Im Bild: volle Farben, nicht heller.",
        .fullColours = "Helligkeit: volle Farben (ideales Loch)",
        .sharpAt = "f\u00A0=\u00A0{}\u00A0cm: scharf bei {}\u00A0=\u00A0{}\u00A0cm",
        .noSharp = "f\u00A0=\u00A0{}\u00A0cm: kein scharfes Bild, da {}\u00A0≤\u00A0f",
        .sharpNow = "Das Bild ist scharf.",
        .tooShort = "Unscharf: {} ist {}\u00A0cm zu kurz.",
        .tooLong = "Unscharf: {} ist {}\u00A0cm zu lang.",
        .keys = "+- Loch f Form h Löcher s Linse b zu",
        .diffraction = "Beugung lässt dieses Modell weg: Sie zählt erst bei Löchern unter etwa 2\u00A0mm.",
    },
};

// English textbooks write u (object distance), v (image distance), h and h'
// (object and image height): magnification = h'/h = v/u.
constexpr PageText englishPage[] = {
    {"lang", "en"},
    {"title", "spektrolin – pinhole camera simulation"},
    {"picture", "Pinhole camera: a tree in front of a camera with a pinhole, its inverted image on the back wall "
                "and the rays through the pinhole"},
    {"controls", "Controls"},
    {"language", "Language"},
    {"seriesOpen", "Series"},
    {"reveal", "Reveal the values"},
    {"hideValues", "Hide the values"},
    {"seriesTitle", "Measurement series"},
    {"record", "Record measurement"},
    {"removeLast", "Delete last measurement"},
    {"clearAll", "Delete all measurements"},
    {"clearYes", "Yes, delete all"},
    {"clearNo", "Cancel"},
    {"newLesson", "New lesson"},
    {"newLessonAsk", "For the next class: start values, ideal pinhole, no panel, all measurements gone?"},
    {"newLessonYes", "Yes, new lesson"},
    {"download", "Save as CSV file"},
    {"copy", "Copy table"},
    {"seriesClose", "Close series"},
    {"tableCaption", "Measurements, h' : h and v : u to three decimal places"},
    {"columnNumber", "No."},
    {"columnDistance", "u"},
    {"columnImageDistance", "v"},
    {"columnSize", "h"},
    {"columnImageSize", "h'"},
    {"columnSizes", "h' : h"},
    {"columnDistances", "v : u"},
    {"diagramAgainst", "Diagram: h' against"},
    {"symbol0", "u"},
    {"symbol1", "v"},
    {"symbol2", "h"},
    {"symbol3", "h'"},
    {"diagramTitle", "Diagram: h' in cm against {} in cm, {}"},
    {"onePoint", "1 point"},
    {"diagramQuotients", "h' : h against v : u"},
    {"diagramQuotientsTitle", "Diagram: h' : h against v : u, with the line h' : h = v : u, {}"},
    {"points", "{} points"},
    {"imageAxis", "h' in cm"},
    {"copied", "The table is on the clipboard. Paste it into a spreadsheet."},
    {"notCopied", "The table could not be copied."},
    {"ended", "spektrolin has ended."},
    {"restart", "Reload the page to start again."},
    {"teacherTitle", "Link for the class"},
    {"teacherStart", "Start values in cm (empty: the usual ones)"},
    {"teacherRange", "{} to {}"},
    {"teacherHidden", "Predict first: hidden until “Reveal the values”"},
    {"teacherBadValue", "{} takes a whole number from {} to {} (cm)."},
    {"teacherCopy", "Copy link"},
    {"teacherBack", "Back to the simulation"},
    {"teacherCopied", "The link is on the clipboard."},
    {"teacherNotCopied", "The link could not be copied. Please select and copy it."},
    {"teacherFile", "This page was opened as a file: its link leads to it on this device only. For the class, "
                    "open the page from a web address (Moodle, IServ, a school server) and make the link there."},
    {"teacherScan", "Scan it with the tablet's camera."},
    {"teacherCode", "QR code of the link {}"},
    {"apertureOpen", "Aperture"},
    {"apertureTitle", "Aperture"},
    {"apertureDiameter", "Hole diameter D"},
    {"apertureIdeal", "0 cm: ideal pinhole"},
    {"apertureShape", "Shape of the hole"},
    {"apertureCircle", "Circle"},
    {"apertureSquare", "Square"},
    {"apertureTriangle", "Triangle"},
    {"apertureHoles", "Number of holes"},
    {"apertureLens", "Lens in the hole"},
    {"apertureLensOff", "no lens"},
    {"apertureClose", "Close panel"},
    {"columnHole", "D"},
    {"columnShape", "Shape"},
    {"columnHoles", "Holes"},
    {"columnSpot", "S"},
    {"columnSpread", "S : D"},
    {"columnBrightness", "Brightness"},
    {"columnFocal", "f"},
    {"columnSharp", "sharp"},
    {"tableCaptionAperture", "Measurements with the aperture; h' : h and v : u are in the file and the copied table"},
    {"apertureNote", "This model leaves out diffraction: it matters only for holes under about 2 mm."},
    {"teacherAperture", "Aperture (unchanged: the ideal pinhole)"},
    {"predictionLabel", "My prediction:"},
    {"columnPredicted", "{} pre\u00ADdicted"},
    {"columnDeviation", "Devia\u00ADtion"},
    {"predictionCheck", "Check"},
    {"predictionInvalid", "Please enter a whole number from 0 to 9999."},
    {"predictionLocked", "Already checked. Change u, v or h for the next prediction."},
    {"teacherPrediction", "Prediction: tolerance in %"},
    {"teacherPercentRange", "{} to {}, empty: 5"},
    {"teacherBadTolerance", "The tolerance takes a whole number from {} to {} (%)."},
    {"teacherPredicted", "The class predicts {}: a prediction is right when it is off by at most the tolerance (at least 1 cm)."},
    {"teacherNoPrediction", "Without a hidden value there is no prediction."},
};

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
    .creditTitle = "pinhole camera",
    .licence = "Licence: GNU GPL, version 2 or later",
    .series = {
        .title = "Series ({} of {})",
        .number = "No.",
        .quotients = {"h':h", "v:u"},
        .moreAbove = "   ... {} more above",
        .empty = "No measurements yet: m measures.",
        .keys = "m add c copy Bksp undo N new t close",
        .recorded = "Measurement {} recorded: {}",
        .sameAsLast = "This measurement is already in row {}.",
        .full = "The series is full ({} measurements). Delete measurements to measure on.",
        .removedLast = "Last measurement deleted. {} measurements left.",
        .cleared = "All measurements deleted.",
        .copied = "The table is on the clipboard.",
        .askClear = "Delete all measurements? Press Delete again.",
        .askNewLesson = "New lesson: start values, no panel, all measurements gone? Press N again.",
        .newLesson = "New lesson: start values, the series is empty.",
        .cannotKeep = "The series cannot be saved: the folder is read-only or full. The measurements stay while the "
                      "program runs.",
        .cannotKeepBrowser = "The series cannot be saved in the browser's storage: it is full or blocked. The "
                             "measurements stay while the page is open.",
        .unreadable = "The saved series cannot be read and is left unchanged. New measurements are not saved this "
                      "time.",
        .cannotOpen = "The saved series cannot be opened and is left unchanged. New measurements are not saved this "
                      "time.",
        .putAside = "The saved series could not be read and is now in {}. A new series begins.",
        .putAsideBrowser = "The saved series could not be read and is now in the browser's storage under “{}”. "
                           "A new series begins.",
        .columns = {"No.", "u in cm", "v in cm", "h in cm", "h' in cm", "h' : h", "v : u", "D in cm", "Shape", "Holes",
                    "S in cm", "S : D", "Brightness", "f in cm", "sharp"},
        .yes = "yes",
        .no = "no",
        .predicted = "{} predicted",
        .deviation = "Deviation",
        .predictionColumns = {"pred.", "dev."},
        .myPrediction = "Prediction: {} = {}_ cm",
        .predictionHint = "Predict {}: type digits, Enter checks.",
        .checked = "Prediction {} cm, measured {} cm: {} cm off ({} %), {}.",
        .right = "right",
        .wrong = "not right",
    },
    .settingRefused = "The setting {} does not hold: {} is {}. {} holds instead.",
    .settingUnknown = "There is no setting {}.",
    .page = englishPage,
    .aperture = {
        .title = "Aperture",
        .hole = "Hole D:",
        .ideal = "ideal",
        .shape = "Shape:",
        .shapes = {"Circle", "Square", "Triangle"},
        .holes = "Holes:",
        .lens = "Lens:",
        .lensOff = "off",
        .lensButton = "f = {} cm",
        .spot = "Light spot S\u00A0=\u00A0{}\u00A0cm",
        .spread = "S\u00A0:\u00A0D\u00A0=\u00A0{}",
        .image = "{}\u00A0=\u00A0{}\u00A0cm",
        .imageAndSpot = "{}\u00A0+\u00A0S\u00A0=\u00A0{}\u00A0cm",
        .brightness = "Brightness: {} times that of D\u00A0=\u00A01\u00A0cm at {}\u00A0=\u00A0200\u00A0cm",
        .brightest = "Picture at full colours: no brighter.",
        .fullColours = "Brightness: full colours (ideal pinhole)",
        .sharpAt = "f\u00A0=\u00A0{}\u00A0cm: sharp at {}\u00A0=\u00A0{}\u00A0cm",
        .noSharp = "f\u00A0=\u00A0{}\u00A0cm: no sharp image, as {}\u00A0≤\u00A0f",
        .sharpNow = "The image is sharp.",
        .tooShort = "Blurred: {} is {}\u00A0cm too short.",
        .tooLong = "Blurred: {} is {}\u00A0cm too long.",
        .keys = "+- hole f shape h holes s lens b close",
        .diffraction = "This model leaves out diffraction: it matters only for holes under about 2\u00A0mm.",
    },
};
}  // namespace

const Texts& TextsOf(Language of)
{
    return of == Language::english ? english : german;
}

std::string Filled(std::string_view pattern, std::initializer_list<std::string> values)
{
    std::string out;
    auto value = values.begin();
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern.substr(at, 2) == "{}" && value != values.end()) {
            out += *value++;
            ++at;
        } else {
            out += pattern[at];
        }
    }
    return out;
}

Language LanguageOfLocale(std::string_view name)
{
    return name.substr(0, 2) == "en" ? Language::english : Language::german;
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
