// The class's results in the teacher's view: the learners' series files
// (chosen, dropped or pasted) read by the program's series reader, all rows
// in one diagram with the law fitted to them, a line per learner with their
// own slope, predictions and rows far off the law, and the rows of all as
// one CSV file or on one printed page. Nothing is sent or stored.
import { CsvBlob, Decimal, Download, DownloadName, Escaped, Hundredths, Law, Nice } from "./series.js";
import { Text, texts, WhenTextsChange } from "./texts.js";

const limit = 64 * 1024;  // the series reader's: a larger file is no series
let learners = [];        // { name, learner, rows, fault }, in the order read
let pasted = 0;
let madeCsv = "";

// One learner's marker: a shape, filled or open, that tells them apart in
// grey print, and a colour.
const colours = ["#c00000", "#0060c0", "#008000", "#b06000", "#7030a0", "#008080", "#c00080", "#505050"];
const shapes = ["M-5 0a5 5 0 1 0 10 0a5 5 0 1 0-10 0", "M-4.5-4.5h9v9h-9z", "M0-6L6 5H-6z", "M0-6L6 0L0 6L-6 0z",
                "M0 6L6-5H-6z", "M-5-5L5 5M5-5L-5 5", "M-6 0H6M0-6V6", "M-5-2h10v4h-10z"];
function Marker(index, x, y) {
  const colour = colours[index % colours.length], shape = index % 8;
  // The crosses are lines; the second eight are open shapes.
  const paint = shape === 5 || shape === 6 ? 'fill="none" stroke="' + colour + '" stroke-width="2.5"'
    : Math.floor(index / 8) % 2 ? 'fill="#fff" stroke="' + colour + '" stroke-width="1.5"' : 'fill="' + colour + '"';
  return '<path transform="translate(' + x + " " + y + ')" d="' + shapes[shape] + '" ' + paint + "/>";
}

// The program reads the file waiting (spektrolinClassFileWaiting) and tells
// what it found through spektrolinClassFileRead.
let found = null;
function ReadFile(name, text) {
  window.spektrolinClassFileWaiting = { name, text };
  Module._WebReadClassFile();
  window.spektrolinClassFileWaiting = null;
  const rows = found.rows.split("\n").filter((line) => line).map((line) => {
    const [g, b, G, B, D, f, prediction, quantity] = line.split(" ").map(Number);
    return { g, b, G, B, D, f, prediction, quantity };
  });
  // `file`: its number in the program's list, for what the program works out of it.
  learners.push({ name, learner: found.learner, rows, fault: found.fault, why: found.why, file: learners.length });
}

// A table copied from a spreadsheet or the series panel comes with tabs: the
// series file's separator in their place, by the header's language.
function AsSeriesFile(text) {
  if (text.indexOf("\t") < 0) return text;
  const english = /^\uFEFF?No\.\t/.test(text);
  return text.replace(/\t/g, english ? "," : ";").replace(/\r?\n/g, "\r\n");
}

export async function TakeFiles(files) {
  for (const file of files) {
    // Never more than a byte past the limit is read: a larger file is named so.
    const text = file.size > limit ? "x".repeat(limit + 1) : await file.slice(0, limit + 1).text();
    ReadFile(file.name, text);
  }
  ShowClass();
}

function TakePasted(text) {
  if (!text.trim()) return;
  ReadFile(Text("classPasted", ++pasted), AsSeriesFile(text));
  ShowClass();
}

const known = (row) => row.g > 0 && row.b >= 0 && row.G >= 0 && row.B >= 0;
// Far off the law B = b · G : g: more than 10 %, at least 1 cm.
const farOff = (row) => {
  const expected = row.b * row.G / row.g;
  return Math.abs(row.B - expected) > Math.max(1, 0.1 * expected);
};
function Points(rows, quotients) {
  return rows.filter(known).filter((row) => !quotients || row.G > 0)
    .map((row) => quotients ? [row.b / row.g, row.B / row.G] : [row.b, row.B]);
}
// The rows with a lens as (1/g, 1/b) in 1/m.
const withLens = (row) => row.f !== 0 && row.g > 0 && row.b > 0;
function LensPoints(rows) {
  return rows.filter(withLens).map((row) => [100 / row.g, 100 / row.b]);
}
// The lens law the program finds in one file (its number) or all (-1), and its f.
function ClassLensLaw(file) {
  let made = { law: "", focalLength: 0 };
  window.spektrolinClassLensLawMade = (law, focalLength) => { made = { law, focalLength }; };
  Module._WebMakeClassLensLaw(file);
  return made;
}
function Tolerance() {
  const percent = Number(document.getElementById("teacher-toleranz").value.trim());
  return Number.isInteger(percent) && percent >= 1 && percent <= 50 ? percent : 5;
}

