// The teacher's view's texts beyond the link's, in both languages, in the
// same order: the lesson's locks, the learning package and the class's
// results.
#include "model/class_results.h"

namespace {
// Pairs of a name and its German text for the teacher's view. TeacherTextNamed finds an entry by
// its name, and TeacherTextsOf hands out the whole list.
constexpr PageText germanTeacher[] = {
    {"classLearner", "Lernende"},
    {"teacherRevealLock", "„Werte aufdecken“ weglassen (eine geprüfte Vorhersage zeigt ihren Wert trotzdem)"},
    {"teacherLawHidden", "Gesetz im Diagramm verdecken, bis „Gesetz zeigen“"},
    {"teacherHiddenLens", "Mit Linse auch:"},
    {"teacherHole", "Loch D"},
    {"teacherShape", "Form"},
    {"teacherHoles", "Löcher"},
    {"teacherLens", "Linse"},
    {"teacherCover", "Abdecken"},
    {"teacherCoverAsk", "Erst vorhersagen, dann beobachten: „Was zeigt die Rückwand, wenn die obere Hälfte der Linse abgedeckt ist?“"},
    {"teacherConstruction", "Konstruktion zeigen"},
    {"teacherSharpShown", "Scharfe Stelle im Feld nennen (sonst sucht die Klasse sie auf der Mattscheibe)"},
    {"teacherLensHole", "{} cm (mit Linse)"},
    {"teacherOutOfReach", "Mit g = {} cm, b = {} cm und G = {} cm wäre das Bild {} cm groß, mehr als die halbe Kamera "
                          "({} cm): So weit kommen die Knöpfe nie. Diese Startwerte stehen nicht im Link."},
    {"packageHelp", "Das Lernpaket für Moodle und andere Lernplattformen startet mit den Einstellungen des Links. "
                    "Laden Sie es dort als Lernpaket (SCORM) hoch."},
    {"packageTitle", "Lernpaket (SCORM)"},
    {"packageSettings", "Einstellungen aus „Link für die Klasse“: {}"},
    {"packageChoose", "Vorlage spektrolin-scorm.zip wählen"},
    {"packageMake", "Lernpaket speichern"},
    {"packageMade", "{} ist gespeichert, mit diesen Einstellungen: {}."},
    {"packageStandard", "die üblichen"},
    {"packageNotPackage", "{} ist kein Lernpaket von spektrolin."},
    {"packageNeedsTemplate", "Diese Seite ist als Datei geöffnet: Wählen Sie die Datei spektrolin-scorm.zip, "
                             "dann wird sie mit diesen Einstellungen gespeichert."},
    {"classTitle", "Klassenauswertung"},
    {"classPrivacy", "Die Dateien bleiben auf diesem Gerät: Nichts wird gesendet und nichts gespeichert, außer Sie "
                     "speichern es selbst."},
    {"classTake", "Messreihen der Klasse (CSV-Dateien) oder den Bericht der Lernplattform (Interaktionen als "
                  "CSV, ODS oder Excel) hierher ziehen, wählen oder eine kopierte Tabelle einfügen."},
    {"classChoose", "Dateien wählen"},
    {"classPaste", "Kopierte Tabelle hier einfügen"},
    {"classPasted", "Eingefügte Tabelle {}"},
    {"classClear", "Liste leeren"},
    {"classSeriesOne", "1 Messreihe"},
    {"classSeriesMany", "{} Messreihen"},
    {"classRowsOne", "1 Messwert"},
    {"classRowsMany", "{} Messwerte"},
    {"classNotRead", "Nicht gelesen:"},
    {"classFault1", "keine Messwerte darin"},
    {"classFault2", "größer als 64 KB, also keine Messreihe"},
    {"classFault3", "keine Messreihe von spektrolin"},
    {"classFault4", "beschädigt: eine Zeile passt nicht zur Messreihe"},
    {"classNoRows", "Noch keine Messreihen."},
    {"classTable", "Tabelle der Klasse"},
    {"classRows", "Messwerte"},
    {"classSlope", "Steigung"},
    {"classSlopeQuotients", "Steigung B\u00A0:\u00A0G über b\u00A0:\u00A0g"},
    {"classSlopeOff", "Abstand zur Klasse"},
    {"classNoAttempt", "kein Versuch"},
    {"classMixed", "g oder G verschieden"},
    {"classAttempt", "Versuch {}"},
    {"classAttempts", "Versuche {}"},
    {"classNotSame", "Die Lernenden messen mit verschiedenen g oder G: Die Gerade der Klasse steht unter „B : G über "
                     "b : g“, jede eigene Gerade zeigt ein Tipp auf die Zeile."},
    {"classMixedNote", "Ohne Steigung, weil ihre Zeilen verschiedene g oder G haben (nicht in der Geraden der Klasse): {}."},
    {"classUnjudged", "„?“: Der Bericht nennt den gemessenen Wert nicht; in Moodle „Richtige Antwort“ oder „Ergebnis“ "
                      "einblenden."},
    {"classPredictions", "Vorhersagen: geprüft, richtig"},
    {"classMeanDeviation", "Mittlere Abweichung"},
    {"classFarOff", "Weit vom Gesetz"},
    {"classFarOffRows", "Zeilen {}"},
    {"classFarOffNote", "Weit vom Gesetz: B liegt mehr als 10 % (mindestens 1 cm) neben b · G : g, wohl ein Tipp- "
                        "oder Ablesefehler."},
    {"classToleranceNote", "Richtig: höchstens {} % daneben (mindestens 1 cm), wie die Toleranz oben."},
    {"classDiagramTitle", "Diagramm der Klasse: {} über {}, {} Punkte von {} Lernenden"},
    {"classOwnSlope", "{}: Steigung {}"},
    {"classPrintTitle", "Klassenauswertung vom {}"},
    {"classHiddenPoints", "{} Messwerte mit verdeckten Werten geben keinen Punkt."},
    {"classHiddenPointsOne", "1 Messwert mit verdeckten Werten gibt keinen Punkt."},
};

// The English texts under the same names as the German list. teacherOutOfReach and classNotSame
// use u, v, h and h' where the German texts use g, b, G and B.
constexpr PageText englishTeacher[] = {
    {"classLearner", "Learner"},
    {"teacherRevealLock", "Leave out “Reveal the values” (a checked prediction still shows its value)"},
    {"teacherLawHidden", "Hide the law in the diagram until “Show the law”"},
    {"teacherHiddenLens", "With a lens also:"},
    {"teacherHole", "Hole D"},
    {"teacherShape", "Shape"},
    {"teacherHoles", "Holes"},
    {"teacherLens", "Lens"},
    {"teacherCover", "Cover"},
    {"teacherCoverAsk", "Predict, then observe: “What does the back wall show when the upper half of the lens is covered?”"},
    {"teacherConstruction", "Show the construction"},
    {"teacherSharpShown", "Name the sharp place in the panel (else the class finds it on the ground glass)"},
    {"teacherLensHole", "{} cm (with the lens)"},
    {"teacherOutOfReach", "With u = {} cm, v = {} cm and h = {} cm the image would be {} cm, more than half the camera "
                          "({} cm): the buttons never get that far. These start values are not in the link."},
    {"packageHelp", "The learning package for Moodle and other learning platforms starts with the link's settings. "
                    "Upload it there as a SCORM package."},
    {"packageTitle", "Learning package (SCORM)"},
    {"packageSettings", "Settings from “Link for the class”: {}"},
    {"packageChoose", "Choose the template spektrolin-scorm.zip"},
    {"packageMake", "Save learning package"},
    {"packageMade", "{} is saved, with these settings: {}."},
    {"packageStandard", "the usual ones"},
    {"packageNotPackage", "{} is no spektrolin learning package."},
    {"packageNeedsTemplate", "This page was opened as a file: choose the file spektrolin-scorm.zip, and it is saved "
                             "with these settings."},
    {"classTitle", "Class results"},
    {"classPrivacy", "The files stay on this device: nothing is sent and nothing is stored unless you save it "
                     "yourself."},
    {"classTake", "Drop the class's series (CSV files) or the learning platform's report (interactions as CSV, ODS "
                  "or Excel) here, choose them, or paste a copied table."},
    {"classChoose", "Choose files"},
    {"classPaste", "Paste a copied table here"},
    {"classPasted", "Pasted table {}"},
    {"classClear", "Clear the list"},
    {"classSeriesOne", "1 series"},
    {"classSeriesMany", "{} series"},
    {"classRowsOne", "1 row"},
    {"classRowsMany", "{} rows"},
    {"classNotRead", "Not read:"},
    {"classFault1", "no rows in it"},
    {"classFault2", "larger than 64 KB, so no series"},
    {"classFault3", "no spektrolin series"},
    {"classFault4", "damaged: a row does not fit the series"},
    {"classNoRows", "No series yet."},
    {"classTable", "The class's table"},
    {"classRows", "Rows"},
    {"classSlope", "Slope"},
    {"classSlopeQuotients", "Slope of h'\u00A0:\u00A0h over v\u00A0:\u00A0u"},
    {"classSlopeOff", "Off the class's"},
    {"classNoAttempt", "no attempt"},
    {"classMixed", "u or h differ"},
    {"classAttempt", "attempt {}"},
    {"classAttempts", "attempts {}"},
    {"classNotSame", "The learners measured with different u or h: the class's line is under \u201Ch' : h over "
                     "v : u\u201D, and a tap on a row shows that learner's own line."},
    {"classMixedNote", "No slope, as their rows differ in u or h (not in the class's line): {}."},
    {"classUnjudged", "\u201C?\u201D: the report does not give the value measured; show \u201CRight answer\u201D "
                      "or \u201CResult\u201D in Moodle's report."},
    {"classPredictions", "Predictions: checked, right"},
    {"classMeanDeviation", "Mean deviation"},
    {"classFarOff", "Far off the law"},
    {"classFarOffRows", "rows {}"},
    {"classFarOffNote", "Far off the law: h' lies more than 10 % (at least 1 cm) off v · h : u, likely a typing or "
                        "reading error."},
    {"classToleranceNote", "Right: off by at most {} % (at least 1 cm), as the tolerance above."},
    {"classDiagramTitle", "The class's diagram: {} over {}, {} points of {} learners"},
    {"classOwnSlope", "{}: slope {}"},
    {"classPrintTitle", "Class results of {}"},
    {"classHiddenPoints", "{} rows with hidden values give no point."},
    {"classHiddenPointsOne", "1 row with hidden values gives no point."},
};
// Only the two counts are compared. A name missing from one list plus an extra one in the other
// would still compile; TeacherTextNamed would then return "" for that name in one language.
static_assert(std::size(germanTeacher) == std::size(englishTeacher));
}  // namespace

// Every language other than English gets the German texts.
std::span<const PageText> TeacherTextsOf(Language in)
{
    if (in == Language::english) return englishTeacher;
    return germanTeacher;
}

// Searches the language's list from the start and returns the first entry whose name matches, so a
// later entry with a repeated name is never reached. A name in neither list gives the empty
// string.
std::string_view TeacherTextNamed(std::string_view name, Language in)
{
    for (const PageText& text : TeacherTextsOf(in))
        if (text.name == name) return text.text;
    return "";
}
