// The page around the program: draws the scaled rows it presents on a canvas
// of device pixels, lays the panel's buttons over the picture as page
// buttons, reads out the values and the info panel, keeps and shows the
// series, offers the aperture's controls and the teacher's view, and turns
// the page's events into the program's keys and pointer.
//
// The program reaches the page only through the spektrolin* functions set on
// the window here (its EM_JS code calls them by these names). This script
// comes packed in the page; boot.js unpacks and runs it before the program.
import { SetApertureSteps, ShowAperture, ShowLoupe, WatchAperture } from "./aperture.js";
import { SetNamedKey, WatchFocus, WatchInput } from "./input.js";
import { WatchLanguage } from "./language.js";
import { ShowReveal, ShowSettingsNote, WatchReveal } from "./lesson.js";
import { canvas, Fit, PutRows, SetButton, ShowEnd, view, WatchSize, wholePictureAt } from "./picture.js";
import { ShowPrediction, WatchPrediction } from "./prediction.js";
import { TakePicture, WatchPrint } from "./print.js";
import { ended, WaitForWake } from "./program.js";
import { DrawDiagram, seriesText, ShowLaw, ShowSeries, TabText, WatchSeries } from "./series.js";
import { KeepSeries, PutSeriesAside, ReadSeries } from "./series_store.js";
import { SetPanel, SetStatus } from "./spoken.js";
import { FillTeacherAperture, RefreshTeacher, SetLessonRange, WatchTeacher } from "./teacher.js";
import { SetText, WhenTextsChange } from "./texts.js";

// The program's first call: the page starts to listen and takes its size.
function Open() {
  WatchInput();
  WatchSeries();
  WatchPrediction();
  WatchPrint();
  WatchReveal();
  WatchLanguage();
  WatchAperture();
  WatchFocus();
  Fit();
  WatchSize();
  canvas.focus();
  return 1;
}

Object.assign(window, {
  spektrolinOpen: Open,
  spektrolinWaitForWake: WaitForWake,
  spektrolinPutRows: PutRows,
  spektrolinShowEnd: ShowEnd,
  spektrolinSetButton: SetButton,
  spektrolinSetNamedKey: SetNamedKey,
  spektrolinSetStatus: SetStatus,
  spektrolinSetPanel: SetPanel,
  spektrolinSetText: SetText,
  spektrolinShowSettingsNote: ShowSettingsNote,
  spektrolinShowReveal: ShowReveal,
  spektrolinSetLessonRange: SetLessonRange,
  spektrolinSetApertureSteps: (diameters, lenses) => { SetApertureSteps(diameters, lenses); FillTeacherAperture(); },
  spektrolinShowAperture: ShowAperture,
  spektrolinShowLoupe: ShowLoupe,
  spektrolinShowSeries: ShowSeries,
  spektrolinShowLaw: ShowLaw,
  spektrolinReadSeries: ReadSeries,
  spektrolinKeepSeries: KeepSeries,
  spektrolinPutSeriesAside: PutSeriesAside,
  spektrolinShowPrediction: ShowPrediction,
  spektrolinTakePicture: TakePicture,
  // A learning platform's report gets each interaction (nothing outside one).
  spektrolinReport: (...interaction) => { if (window.spektrolinStore) window.spektrolinStore.report(...interaction); },
  // What the tests and the measurement scripts read off the page.
  spektrolinTabText: TabText,
});
Object.defineProperties(window, {
  spektrolinWholePictureAt: { get: () => wholePictureAt },
  spektrolinView: { get: () => view },
  spektrolinEnded: { get: () => ended },
  spektrolinSeriesText: { get: () => seriesText },
});

// The panels that make their own texts draw anew in a new language.
WhenTextsChange(DrawDiagram);
WhenTextsChange(RefreshTeacher);
WatchTeacher();
