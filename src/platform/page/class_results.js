// The class's results in the teacher's view: the learners' series files or
// the learning platform's report (chosen, dropped or pasted; a report as
// the tab-separated text, ODS or Excel), read by the program; all rows in one
// diagram with the class's law, a line per learner with their own slope or
// lens, their predictions and rows far off the law, and the rows of all as
// one CSV file or on one printed page. What is stated of the rows is the
// program's (spektrolinClassFiguresMade); this only shows it. Nothing is sent
// or stored.
import { unzipSync, strFromU8 } from "fflate";
import { Decimal, CsvBlob, Download, DownloadName, Escaped } from "./series.js";
import { Text, texts, WhenTextsChange } from "./texts.js";

let learners = [];  // { name, learner, attempts, rows, fault, why }, in the order read
let figures = null; // the program's figures of the learners without a fault
let pasted = 0;
let madeCsv = "";
let chosen = -1;    // the learner whose own line shows, by their place among the good ones

// One learner's marker: a shape, filled or open, that tells them apart in
// grey print, and a colour.
const colours = ["#c00000", "#0060c0", "#008000", "#b06000", "#7030a0", "#008080", "#c00080", "#505050"];
// Each shape drawn from its centre, in relative steps: the point's own
// path needs no transform of its own.
const shapes = ["m-5 0a5 5 0 1 0 10 0a5 5 0 1 0-10 0", "m-4.5-4.5h9v9h-9z", "m0-6l6 11h-12z", "m0-6l6 6l-6 6l-6-6z",
                "m0 6l6-11h-12z", "m-5-5l10 10m0-10l-10 10", "m-6 0h12m-6-6v12", "m-5-2h10v4h-10z"];
function Paint(index) {
  const colour = colours[index % colours.length], shape = index % 8;
  // The crosses are lines; the second eight are open shapes.
  return shape === 5 || shape === 6 ? 'fill="none" stroke="' + colour + '" stroke-width="2.5"'
    : Math.floor(index / 8) % 2 ? 'fill="#fff" stroke="' + colour + '" stroke-width="1.5"' : 'fill="' + colour + '"';
}
function Marker(index, x, y) {
  return '<path d="M' + x.toFixed(1) + " " + y.toFixed(1) + shapes[index % 8] + '" ' + Paint(index) + "/>";
}

// The program reads the text waiting (spektrolinClassFileWaiting) and tells
// each learner it found through spektrolinClassFileRead: a series file is
// one, a report as many as it names.
let found = [];
function ReadText(name, text) {
  window.spektrolinClassFileWaiting = { name, text };
  found = [];
  Module._WebReadClassFile();
  window.spektrolinClassFileWaiting = null;
  for (const one of found) {
    const rows = one.rows.split("\n").filter((line) => line).map((line) => {
      const [g, b, G, B, D, f, prediction, quantity] = line.split(" ").map(Number);
      return { g, b, G, B, D, f, prediction, quantity };
    });
    learners.push({ name, learner: one.learner, attempts: one.attempts, rows, fault: one.fault, why: one.why });
  }
}

