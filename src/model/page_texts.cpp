// The page's own texts (the browser's, around the picture), in both
// languages: linked only into the page, so the desktop programs carry none.
#include "model/page_texts.h"

#include <vector>

#include "model/series.h"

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
    {"newLessonAskAperture", "Für die nächste Klasse: Startwerte, die Blende der Stunde (D = {} cm), kein Feld, alle Messwerte weg?"},
    {"newLessonYes", "Ja, neue Stunde"},
    {"download", "Als CSV-Datei speichern"},
    {"copy", "Tabelle kopieren"},
    {"lawShow", "Gesetz zeigen"},
    {"lawHide", "Gesetz verdecken"},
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
    {"diagramQuotients", "oder B : G über b : g"},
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
    {"teacherHiddenInLink", "{} ist verdeckt und steht nur verschlüsselt im Link (werte=…): auf einen Blick nicht zu sehen, aber nicht geheim."},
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
    {"apertureLensHidden", "f = ? cm"},
    {"symbolSharp", "b scharf"},
    {"tableCaptionLens", "Messwerte mit Linse; Form, Löcher, S : D, Helligkeit, B : G und b : g stehen in der Datei und der kopierten Tabelle"},
    {"apertureCover", "Halbe Linse abdecken"},
    {"apertureCoverNone", "keine"},
    {"apertureCoverUpper", "obere Hälfte"},
    {"apertureCoverLower", "untere Hälfte"},
    {"apertureConstruction", "Konstruktion zeigen"},
    {"apertureConstructionHidden", "Konstruktion: ?"},
    {"apertureLoupe", "Die Mattscheibe unter der Lupe: jeder Bildpunkt ein Block"},
    {"apertureClose", "Feld schließen"},
    {"columnHole", "D"},
    {"columnShape", "Form"},
    {"columnHoles", "Löcher"},
    {"columnSpot", "S"},
    {"columnSpread", "S : D"},
    {"columnBrightness", "Helligkeit"},
    {"columnFocal", "f"},
    {"columnSharp", "scharf"},
    {"columnInverseDistance", "1/g"},
    {"columnInverseImageDistance", "1/b"},
    {"columnRowFocal", "gb/(g+b)"},
    {"columnCover", "Ab\u00ADdeckung"},
    {"diagramLens", "oder 1/b über 1/g"},
    {"diagramLensTitle", "Diagramm: 1/b in 1/m über 1/g in 1/m, {}"},
    {"inverseImageAxis", "1/b in 1/m"},
    {"inverseAxis", "1/g in 1/m"},
    {"tableCaptionAperture", "Messwerte mit Blende; B : G und b : g stehen in der Datei und der kopierten Tabelle"},
    {"apertureNote", "Beugung lässt dieses Modell weg: Sie zählt erst bei Löchern unter etwa 2 mm."},
    {"teacherAperture", "Blende (ohne Auswahl: das ideale Loch)"},
    {"predictionLabel", "Meine Vorhersage:"},
    {"print", "Drucken"},
    {"savePicture", "Bild speichern"},
    {"printTitle", "spektrolin – Lochkamera, Messreihe vom {}"},
    {"printTitleLens", "spektrolin – Linse, Messreihe vom {}"},
    {"printLensResult", "Aus dem Diagramm 1/b über 1/g: 1/f = ______ 1/m, also f = ______ cm. Scharf sah das Bild aus bei:"},
    {"packageLensTitle", "Linse: das scharfe Bild und 1/g + 1/b = 1/f"},
    {"printSettings", "Einstellungen: {}"},
    {"printPicture", "Das Bild der Lochkamera beim Drucken"},
    {"printNoSettings", "ohne Einstellungen (g = {} cm, b = {} cm, G = {} cm zu Beginn)"},
    {"settingStart", "{} zu Beginn"},
    {"settingHidden", "{} verdeckt"},
    {"settingAnd", " und "},
    {"settingTolerance", "Vorhersage ± {} %"},
    {"settingRevealLocked", "Aufdecken gesperrt"},
    {"settingLawHidden", "Gesetz verdeckt"},
    {"settingHole", "Loch D = {} cm"},
    {"settingShape", "Lochform {}"},
    {"settingHoles", "{} Löcher"},
    {"settingLens", "Linse f = {}"},
    {"settingCover", "Linse {} abgedeckt"},
    {"settingConstruction", "Konstruktion gezeigt"},
    {"seriesMore", "Speichern, Drucken, Löschen"},
    {"seriesName", "Name oder Gruppe"},
    {"seriesTable", "Tabelle der Messwerte"},
    {"teacherTask", "Aufgabe auf Papier"},
    {"teacherBadTask", "Die Aufgabe ist zu lang: höchstens {} Byte (etwa so viele Buchstaben). Sie fehlt im Link."},
    {"diagramNoLine", "Keine Gerade passt zu allen Punkten"},
    {"diagramMixed", "Keine Gerade passt zu allen Punkten: {} oder {} ist nicht in jeder Zeile gleich."},
    {"diagramMixedSwitch", "B : G über b : g zeigen – passt zu allen"},
    {"printName", "Name:"},
    {"printClass", "Klasse:"},
    {"printDate", "Datum:"},
    {"printTask", "Aufgabe:"},
    {"printAnswer", "Ergebnis:"},
    {"taskStandard", "Verändere g, G und b nacheinander und beobachte B. Finde den gesetzmäßigen Zusammenhang!"},
    {"taskLens", "Stelle g ein und suche mit b das schärfste Bild auf der Mattscheibe; übernimm dann den Messwert. "
                 "Tu das für fünf bis acht Werte von g und bestimme f aus dem Diagramm 1/b über 1/g!"},
    {"columnPredicted", "{} vorher\u00ADgesagt"},
    {"columnDeviation", "Abwei\u00ADchung"},
    {"predictionCheck", "Prüfen"},
    {"predictionInvalid", "Bitte eine ganze Zahl von 0 bis 9999 eingeben."},
    {"predictionWhole", "Bitte in ganzen Zentimetern, ohne Komma: Das Bild zeigt ganze cm."},
    {"predictionLocked", "Schon geprüft. Verändere g, b oder G für die nächste Vorhersage."},
    {"teacherPrediction", "Vorhersage: Toleranz in %"},
    {"teacherPercentRange", "{} bis {}, leer: 5"},
    {"teacherBadTolerance", "Die Toleranz nimmt eine ganze Zahl von {} bis {} (%)."},
    {"teacherPredicted", "Vorhergesagt wird {}: richtig ist eine Vorhersage, die höchstens um die Toleranz daneben liegt (mindestens 1 cm)."},
    {"teacherNoPrediction", "Ohne verdeckten Wert gibt es keine Vorhersage."},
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
    {"newLessonAskAperture", "For the next class: start values, the lesson's aperture (D = {} cm), no panel, all measurements gone?"},
    {"newLessonYes", "Yes, new lesson"},
    {"download", "Save as CSV file"},
    {"copy", "Copy table"},
    {"lawShow", "Show the law"},
    {"lawHide", "Hide the law"},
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
    {"diagramQuotients", "or h' : h against v : u"},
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
    {"teacherHiddenInLink", "{} is hidden and stands in the link only encoded (werte=…): out of sight, but not secret."},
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
    {"apertureLensHidden", "f = ? cm"},
    {"symbolSharp", "v sharp"},
    {"tableCaptionLens", "Measurements with a lens; shape, holes, S : D, brightness, h' : h and v : u are in the file and the copied table"},
    {"apertureCover", "Cover half the lens"},
    {"apertureCoverNone", "none"},
    {"apertureCoverUpper", "upper half"},
    {"apertureCoverLower", "lower half"},
    {"apertureConstruction", "Show the construction"},
    {"apertureConstructionHidden", "Construction: ?"},
    {"apertureLoupe", "The ground glass under a magnifier: each pixel a block"},
    {"apertureClose", "Close panel"},
    {"columnHole", "D"},
    {"columnShape", "Shape"},
    {"columnHoles", "Holes"},
    {"columnSpot", "S"},
    {"columnSpread", "S : D"},
    {"columnBrightness", "Brightness"},
    {"columnFocal", "f"},
    {"columnSharp", "sharp"},
    {"columnInverseDistance", "1/u"},
    {"columnInverseImageDistance", "1/v"},
    {"columnRowFocal", "uv/(u+v)"},
    {"columnCover", "Cover"},
    {"diagramLens", "or 1/v against 1/u"},
    {"diagramLensTitle", "Diagram: 1/v in 1/m against 1/u in 1/m, {}"},
    {"inverseImageAxis", "1/v in 1/m"},
    {"inverseAxis", "1/u in 1/m"},
    {"tableCaptionAperture", "Measurements with the aperture; h' : h and v : u are in the file and the copied table"},
    {"apertureNote", "This model leaves out diffraction: it matters only for holes under about 2 mm."},
    {"teacherAperture", "Aperture (unchanged: the ideal pinhole)"},
    {"predictionLabel", "My prediction:"},
    {"print", "Print"},
    {"savePicture", "Save picture"},
    {"printTitle", "spektrolin – pinhole camera, series of {}"},
    {"printTitleLens", "spektrolin – lens, series of {}"},
    {"printLensResult", "From the diagram 1/v over 1/u: 1/f = ______ 1/m, so f = ______ cm. The image looked sharp at:"},
    {"packageLensTitle", "Lens: the sharp image and 1/u + 1/v = 1/f"},
    {"printSettings", "settings: {}"},
    {"printPicture", "The pinhole camera's picture when printed"},
    {"printNoSettings", "no settings (u = {} cm, v = {} cm, h = {} cm at the start)"},
    {"settingStart", "{} at the start"},
    {"settingHidden", "{} hidden"},
    {"settingAnd", " and "},
    {"settingTolerance", "prediction ± {} %"},
    {"settingRevealLocked", "revealing locked"},
    {"settingLawHidden", "law hidden"},
    {"settingHole", "hole D = {} cm"},
    {"settingShape", "hole shape {}"},
    {"settingHoles", "{} holes"},
    {"settingLens", "lens f = {}"},
    {"settingCover", "{} half of the lens covered"},
    {"settingConstruction", "construction shown"},
    {"seriesMore", "Save, print, delete"},
    {"seriesName", "Name or group"},
    {"seriesTable", "Table of the measurements"},
    {"teacherTask", "Task on paper"},
    {"teacherBadTask", "The task is too long: at most {} bytes (about as many letters). It is left out of the link."},
    {"diagramNoLine", "No line fits all the points"},
    {"diagramMixed", "No line fits all the points: {} or {} differs between rows."},
    {"diagramMixedSwitch", "Show h' : h over v : u – fits them all"},
    {"printName", "Name:"},
    {"printClass", "Class:"},
    {"printDate", "Date:"},
    {"printTask", "Task:"},
    {"printAnswer", "Result:"},
    {"taskStandard", "Change u, h and v one at a time and watch h'. Find the law that links them!"},
    {"taskLens", "Set u, then find the sharpest image on the ground glass with v and record it. "
                 "Do so for five to eight values of u and find f from the diagram 1/v over 1/u!"},
    {"columnPredicted", "{} pre\u00ADdicted"},
    {"columnDeviation", "Devia\u00ADtion"},
    {"predictionCheck", "Check"},
    {"predictionInvalid", "Please enter a whole number from 0 to 9999."},
    {"predictionWhole", "Please use whole centimetres, no decimal point: the picture shows whole cm."},
    {"predictionLocked", "Already checked. Change u, v or h for the next prediction."},
    {"teacherPrediction", "Prediction: tolerance in %"},
    {"teacherPercentRange", "{} to {}, empty: 5"},
    {"teacherBadTolerance", "The tolerance takes a whole number from {} to {} (%)."},
    {"teacherPredicted", "The class predicts {}: a prediction is right when it is off by at most the tolerance (at least 1 cm)."},
    {"teacherNoPrediction", "Without a hidden value there is no prediction."},
};
}  // namespace