function ShowProblems(good) {
  const bad = learners.filter((entry) => entry.fault);
  document.getElementById("class-problems").textContent = bad.length
    ? Text("classNotRead") + " " + bad.map((entry) => entry.name + " (" + entry.why + ")").join("; ") : "";
  const rows = good.reduce((sum, entry) => sum + entry.rows.length, 0);
  document.getElementById("class-status").textContent = learners.length ? Text("classRead", good.length, rows) : "";
}

function DrawClassDiagram(good, axis) {
  const quotients = axis === "3", lens = axis === "4";
  const pointsOf = (rows) => lens ? LensPoints(rows) : Points(rows, quotients);
  const all = [].concat(...good.map((entry) => pointsOf(entry.rows)));
  const symbol = (q) => Text("symbol" + q) || "gbGB"[q];
  const xName = lens ? Text("inverseAxis") || "1/g in 1/m" : quotients ? Text("columnDistances") || "b : g" : symbol(1) + " in cm";
  const yName = lens ? Text("inverseImageAxis") || "1/b in 1/m" : quotients ? Text("columnSizes") || "B : G"
                                                                           : Text("imageAxis") || "B in cm";
  const steps = quotients || lens ? [0.1, 0.2, 0.25, 0.5, 1, 2] : [10, 20, 25, 50, 100, 200, 250, 500, 1000, 2000];
  const least = quotients || lens ? 0.1 : 10;
  const xStep = Nice(Math.max(least, ...all.map((p) => p[0])), steps);
  const yStep = Nice(Math.max(least, ...all.map((p) => p[1])), steps);
  const tick = (value, step) => Decimal(value, step === 0.25 ? 2 : step < 1 ? 1 : 0);
  const left = 56, top = 34, width = 480, height = 310;
  const x = (value) => left + value / (5 * xStep) * width;
  const y = (value) => top + height - value / (5 * yStep) * height;
  const parts = [];
  for (let i = 0; i <= 5; ++i) {
    parts.push('<line x1="' + x(i * xStep) + '" y1="' + (top + height) + '" x2="' + x(i * xStep) + '" y2="' + (top + height + 5) + '" stroke="#000"/>');
    parts.push('<text x="' + x(i * xStep) + '" y="' + (top + height + 22) + '" font-size="15" text-anchor="middle">' + tick(i * xStep, xStep) + "</text>");
    parts.push('<line x1="' + (left - 5) + '" y1="' + y(i * yStep) + '" x2="' + (left + width) + '" y2="' + y(i * yStep) + '" stroke="' + (i ? "#ddd" : "#000") + '"/>');
    parts.push('<text x="' + (left - 8) + '" y="' + (y(i * yStep) + 5) + '" font-size="15" text-anchor="end">' + tick(i * yStep, yStep) + "</text>");
  }
  parts.push('<line x1="' + left + '" y1="' + top + '" x2="' + left + '" y2="' + (top + height) + '" stroke="#000"/>');
  parts.push('<text x="' + (left + width) + '" y="' + (top + height + 46) + '" font-size="16" text-anchor="end">' + Escaped(xName) + "</text>");
  parts.push('<text x="4" y="20" font-size="16">' + Escaped(yName) + "</text>");
  // The law fitted to every row: over b as the series' diagram states it;
  // B : G over b : g on the line where the two are equal.
  let law = "";
  if (all.length && lens) {
    // The program's line of slope -1, 1/b = 1/f - 1/g, within the frame.
    const made = ClassLensLaw(-1);
    law = made.law;
    const intercept = 100 / made.focalLength;
    const upper = Math.min(intercept, 5 * yStep), right = Math.min(intercept, 5 * xStep);
    parts.push('<line class="fit" x1="' + x(intercept - upper) + '" y1="' + y(upper) + '" x2="' + x(right) + '" y2="' +
               y(intercept - right) + '" stroke="#000" stroke-width="2" stroke-dasharray="8 4"/>');
    // The equation above the frame, f with its spread under it, left of the axis's name.
    const comma = law.indexOf(", ");
    parts.push('<text class="law" x="' + (left + width) + '" y="20" font-size="17" font-weight="bold" text-anchor="end">' +
               Escaped(comma < 0 ? law : law.slice(0, comma)) + "</text>");
    if (comma >= 0)
      parts.push('<text class="law" x="4" y="' + (top + height + 46) + '" font-size="17" font-weight="bold">' +
                 Escaped(law.slice(comma + 2)) + "</text>");
  } else if (all.length) {
    const slope = quotients ? 1 : Hundredths(all) / 100;
    law = quotients ? yName + " = " + xName : Law(all, 1);
    const exact = quotients ? 1 : all.reduce((s, p) => s + p[0] * p[1], 0) / all.reduce((s, p) => s + p[0] * p[0], 0);
    const end = Math.min(5 * xStep, 5 * yStep / Math.max(exact, 1e-9));
    if (slope >= 0)
      parts.push('<line class="fit" x1="' + x(0) + '" y1="' + y(0) + '" x2="' + x(end) + '" y2="' + y(exact * end) + '" stroke="#000" stroke-width="2" stroke-dasharray="8 4"/>');
    parts.push('<text class="law" x="' + (left + width) + '" y="20" font-size="17" font-weight="bold" text-anchor="end">' + Escaped(law) + "</text>");
  }
  good.forEach((entry) => {
    const own = pointsOf(entry.rows);
    const hundredths = Hundredths(Points(entry.rows, false));
    // Each learner's own law: the slope over b, or with a lens the f of their rows.
    const said = lens ? entry.learner + ": " + (ClassLensLaw(entry.file).law || "–")
                      : Text("classOwnSlope", entry.learner, hundredths === null ? "–" : Decimal(hundredths / 100, 2));
    parts.push('<g class="learner" tabindex="0" role="img" aria-label="' + Escaped(said) + '"><title>' + Escaped(said) + "</title>" +
               own.map((p) => Marker(entry.index, x(p[0]), y(p[1]))).join("") + "</g>");
  });
  const svg = document.getElementById("class-diagram");
  const title = Text("classDiagramTitle", yName, xName, all.length, good.length) + (law ? ", " + law : "");
  svg.innerHTML = '<title id="class-diagram-title">' + Escaped(title) + "</title>" + parts.join("");
}

