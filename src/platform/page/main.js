// The page around the program: draws the scaled rows it presents on a canvas
// of device pixels, lays the panel's buttons over the picture as page
// buttons, reads out the values and the info panel, keeps and shows the
// series, offers the aperture's controls and the teacher's view, and turns
// the page's events into the program's keys and pointer.
//
// The program reaches the page only through the spektrolin* functions set on
// the window here (its EM_JS code calls them by these names).
import { SetApertureSteps, ShowAperture, WatchAperture } from "./aperture.js";
import { SetNamedKey, WatchFocus, WatchInput } from "./input.js";
import { WatchLanguage } from "./language.js";
import { LessonArguments, ShowReveal, ShowSettingsNote, WatchReveal } from "./lesson.js";
import { canvas, Fit, PutRows, SetButton, ShowEnd, view, WatchSize, wholePictureAt } from "./picture.js";
import { ShowPrediction, WatchPrediction } from "./prediction.js";
import { TakePicture, WatchPrint } from "./print.js";
import { ended, WaitForWake } from "./program.js";
import { DrawDiagram, seriesText, ShowLaw, ShowSeries, TabText, WatchSeries } from "./series.js";
import { KeepSeries, PutSeriesAside, ReadSeries } from "./series_store.js";
import { SetPanel, SetStatus } from "./spoken.js";
import { FillTeacherAperture, RefreshTeacher, SetLessonRange, WatchTeacher } from "./teacher.js";
import { SetText, WhenTextsChange } from "./texts.js";
import { simd } from "wasm-feature-detect";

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

// A browser without WebAssembly SIMD (Safari before iPadOS 16.4, say) cannot
// run the program: it says so rather than showing an empty page.
function ShowTooOld() {
  document.getElementById("too-old").hidden = false;
  document.getElementById("stage").hidden = true;
}
// So does one without DecompressionStream (Firefox before 113), which
// unpacks the program.
if (typeof WebAssembly !== "object" || typeof DecompressionStream !== "function") ShowTooOld();
else simd().then((runs) => { if (!runs) ShowTooOld(); }, ShowTooOld);

// The panels that make their own texts draw anew in a new language.
WhenTextsChange(DrawDiagram);
WhenTextsChange(RefreshTeacher);
WatchTeacher();

window.Module = {
  arguments: LessonArguments(),
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  // The program comes gzipped in the page (cmake/pack_page_wasm.cmake): the
  // browser unpacks it, then instantiates it.
  instantiateWasm: (imports, receive) => {
    const packed = Uint8Array.from(atob(window.spektrolinPackedWasm), (character) => character.charCodeAt(0));
    new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer()
      .then((binary) => WebAssembly.instantiate(binary, imports))
      .then((result) => receive(result.instance, result.module), ShowTooOld);
    return {};
  },
};