// Only english selects the English table; every other language gets the German one.
std::span<const PageText> PageTextsOf(Language of)
{
    if (of == Language::english) return englishPage;
    return germanPage;
}

// Finds the text by a linear search over the table for the global `language`, so the result
// follows the current language. An unknown name gives an empty view rather than failing, and
// callers get empty text for it.
std::string_view PageTextNamed(std::string_view name)
{
    for (const PageText& text : PageTextsOf(language))
        if (text.name == name) return text.text;
    return {};
}

namespace {
// The same search as PageTextNamed, but for the language passed in, regardless of the global one,
// so a text can be written in a language other than the one on screen. An unknown name gives an
// empty view.
std::string_view Word(Language in, std::string_view name)
{
    for (const PageText& text : PageTextsOf(in))
        if (text.name == name) return text.text;
    return {};
}

// "g", "g und B", "g, b und B".
std::string Listed(const std::vector<std::string>& items, Language in)
{
    // Joins the items with ", ", except that the last gap gets the language's settingAnd. For
    // {"g", "b", "B"} in German this gives "g, b und B"; two items give "g und B", one item stands
    // alone, and an empty list gives "".
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? std::string(Word(in, "settingAnd")) : ", ") + items[i];
    return text;
}
}  // namespace

// Builds a comma-separated summary of only those settings that differ from a default-constructed
// LessonSettings. Start values, hidden values and tolerance come first, then the switches, then
// the aperture. With every setting at its default, the result is empty.
std::string LessonSettingsText(const LessonSettings& settings, Language in)
{
    const LessonSettings standard;
    const Texts& texts = TextsOf(in);
    std::vector<std::string> parts, starts, hidden;
    // Indexes 0 to 2 line up with valueG, valueb and valueObjectSize, so the same index reads
    // settings.hidden and texts.symbols. B has no start value, which is why this loop stops at 3.
    const int values[] = {settings.g, settings.b, settings.G};
    const int standardValues[] = {standard.g, standard.b, standard.G};
    // A hidden start value is "?" whether it is the usual one or not: left
    // out, it would say that it is.
    for (std::size_t value = 0; value < 3; ++value)
        if (values[value] != standardValues[value] || settings.hidden[value])
            starts.push_back(std::string(texts.symbols[value]) + " = " +
                             (settings.hidden[value] ? "?" : std::to_string(values[value]) + " cm"));
    // Example: g = 250 given and b hidden make "g = 250 cm und b = ? zu Beginn" in German, from
    // settingStart's "{} zu Beginn".
    if (!starts.empty()) parts.push_back(Filled(Word(in, "settingStart"), {Listed(starts, in)}));
    // Lists all four shown values, B included, under settingHidden, using each quantity's symbol
    // in the given language.
    for (int value = 0; value < shownValues; ++value)
        if (settings.hidden[static_cast<std::size_t>(value)]) hidden.emplace_back(QuantitySymbol(value, in));
    // f and bscharf are listed whenever they are set, with or without a lens, unlike
    // LessonHidesValues, which counts them only with a lens.
    if (settings.focalHidden) hidden.emplace_back(QuantitySymbol(focalQuantity, in));
    if (settings.sharpHidden) hidden.emplace_back(QuantitySymbol(sharpQuantity, in));
    if (!hidden.empty()) parts.push_back(Filled(Word(in, "settingHidden"), {Listed(hidden, in)}));
    // What counts as right matters while something is to be predicted.
    if (!hidden.empty() || settings.tolerance != standard.tolerance)
        parts.push_back(Filled(Word(in, "settingTolerance"), {std::to_string(settings.tolerance)}));
    if (settings.revealLocked) parts.emplace_back(Word(in, "settingRevealLocked"));
    if (settings.lawHidden) parts.emplace_back(Word(in, "settingLawHidden"));
    const ApertureSettings& hole = settings.aperture;
    // Each aperture field appears only when it differs from the default ApertureSettings, the
    // diameter in cm.
    if (hole.diameter != standard.aperture.diameter)
        parts.push_back(Filled(Word(in, "settingHole"), {std::to_string(hole.diameter)}));
    // Uses the enum value as an index into a table of names, so the shape and cover enums must
    // stay in the same order as texts.aperture.shapes and covers.
    const auto named = [](const auto& names, auto choice) { return std::string(names[static_cast<std::size_t>(choice)]); };
    if (hole.shape != standard.aperture.shape)
        parts.push_back(Filled(Word(in, "settingShape"), {named(texts.aperture.shapes, hole.shape)}));
    if (hole.holes != standard.aperture.holes)
        parts.push_back(Filled(Word(in, "settingHoles"), {std::to_string(hole.holes)}));
    // With f hidden, the lens appears as "?", so the summary cannot give away what the lesson
    // hides.
    if (hole.focalLength != standard.aperture.focalLength)
        parts.push_back(Filled(Word(in, "settingLens"),
                               {settings.focalHidden ? std::string("?") : std::to_string(hole.focalLength) + " cm"}));
    if (hole.cover != standard.aperture.cover)
        parts.push_back(Filled(Word(in, "settingCover"), {named(texts.aperture.covers, hole.cover)}));
    if (settings.construction) parts.emplace_back(Word(in, "settingConstruction"));
    std::string text;
    // Joins the parts with ", " and no leading separator. If no part was added, the text stays "".
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

std::string LessonTask(const LessonSettings& settings, Language in)
{
    // A lesson's own task wins. Otherwise the standard task depends on whether a lens is in the
    // hole (focalLength > 0), and it is written in the language passed in.
    if (!settings.task.empty()) return settings.task;
    return std::string(Word(in, settings.aperture.focalLength > 0 ? "taskLens" : "taskStandard"));
}
