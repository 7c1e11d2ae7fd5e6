// The picture on paper and in a file. The printed page is a worksheet (A4,
// portrait): a heading with the date and the lesson's settings, fields for
// name, class and date, the lesson's task, the picture for paper as a crisp
// snapshot (each of its pixels a block of 2 x 2 in an image drawn at its
// own 680 x 400 CSS pixels), then the table with empty rows to fill in and
// the diagram; no buttons. "Drucken" in the series panel and the browser's
// own print (Ctrl+P) give the same page. "Bild speichern" downloads that
// snapshot as a PNG file (the browser's own encoder), the picture alone.
import { Download, DownloadName, DrawDiagram } from "./series.js";
import { Text, texts } from "./texts.js";

let snapshot = null;  // the last picture taken, at the program's factor

// The program's picture, as it hands it over, and how large a block each of
// its pixels becomes: its pixels onto the printed image.
export function TakePicture(bytes, width, height, factor) {
  const small = document.createElement("canvas");
  small.width = width;
  small.height = height;
  small.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(bytes), width, height), 0, 0);
  const large = document.createElement("canvas");
  large.width = width * factor;
  large.height = height * factor;
  const paint = large.getContext("2d");
  paint.imageSmoothingEnabled = false;
  paint.drawImage(small, 0, 0, large.width, large.height);
  snapshot = large;
  document.getElementById("print-picture").src = large.toDataURL("image/png");
}

function SavePicture() {
  if (typeof Module === "undefined" || !Module._WebTakePicture) return;
  Module._WebTakePicture();
  snapshot.toBlob((blob) => Download(blob, DownloadName(new Date(), "spektrolin-bild", ".png")), "image/png");
}

// The lens's worksheet, for a lesson with a lens or a series with lens rows:
// its heading and task, the diagram 1/b over 1/g at a size to draw in, and
// lines for the result. The diagram the learner chose comes back after.
let axisBeforePrint = null;

function PrepareLensSheet(lens) {
  document.querySelector("main").classList.toggle("lens-sheet", lens);
  document.getElementById("print-lens-result").textContent = lens ? Text("printLensResult") : "";
  const lensAxis = document.querySelector("input[name=series-axis][value='4']");
  const chosen = document.querySelector("input[name=series-axis]:checked");
  if (lens && !lensAxis.checked && document.getElementById("series-table").classList.contains("with-lens")) {
    axisBeforePrint = chosen;
    lensAxis.checked = true;
    DrawDiagram();
  }
}

function AfterPrint() {
  if (!axisBeforePrint) return;
  axisBeforePrint.checked = true;
  axisBeforePrint = null;
  DrawDiagram();
}

function PreparePrint() {
  if (typeof Module === "undefined" || !Module._WebTakePicture) return;
  Module._WebTakePicture();
  const lens = Text("lessonLens") === "1" || document.getElementById("series-table").classList.contains("with-lens");
  PrepareLensSheet(lens);
  // As the program took them: a hidden start value as "?", a refused or
  // foreign setting (a platform's own parameters) not at all.
  const settings = Text("lessonSettings");
  const when = new Date().toLocaleString(texts.lang === "en" ? "en-GB" : "de-DE",
                                         { dateStyle: "medium", timeStyle: "short" });
  document.getElementById("print-heading").textContent =
    Text(lens ? "printTitleLens" : "printTitle", when) + " \u2013 " + (settings ? Text("printSettings", settings) : Text("printNoSettings"));
  document.getElementById("print-task-text").textContent = Text("lessonTask");
}

export function WatchPrint() {
  window.addEventListener("beforeprint", PreparePrint);
  window.addEventListener("afterprint", AfterPrint);
  document.getElementById("series-save-picture").addEventListener("click", SavePicture);
  document.getElementById("series-print").addEventListener("click", () => {
    PreparePrint();
    window.print();
  });
}