function Cell(row, text, header) {
  const cell = document.createElement(header ? "th" : "td");
  if (header) cell.scope = header;
  if (typeof text === "string") cell.textContent = text;
  else cell.appendChild(text);
  row.appendChild(cell);
  return cell;
}

function ShowTable(good) {
  const classHundredths = Hundredths(Points([].concat(...good.map((entry) => entry.rows)), false));
  const head = document.querySelector("#class-table thead"), body = document.querySelector("#class-table tbody");
  head.replaceChildren();
  body.replaceChildren();
  const names = ["classLearner", "classRows", "classSlope", "classSlopeOff", "classPredictions", "classMeanDeviation", "classFarOff"];
  const headRow = document.createElement("tr");
  names.forEach((name) => Cell(headRow, Text(name), "col"));
  head.appendChild(headRow);
  const tolerance = Tolerance();
  good.forEach((entry) => {
    const row = document.createElement("tr");
    const name = Cell(row, "", "row");
    // The marker held to the name's first word by a no-break space.
    name.innerHTML = '<svg width="14" height="14" viewBox="0 0 14 14" aria-hidden="true">' + Marker(entry.index, 7, 7) + "</svg>";
    name.appendChild(document.createTextNode("\u00A0" + entry.learner));
    Cell(row, String(entry.rows.length));
    const hundredths = Hundredths(Points(entry.rows, false));
    Cell(row, hundredths === null ? "–" : Decimal(hundredths / 100, 2));
    const off = hundredths === null || classHundredths === null ? null : hundredths - classHundredths;
    Cell(row, off === null ? "–" : (off > 0 ? "+" : off < 0 ? "\u2212" : "") + Decimal(Math.abs(off) / 100, 2));
    const checked = entry.rows.filter((r) => r.prediction >= 0);
    const valueOf = (r) => [r.g, r.b, r.G, r.B][r.quantity];
    const right = checked.filter((r) => valueOf(r) >= 0 && Math.abs(r.prediction - valueOf(r)) <= Math.max(1, valueOf(r) * tolerance / 100));
    Cell(row, checked.length ? checked.length + ", " + right.length : "–");
    const deviations = checked.filter((r) => valueOf(r) >= 0).map((r) => Math.abs(r.prediction - valueOf(r)));
    Cell(row, deviations.length ? Decimal(deviations.reduce((a, b) => a + b, 0) / deviations.length, 1) + " cm" : "–");
    const far = entry.rows.map((r, index) => known(r) && farOff(r) ? index + 1 : 0).filter((n) => n);
    if (far.length) {
      const details = document.createElement("details");
      const summary = document.createElement("summary");
      summary.textContent = String(far.length);
      details.append(summary, Text("classFarOffRows", far.join(", ")));
      Cell(row, details).className = "far-off";
    } else {
      Cell(row, "0");
    }
    body.appendChild(row);
  });
  const hidden = good.reduce((sum, entry) => sum + entry.rows.filter((r) => !known(r)).length, 0);
  document.getElementById("class-notes").textContent = good.length
    ? [Text("classFarOffNote"), Text("classToleranceNote", tolerance), hidden ? Text("classHiddenPoints", hidden) : ""].join(" ").trim()
    : "";
}

