// Every text of the picture, and the words said for it, in one table per
// language, filled by name: German, the program's own, and English. The picture's texts are
// code page 437 bytes (the font's), the said words UTF-8. The German table
// gives the picture its long-known texts; the English one fits the same
// places (tests check every text against its button, panel and window).
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "model/aperture.h"

enum class Language { german, english };

// The language of the picture; German unless the user chose English.
inline Language language = Language::german;

struct HelpLine {
    int row;
    int column;
    std::string_view text;
};

// The measurement series' texts, in UTF-8; "{}" marks where a number or a
// name goes (Filled puts them in, in order).
struct SeriesTexts {
    std::string_view title;       // the desktop panel's first line: "{} von {}" rows
    std::string_view number;      // the table's first column
    std::array<std::string_view, 2> quotients;  // B : G and b : g
    std::string_view moreAbove;   // rows scrolled away above the table
    std::string_view empty;       // the table without rows
    std::string_view keys;        // the panel's last line
    std::string_view recorded;    // a row recorded: its number, its values
    std::string_view sameAsLast;  // the row it repeats
    std::string_view full;        // the limit
    std::string_view removedLast; // the rows left
    std::string_view cleared;
    std::string_view copied;
    std::string_view askClear;
    std::string_view askNewLesson;  // "N": the next class starts afresh?
    std::string_view newLesson;     // said when it has
    // What keeping the series met; each fits the desktop panel's note.
    // cannotKeep and pictureNotSaved take the cause: a full disk, a
    // read-only folder or file, a file open in another program, a folder out
    // of reach, or a second program saving the same series.
    std::string_view cannotKeep;
    std::array<std::string_view, 5> causes;
    std::string_view notKept;  // the warning in one line, beside a note that needs the room
    std::string_view cannotKeepBrowser;
    std::string_view unreadable;
    std::string_view cannotOpen;
    std::string_view putAside;           // the file's name it went to
    std::string_view putAsideBrowser;    // the storage key it went to
    std::string_view changedElsewhere;   // read again before removing: nothing removed
    // The file's and the clipboard's column names: the seven of every row,
    // then the aperture lesson's eight (D, the hole's shape and number, S,
    // S : D, the brightness, f, sharp); and its words for sharp or not.
    std::array<std::string_view, 15> columns;
    // The lens lesson's three, after them: 1/g, 1/b, g b / (g + b).
    std::array<std::string_view, 3> lensColumns;
    // Then, where a row had a hole half covered, the cover (the aperture
    // panel's names of it).
    std::string_view coverColumn;
    std::string_view yes, no;
    // The lens law: f, its spread, the rows ("{} Messungen").
    std::string_view lensLaw;
    std::string_view lensLawOne;  // of one measurement
    // The sharp distance as a predicted quantity's symbol.
    std::string_view sharpSymbol;
    // A checked prediction's two columns: "{} vorhergesagt" (the symbol) and
    // the deviation; short in the desktop panel's table.
    std::string_view predicted, deviation;
    std::array<std::string_view, 2> predictionColumns;
    // Predicting: the line being typed ("{}" the symbol, then the digits),
    // the hint while nothing is said yet, and the check's result: the
    // prediction, the value, cm off and which way, % off, the deviation
    // allowed, and whether that counts as right.
    std::string_view myPrediction;
    std::string_view predictionHint;
    std::string_view checked;
    std::string_view tooLarge, tooSmall, exact;
    std::string_view right, wrong;
    std::string_view seenBefore;  // added to a check of a value seen before, revealed or checked
    // Typing refused: a fifth digit, or a decimal mark or a sign.
    std::string_view tooManyDigits;
    std::string_view wholeCentimetres;
    // The picture saved as a file: the key's name on the panels' first
    // lines, then what saving said (the file's and its folder's names).
    std::string_view pictureKey;
    std::string_view diagramKey;  // the series panel's other diagram
    std::string_view lawKey;      // in the law's place while the lesson hides it
    // Rows of another g or G: no line fits them all (above the diagram), and
    // the hint that names the diagram that does (g's and G's symbols).
    std::string_view noLine;
    std::string_view mixedHint;
    std::string_view pictureSaved;
    std::string_view pictureNotSaved;
    // Who measured, on the desktop: the first line with the name in the
    // title's place ("{}" the name, the rows, the limit); the line being
    // typed after F2 and the hint while it is typed; the hint while nothing
    // else is said; a name that cannot be kept (the cause).
    std::string_view titleNamed;
    std::string_view nameLine;
    std::string_view nameHint;
    std::string_view nameKeys;
    std::string_view nameNotKept;
    // Ctrl+S: the series saved as a file (its and its folder's names), or why not.
    std::string_view seriesSaved;
    std::string_view seriesNotSaved;
};