// A spreadsheet's cells as the tab-separated text the platform's "CSV"
// download has: a cell with a tab, a quote or a line end in quotes.
function AsTabText(lines) {
  const cell = (text) => /[\t"\r\n]/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
  return lines.map((line) => line.map(cell).join("\t")).join("\n") + "\n";
}

// The first table of an ODS file (content.xml), repeated cells and rows as
// many times as they stand for, where they hold something.
function OdsLines(files) {
  const table = "urn:oasis:names:tc:opendocument:xmlns:table:1.0", text = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
  const xml = new DOMParser().parseFromString(strFromU8(files["content.xml"]), "application/xml");
  const sheet = xml.getElementsByTagNameNS(table, "table")[0];
  if (!sheet) return [];
  const lines = [];
  for (const row of sheet.getElementsByTagNameNS(table, "table-row")) {
    const line = [];
    for (const cell of row.children) {
      if (cell.namespaceURI !== table || !/^(covered-)?table-cell$/.test(cell.localName)) continue;
      const value = [...cell.getElementsByTagNameNS(text, "p")].map((p) => p.textContent).join("\n");
      const times = Number(cell.getAttributeNS(table, "number-columns-repeated") || 1);
      // A row's empty cells repeated to the sheet's end are nothing.
      for (let i = 0; i < (value ? Math.min(times, 1024) : Math.min(times, 64)); ++i) line.push(value);
    }
    while (line.length && line[line.length - 1] === "") line.pop();
    const times = Number(row.getAttributeNS(table, "number-rows-repeated") || 1);
    for (let i = 0; i < (line.length ? Math.min(times, 1024) : 1); ++i) lines.push(line);
  }
  return lines;
}

// The first sheet of an Excel file, each cell at the column its reference
// names (Excel leaves empty cells out), shared strings looked up.
function XlsxLines(files) {
  const parse = (name) => files[name] && new DOMParser().parseFromString(strFromU8(files[name]), "application/xml");
  const workbook = parse("xl/workbook.xml"), relations = parse("xl/_rels/workbook.xml.rels");
  let path = "xl/worksheets/sheet1.xml";
  const first = workbook && workbook.getElementsByTagName("sheet")[0];
  if (first && relations) {
    const id = [...first.attributes].find((attribute) => attribute.localName === "id");
    const target = id && [...relations.getElementsByTagName("Relationship")].find((r) => r.getAttribute("Id") === id.value);
    if (target) path = target.getAttribute("Target").replace(/^\//, "").replace(/^(?!xl\/)/, "xl/");
  }
  const shared = parse("xl/sharedStrings.xml");
  const strings = shared ? [...shared.getElementsByTagName("si")].map((si) =>
    [...si.getElementsByTagName("t")].map((t) => t.textContent).join("")) : [];
  const sheet = parse(path);
  if (!sheet) return [];
  const lines = [];
  for (const row of sheet.getElementsByTagName("row")) {
    const line = [];
    for (const cell of row.getElementsByTagName("c")) {
      const letters = (/^[A-Z]+/.exec(cell.getAttribute("r") || "") || [""])[0];
      let column = line.length;
      if (letters) column = [...letters].reduce((n, letter) => 26 * n + letter.charCodeAt(0) - 64, 0) - 1;
      if (column > 16384) continue;
      const v = cell.getElementsByTagName("v")[0], type = cell.getAttribute("t");
      const value = type === "s" ? strings[Number(v && v.textContent)] || ""
        : type === "inlineStr" ? [...cell.getElementsByTagName("t")].map((t) => t.textContent).join("")
        : v ? v.textContent : "";
      while (line.length < column) line.push("");
      line[column] = value;
    }
    lines.push(line);
  }
  return lines;
}

// A zipped spreadsheet as text, or null where it is none (a damaged zip).
function SpreadsheetText(bytes) {
  let files;
  try { files = unzipSync(bytes); } catch (error) { return null; }
  try {
    if (files["content.xml"]) return AsTabText(OdsLines(files));
    if (files["xl/workbook.xml"]) return AsTabText(XlsxLines(files));
  } catch (error) { return null; }
  return null;
}

export async function TakeFiles(files) {
  const limit = Module._WebClassTextLimit();
  for (const file of files) {
    // Never more than a byte past the limit is read: a larger file is named so.
    if (file.size > limit) {
      ReadText(file.name, "x".repeat(66 * 1024));
      continue;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    // A zip ("PK"): the platform's report as ODS or Excel.
    const zipped = bytes[0] === 0x50 && bytes[1] === 0x4B ? SpreadsheetText(bytes) : null;
    ReadText(file.name, zipped !== null ? zipped : new TextDecoder().decode(bytes));
  }
  ShowClass();
}

function TakePasted(text) {
  if (!text.trim()) return;
  ReadText(Text("classPasted", ++pasted), text);
  ShowClass();
}

// The view's tolerance as typed; the program takes what is out of range as the lesson's default.
function Tolerance() {
  const percent = Number(document.getElementById("teacher-toleranz").value.trim());
  return Number.isInteger(percent) ? percent : -1;
}

// "1 Messreihe, 3 Messwerte": each count in its own number.
function Counted(count, one, many) {
  return count === 1 ? Text(one) : Text(many, count);
}

function ShowProblems(good) {
  const bad = learners.filter((entry) => entry.fault);
  document.getElementById("class-problems").textContent = bad.length
    ? Text("classNotRead") + " " + bad.map((entry) => entry.name + " (" + entry.why + ")").join("; ") : "";
  const rows = good.reduce((sum, entry) => sum + entry.rows.length, 0);
  document.getElementById("class-status").textContent = learners.length
    ? Counted(good.length, "classSeriesOne", "classSeriesMany") + ", " + Counted(rows, "classRowsOne", "classRowsMany") + "."
    : "";
}

// Steps of 1, 2, 2,5 and 5 times a power of ten, at most 6 of them from the
// frame's start (0 where a law through 0 is drawn, else the data's own) past
// the largest value.
function Axis(values, fromZero) {
  const low = values.length ? Math.min(...values) : 0, high = values.length ? Math.max(...values) : 1;
  for (let power = -3; power <= 5; ++power)
    for (const factor of [1, 2, 2.5, 5]) {
      const step = factor * Math.pow(10, power);
      const from = fromZero ? 0 : Math.floor(low / step + 1e-9) * step;
      const count = Math.max(1, Math.ceil((high - from) / step - 1e-9));
      if (count <= 6) return { from, step, count, to: from + count * step };
    }
  return { from: 0, step: high, count: 1, to: high };
}

// A learner's points in the diagram shown; with `far`, the row numbers far
// off the law, whose points stand at the frame's edge rather than stretch it.
function PointsOf(rows, axis, far) {
  const known = rows.filter((row, index) => row.g > 0 && row.b >= 0 && row.G >= 0 && row.B >= 0 &&
                                            (!far || !far.includes(index + 1)));
  if (axis === "4") return known.filter((row) => row.f !== 0 && row.b > 0).map((row) => [100 / row.g, 100 / row.b]);
  const pinhole = known.filter((row) => row.f === 0);
  return axis === "3" ? pinhole.filter((row) => row.G > 0).map((row) => [row.b / row.g, row.B / row.G])
                      : pinhole.map((row) => [row.b, row.B]);
}

// The slope of a learner's or the class's line in the diagram shown: B over
// b is G : g times B : G over b : g; a learner of mixed rows has none.
function LineSlope(own, axis) {
  if (!own || own.slope === null || axis === "4") return null;
  if (figures.same) return axis === "3" ? own.slopeExact * own.g / own.G : own.slopeExact;
  return axis === "3" ? own.slopeExact : own.g ? own.slopeExact * own.G / own.g : null;
}

let frame = null;  // the diagram's scales, for a learner's own line
function DrawClassDiagram(good, axis) {
  const quotients = axis === "3", lens = axis === "4";
  const all = [].concat(...good.map((entry, index) => PointsOf(entry.rows, axis, figures.learners[index].farOffRows)));
  const symbol = (q) => Text("symbol" + q) || "gbGB"[q];
  const xName = lens ? Text("inverseAxis") || "1/g in 1/m" : quotients ? Text("columnDistances") || "b : g" : symbol(1) + " in cm";
  const yName = lens ? Text("inverseImageAxis") || "1/b in 1/m" : quotients ? Text("columnSizes") || "B : G"
                                                                           : Text("imageAxis") || "B in cm";
  const classLaw = quotients ? figures.quotientLaw : figures.same ? figures.law : "";
  const laws = lens ? figures.lenses.map((one) => one.law).filter((law) => law) : classLaw ? [classLaw] : [];
  const xAxis = Axis(all.map((p) => p[0]), !lens), yAxis = Axis(all.map((p) => p[1]), !lens);
  const tick = (value, step) => Decimal(value, step < 0.1 ? 2 : step === 0.25 || step === 2.5 ? (step < 1 ? 2 : 1) : step < 1 ? 1 : 0);
  const left = 56, top = 16 + 18 * Math.max(1, laws.length), width = 480, height = 344 - top;
  const x = (value) => left + (value - xAxis.from) / (xAxis.to - xAxis.from) * width;
  const y = (value) => top + height - (value - yAxis.from) / (yAxis.to - yAxis.from) * height;
  frame = { x, y, xAxis, yAxis, axis };
  const parts = [];
  for (let i = 0; i <= xAxis.count; ++i) {
    const value = xAxis.from + i * xAxis.step;
    parts.push('<line x1="' + x(value) + '" y1="' + (top + height) + '" x2="' + x(value) + '" y2="' + (top + height + 5) + '" stroke="#000"/>');
    parts.push('<text x="' + x(value) + '" y="' + (top + height + 22) + '" font-size="15" text-anchor="middle">' + tick(value, xAxis.step) + "</text>");
  }
  for (let i = 0; i <= yAxis.count; ++i) {
    const value = yAxis.from + i * yAxis.step;
    parts.push('<line x1="' + (left - 5) + '" y1="' + y(value) + '" x2="' + (left + width) + '" y2="' + y(value) + '" stroke="' + (i ? "#ddd" : "#000") + '"/>');
    parts.push('<text x="' + (left - 8) + '" y="' + (y(value) + 5) + '" font-size="15" text-anchor="end">' + tick(value, yAxis.step) + "</text>");
  }
  parts.push('<line x1="' + left + '" y1="' + top + '" x2="' + left + '" y2="' + (top + height) + '" stroke="#000"/>');
  parts.push('<text x="' + (left + width) + '" y="' + (top + height + 46) + '" font-size="16" text-anchor="end">' + Escaped(xName) + "</text>");
  parts.push('<text x="4" y="' + (top - 8) + '" font-size="16">' + Escaped(yName) + "</text>");
  if (all.length && lens) {
    // The program's line of slope -1 for each lens, 1/b = 1/f - 1/g.
    figures.lenses.forEach((one) => { if (one.f > 0) parts.push(FrameLine(-1, 100 / one.f, 'class="fit" stroke="#000" stroke-width="2" stroke-dasharray="8 4"')); });
  } else if (all.length && laws.length) {
    const slope = quotients ? figures.quotientExact : figures.slopeExact;
    parts.push(FrameLine(slope, 0, 'class="fit" stroke="#000" stroke-width="2" stroke-dasharray="8 4"'));
  }
  // The class's laws above the frame, one a line.
  const shownLaws = laws;
  shownLaws.forEach((law, i) => parts.push('<text class="law" x="' + (left + width) + '" y="' + (20 + 18 * i) + '" font-size="17" font-weight="bold" text-anchor="end">' +
                                            Escaped(law) + "</text>"));
  parts.push('<g id="class-own-line"></g>');
  good.forEach((entry, index) => {
    const said = OwnLaw(entry, index);
    parts.push('<g class="learner" tabindex="0" role="img" data-learner="' + index + '" aria-label="' + Escaped(said) + '"><title>' +
               Escaped(said) + "</title>" + PointsOf(entry.rows, axis).map((p) =>
                 Marker(index, x(Math.min(p[0], xAxis.to)), y(Math.min(p[1], yAxis.to)))).join("") + "</g>");
  });
  const svg = document.getElementById("class-diagram");
  const title = Text("classDiagramTitle", yName, xName, all.length, good.length) + (shownLaws.length ? ", " + shownLaws.join("; ") : "");
  svg.innerHTML = '<title id="class-diagram-title">' + Escaped(title) + "</title>" + parts.join("");
  ShowOwnLine();
}

// The line y = intercept + slope x in the diagram's frame, cut to it ("" where it misses it).
function FrameLine(slope, intercept, attributes) {
  const { x, y, xAxis, yAxis } = frame;
  let x1 = xAxis.from, x2 = xAxis.to;
  const at = (value) => intercept + slope * value;
  const within = (value) => Math.max(yAxis.from, Math.min(yAxis.to, value));
  if (slope !== 0) {
    const ends = [(within(at(x1)) - intercept) / slope, (within(at(x2)) - intercept) / slope].sort((a, b) => a - b);
    x1 = Math.max(x1, ends[0]);
    x2 = Math.min(x2, ends[1]);
  }
  return x2 > x1 ? '<line x1="' + x(x1) + '" y1="' + y(at(x1)) + '" x2="' + x(x2) + '" y2="' + y(at(x2)) + '" ' + attributes + "/>" : "";
}

// A learner's own figure as the table and their points say it: their
// slope, their lens's f, or why they have neither.
function OwnFigure(index) {
  const own = figures.learners[index], entry = learners.filter((e) => !e.fault)[index];
  if (entry.attempts === "-") return Text("classNoAttempt");
  if (own.slope !== null) return own.slope;
  if (own.lenses.length) return own.lenses.map((one) => one.fText ? "f = " + one.fText + " cm" : "–").join(" / ");
  if (own.mixed) return Text("classMixed");
  return "–";
}
function OwnLaw(entry, index) {
  const own = figures.learners[index];
  return own.slope === null && own.lenses.length ? entry.learner + ": " + own.lenses.map((one) => one.law).join("; ")
                                                 : Text("classOwnSlope", entry.learner, OwnFigure(index));
}

// The chosen learner's own line, as their focus or a tap chose them.
function ShowOwnLine() {
  const place = document.getElementById("class-own-line");
  document.querySelectorAll("#class-table tbody tr").forEach((row, index) => row.classList.toggle("chosen", index === chosen));
  if (!place || !frame || chosen < 0 || !figures.learners[chosen]) { if (place) place.innerHTML = ""; return; }
  const own = figures.learners[chosen], colour = colours[chosen % colours.length];
  const { axis } = frame;
  const lines = [];
  const draw = (slope, intercept) => lines.push(FrameLine(slope, intercept, 'class="own" stroke="' + colour + '" stroke-width="2.5"'));
  if (axis === "4") own.lenses.forEach((one) => { if (one.f > 0) draw(-1, 100 / one.f); });
  else {
    const slope = LineSlope(own, axis);
    if (slope !== null) draw(slope, 0);
  }
  place.innerHTML = lines.join("");
}

function Choose(index) {
  chosen = index;
  ShowOwnLine();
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
  const head = document.querySelector("#class-table thead"), body = document.querySelector("#class-table tbody");
  head.replaceChildren();
  body.replaceChildren();
  const names = ["classLearner", "classRows", figures.same ? "classSlope" : "classSlopeQuotients", "classSlopeOff",
                 "classPredictions", "classMeanDeviation", "classFarOff"];
  const headRow = document.createElement("tr");
  names.forEach((name) => Cell(headRow, Text(name), "col"));
  head.appendChild(headRow);
  // The names' column as wide as the longest first name, up to a limit.
  const longest = Math.max(4, ...good.map((entry) => entry.learner.split(/\s+/)[0].length));
  headRow.firstChild.style.minWidth = "calc(" + Math.min(longest, 14) + "ch + 20px)";
  good.forEach((entry, index) => {
    const own = figures.learners[index];
    const row = document.createElement("tr");
    row.tabIndex = 0;
    row.addEventListener("focus", () => Choose(index));
    row.addEventListener("click", () => Choose(index));
    const name = Cell(row, "", "row");
    const attempts = entry.attempts && entry.attempts !== "-"
      ? " (" + Text(entry.attempts.includes(",") ? "classAttempts" : "classAttempt", entry.attempts) + ")" : "";
    name.title = entry.learner + attempts;
    // The marker held to the name's first word by a no-break space; each
    // word whole, cut with an ellipsis past the limit.
    name.innerHTML = '<svg width="14" height="14" viewBox="0 0 14 14" aria-hidden="true">' + Marker(index, 7, 7) + "</svg>\u00A0" +
      entry.learner.split(/\s+/).filter((word) => word).map((word) => '<span class="word">' + Escaped(word) + "</span>").join(" ") +
      (attempts ? ' <span class="attempts">' + Escaped(attempts.trim()) + "</span>" : "");
    Cell(row, String(entry.rows.length));
    Cell(row, OwnFigure(index));
    Cell(row, own.off || "–");
    Cell(row, own.checks ? own.checks + ", " + (own.judged ? own.right + (own.judged < own.checks ? " ?" : "") : "?") : "–");
    Cell(row, own.deviation || "–");
    if (own.farOffRows.length) {
      const details = document.createElement("details");
      const summary = document.createElement("summary");
      summary.textContent = String(own.farOffRows.length);
      details.append(summary, Text("classFarOffRows", own.farOffRows.join(", ")));
      Cell(row, details).className = "far-off";
    } else {
      Cell(row, "0");
    }
    body.appendChild(row);
  });
  const hidden = figures.learners.reduce((sum, own) => sum + own.unknownRows, 0);
  const mixed = good.filter((entry, index) => figures.learners[index].mixed).map((entry) => entry.learner);
  const unjudged = figures.learners.some((own) => own.judged < own.checks);
  document.getElementById("class-notes").textContent = good.length
    ? [Text("classFarOffNote"), Text("classToleranceNote", figures.tolerance),
       figures.same ? "" : Text("classNotSame"),
       mixed.length ? Text("classMixedNote", mixed.join(", ")) : "",
       unjudged ? Text("classUnjudged") : "",
       hidden ? Counted(hidden, "classHiddenPointsOne", "classHiddenPoints") : ""].filter((text) => text).join(" ")
    : "";
}

export function ShowClass() {
  const good = learners.filter((entry) => !entry.fault);
  // Nothing read yet: nothing to ask the program, which may still be starting.
  figures = { same: true, law: "", quotientLaw: "", lenses: [], learners: [] };
  window.spektrolinClassFiguresMade = (json) => { figures = JSON.parse(json); };
  if (learners.length) Module._WebFigureClass(Tolerance());
  if (chosen >= good.length) chosen = -1;
  ShowProblems(good);
  // 1/b over 1/g is offered while some row has a lens.
  const lensRows = figures.lenses.length > 0;
  document.getElementById("class-axis").classList.toggle("with-lens", lensRows);
  const checked = document.querySelector("input[name=class-axis]:checked");
  if (!lensRows && checked.value === "4") document.querySelector("input[name=class-axis][value='1']").checked = true;
  ShowTable(good);
  DrawClassDiagram(good, document.querySelector("input[name=class-axis]:checked").value);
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

// On paper with the date, however the printing was asked for, and with the
// rows far off the law listed.
let beforePrint = null;
function DatePrintedPage() {
  const title = document.getElementById("class-title");
  const when = new Date().toLocaleString(texts.lang === "en" ? "en-GB" : "de-DE", { dateStyle: "medium", timeStyle: "short" });
  title.textContent = Text("classPrintTitle", when);
  const closed = [...document.querySelectorAll("#class-table details:not([open])")];
  closed.forEach((details) => { details.open = true; });
  beforePrint = () => {
    title.textContent = Text("classTitle");
    closed.forEach((details) => { details.open = false; });
  };
}

export function WatchClassResults() {
  window.spektrolinClassFileRead = (learner, fault, why, rows, attempts) => { found.push({ learner, fault, why, rows, attempts }); };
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
  // A learner's points chosen by focus or a tap show their own line (on the
  // diagram's box: Chromium makes an SVG with such listeners a tab stop).
  const diagram = document.getElementById("class-figure");
  const learnerOf = (event) => event.target.closest && event.target.closest("g.learner");
  diagram.addEventListener("focusin", (event) => { const g = learnerOf(event); if (g) Choose(Number(g.dataset.learner)); });
  diagram.addEventListener("click", (event) => { const g = learnerOf(event); if (g) Choose(Number(g.dataset.learner)); });
  document.getElementById("class-save").addEventListener("click", SaveClass);
  document.getElementById("class-print").addEventListener("click", () => window.print());
  window.addEventListener("beforeprint", () => { if (!document.getElementById("teacher").hidden) DatePrintedPage(); });
  window.addEventListener("afterprint", () => { if (beforePrint) beforePrint(); beforePrint = null; });
  document.getElementById("class-clear").addEventListener("click", () => {
    learners = [];
    pasted = 0;
    chosen = -1;
    Module._WebClearClass();
    ShowClass();
  });
  document.getElementById("teacher-toleranz").addEventListener("input", ShowClass);
  WhenTextsChange(() => { if (!document.getElementById("teacher").hidden) ShowClass(); });
  window.addEventListener("resize", FitClassView);
  ShowClass();
}