export function ShowClass() {
  const good = learners.filter((entry) => !entry.fault);
  good.forEach((entry, index) => { entry.index = index; });
  ShowProblems(good);
  // 1/b over 1/g is offered while some row has a lens.
  const lensRows = good.some((entry) => entry.rows.some(withLens));
  document.getElementById("class-axis").classList.toggle("with-lens", lensRows);
  const checked = document.querySelector("input[name=class-axis]:checked");
  if (!lensRows && checked.value === "4") document.querySelector("input[name=class-axis][value='1']").checked = true;
  DrawClassDiagram(good, document.querySelector("input[name=class-axis]:checked").value);
  ShowTable(good);
  document.getElementById("class-save").disabled = document.getElementById("class-print").disabled = !good.length;
  FitClassView();
}

// The diagram with its buttons, and the table, within the screen's height
// under what stands above them: on a projector nothing needs scrolling but
// a long table in its own box.
export function FitClassView() {
  const teacher = document.getElementById("teacher"), box = document.getElementById("class-table-box");
  if (teacher.hidden || !teacher.classList.contains("class-shown")) return;
  const view = document.getElementById("class-view");
  const top = view.getBoundingClientRect().top + teacher.scrollTop;
  const room = teacher.clientHeight - top - 16;
  const actions = document.getElementById("class-actions").offsetHeight + 8;
  // Beside the whole table where the width allows, else as tall as the room.
  const beside = (view.clientWidth - document.getElementById("class-table").offsetWidth - 24) * 400 / 560;
  const height = Math.min(400, room - actions, beside >= 240 ? beside : 400);
  document.getElementById("class-diagram").style.height = Math.max(240, height) + "px";
  box.style.maxHeight = Math.max(200, room) + "px";
}

function SaveClass() {
  Module._WebMakeClassCsv();
  Download(CsvBlob(madeCsv), DownloadName(new Date(), "klassenauswertung"));
}

// On paper with the date, and with the rows far off the law listed.
function PrintClass() {
  const title = document.getElementById("class-title");
  const when = new Date().toLocaleString(texts.lang === "en" ? "en-GB" : "de-DE", { dateStyle: "medium", timeStyle: "short" });
  title.textContent = Text("classPrintTitle", when);
  const closed = [...document.querySelectorAll("#class-table details:not([open])")];
  closed.forEach((details) => { details.open = true; });
  window.addEventListener("afterprint", () => {
    title.textContent = Text("classTitle");
    closed.forEach((details) => { details.open = false; });
  }, { once: true });
  window.print();
}

export function WatchClassResults() {
  window.spektrolinClassFileRead = (learner, fault, why, rows) => { found = { learner, fault, why, rows }; };
  window.spektrolinClassCsvMade = (text) => { madeCsv = text; };
  const take = document.getElementById("class-take");
  document.getElementById("class-files").addEventListener("change", (event) => {
    TakeFiles([...event.target.files]).then(() => { event.target.value = ""; });
  });
  // Dropped anywhere on the section.
  const section = document.getElementById("class-results");
  section.addEventListener("dragover", (event) => { event.preventDefault(); take.classList.add("dragging"); });
  section.addEventListener("dragleave", () => take.classList.remove("dragging"));
  section.addEventListener("drop", (event) => {
    event.preventDefault();
    take.classList.remove("dragging");
    TakeFiles([...event.dataTransfer.files]);
  });
  const paste = document.getElementById("class-paste");
  paste.addEventListener("paste", (event) => {
    event.preventDefault();
    TakePasted(event.clipboardData.getData("text/plain"));
  });
  // Typed or filled in without the clipboard's event: taken once it loses focus.
  paste.addEventListener("change", () => { TakePasted(paste.value); paste.value = ""; });
  document.querySelectorAll("input[name=class-axis]").forEach((input) => input.addEventListener("change", ShowClass));
  document.getElementById("class-save").addEventListener("click", SaveClass);
  document.getElementById("class-print").addEventListener("click", PrintClass);
  document.getElementById("class-clear").addEventListener("click", () => {
    learners = [];
    pasted = 0;
    Module._WebClearClass();
    ShowClass();
  });
  document.getElementById("teacher-toleranz").addEventListener("input", ShowClass);
  WhenTextsChange(() => { if (!document.getElementById("teacher").hidden) ShowClass(); });
  window.addEventListener("resize", FitClassView);
  ShowClass();
}