// The aperture lesson's panel, in UTF-8; "{}" as above.
struct ApertureTexts {
    std::string_view title;
    std::string_view hole;     // the label before D
    std::string_view ideal;    // D = 0
    std::string_view shape;
    std::array<std::string_view, holeShapeCount> shapes;  // circle, square, triangle
    std::string_view holes;
    std::string_view lens;
    std::string_view lensUnit;     // under the lens's label, beside its second row
    std::string_view lensOff;
    std::string_view cover;
    std::array<std::string_view, holeCoverCount> covers;  // none, upper, lower
    std::string_view construction;
    std::string_view loupe;        // over the wall's magnified view
    // The values' lines. A no-break space (U+00A0) holds a value to its name
    // and its unit, so that no line breaks inside one.
    std::string_view lensButton;   // f
    std::string_view spot;         // S
    std::string_view spread;       // S : D
    std::string_view image;        // B's symbol, B
    std::string_view imageAndSpot; // B's symbol, B + S
    std::string_view brightness;   // E, b's symbol: as bright as what
    std::string_view about;        // E rounded to two digits
    std::string_view brightest;    // where the picture stops growing brighter
    std::string_view fullColours;  // the ideal hole's brightness
    std::string_view sharpAt;      // f, b's symbol, bSharp
    std::string_view uncovered;    // the open hole's brightness, beside the covered one's
    std::string_view sharpByEye;   // f, while the learner finds the sharp place
    std::string_view sharpBeyond;  // f, b's symbol, bSharp: longer than the camera gets
    std::string_view sharpBefore;  // f, b's symbol, bSharp: shorter than the camera gets
    std::string_view noSharp;      // g's symbol: g = f
    std::string_view noSharpInside; // g's symbol: g < f
    std::string_view lensHidden;   // while the lesson hides f
    std::string_view constructionHidden;  // "x" while the lesson hides f: why nothing is drawn
    std::string_view sharpNow;
    std::string_view tooShort;     // b's symbol, how much shorter than sharp
    std::string_view tooLong;      // b's symbol, how much longer
    std::string_view keys;         // the panel's keys
    std::string_view diffraction;  // what the model leaves out
};

// Why a button or key did nothing: it is at its end, or the image would
// outgrow the back wall. Said once per press, in UTF-8, without values
// (a lesson may hide them).
struct StopTexts {
    std::string_view treeAtEdge;      // no farther left
    std::string_view treeAtCamera;    // no nearer
    std::string_view treeSmallest;
    std::string_view treeLargest;
    std::string_view cameraShortest;
    std::string_view cameraLongest;
    std::string_view nearerTooLarge;  // the image would outgrow the wall: nearer,
    std::string_view largerTooLarge;  // a larger tree,
    std::string_view longerTooLarge;  // a longer camera
    std::string_view lensNeedsHole;   // "-" at the smallest hole a lens keeps
    std::string_view largestHole;
};

struct Texts {
    std::string_view objectGroup;  // the label over the object's buttons
    std::string_view cameraGroup;  // the label over the camera's buttons
    std::string_view resetCaption;
    std::string_view endCaption;
    // The four values' symbols in the labels: object distance, image
    // distance, object size, image size.
    std::array<std::string_view, 4> symbols;
    // The same four as said, each followed by its number and " cm".
    std::array<std::string_view, 4> valueWords;
    // The buttons as said, in the panel's order: the "i" knob, the object's
    // four, the camera's two, the reset button and the end button.
    std::array<std::string_view, 9> buttonNames;
    // The help panel's lines above the two credit lines.
    std::array<HelpLine, 7> helpLines;
    // The same while a lens is in: the lens's own task.
    std::array<HelpLine, 7> lensHelpLines;
    std::string_view creditTitle;  // follows "spektrolin VERSION - "
    std::string_view licence;
    SeriesTexts series;
    // A lesson setting that was not taken, and one that does not exist.
    std::string_view settingRefused;  // name=value, name, what it accepts, what holds instead
    std::string_view settingUnknown;  // name
    // Start values the buttons never reach together: g, b, G, the image's
    // size, the most it may be, and the usual g, b, G that hold instead.
    std::string_view startOutOfReach;
    ApertureTexts aperture;
    StopTexts stops;
};

const Texts& TextsOf(Language of);
inline const Texts& CurrentTexts() { return TextsOf(language); }


// `pattern` with each "{}" replaced by the next of `values`.
std::string Filled(std::string_view pattern, std::initializer_list<std::string> values);

// English for a locale name beginning with "en" ("en_GB.UTF-8", "en-US"),
// German for anything else.
Language LanguageOfLocale(std::string_view name);

// "de" or "en" (also "deutsch", "english", any case); false for anything else.
bool ReadLanguage(std::string_view name, Language& chosen);
