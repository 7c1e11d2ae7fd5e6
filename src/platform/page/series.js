// The series panel. The program keeps the rows and sends their text (the CSV
// file's); the page shows it as a table and a diagram, copies and downloads
// it, and sends the program its controls as keys.
import { ForgetLearnerName, LearnerName, WatchLearnerName } from "./learner_name.js";
import { OpenSeries, PlacePanel, ShowNote } from "./panels.js";
import { SendKey, Wake } from "./program.js";
import { Text, texts } from "./texts.js";

export let seriesText = "";
// 0: the lesson shows the law; 1: it hides it until "Gesetz zeigen"; 2: shown.
let lawState = 0;

export function ShowLaw(state) {
  lawState = state;
  const button = document.getElementById("series-law");
  button.hidden = state === 0;
  button.dataset.text = state === 2 ? "lawHide" : "lawShow";
  button.textContent = Text(button.dataset.text) || button.textContent;
  DrawDiagram();
}

// The CSV text's separator: semicolons in German, commas in English.
function Separator(text) {
  return text.replace(/^\uFEFF/, "").split("\r\n")[0].indexOf(";") >= 0 ? ";" : ",";
}

// The rows of the CSV text: arrays of the cells, header left out. A value
// the lesson hides comes as "?".
function SeriesRows(text) {
  const separator = Separator(text);
  return text.replace(/^\uFEFF/, "").split("\r\n").slice(1).filter((line) => line)
    .map((line) => line.split(separator));
}

// What each column of the text holds, as the program names it ("g", "BG",
// "ig", "p3", ...), and the lens law with its f (0: none, or hidden).
let columns = [];
let lensLaw = "", lensFocalLength = 0;
// The laws of B over b and over G as the program states them: its two
// lines, and whether the rows differ in what it holds fixed (no line then).
let imageLaws = [{ law: "", quotient: "", mixed: false }, { law: "", quotient: "", mixed: false }];

// The most each quantity (g, b, G, B) reaches in the lesson, as the program
// tells its ranges: a diagram whose values are hidden spans these, to be
// filled in by hand.
export const lessonHighest = {};

// The column that holds `role`, or -1.
function Column(role) {
  return columns.indexOf(role);
}

// `spoken` is said; `note` is the panel's note (a problem, a refused
// record), "" for none.
export function ShowSeries(text, columnList, law, focalLength, laws, spoken, note) {
  seriesText = text;
  columns = columnList.split(",");
  lensLaw = law;
  lensFocalLength = focalLength;
  const lines = laws.split("\n");
  imageLaws = [0, 3].map((at) => ({ law: lines[at] || "", quotient: lines[at + 1] || "",
                                    mixed: lines[at + 2] === "1" }));
  const rows = SeriesRows(text);
  const table = document.getElementById("series-table");
  const withAperture = Column("D") >= 0, withLens = Column("ig") >= 0, withCover = Column("cover") >= 0;
  if (table.classList.contains("with-aperture") !== withAperture || table.classList.contains("with-lens") !== withLens ||
      table.classList.contains("with-cover") !== withCover) {
    table.classList.toggle("with-cover", withCover);
    table.classList.toggle("with-aperture", withAperture);
    table.classList.toggle("with-lens", withLens);
    document.getElementById("series").classList.toggle("with-lens", withLens);
    // No lens diagram without a lens row.
    const lensAxis = document.querySelector("input[name=series-axis][value='4']");
    if (!withLens && lensAxis.checked) document.querySelector("input[name=series-axis][value='1']").checked = true;
    PlacePanel();  // the panel's width follows the table's
  }
  const header = text.replace(/^\uFEFF/, "").split("\r\n")[0].split(Separator(text));
  ShowPredictionColumns(columns.map((role, index) => [role, header[index]]).filter(([role]) => /^[pd]\d$/.test(role)));
  const body = document.querySelector("#series-table tbody");
  // A cell takes its header's classes: the fixed ones by what they hold, the
  // predictions' after them.
  const headers = new Map([...document.querySelectorAll("#series-table thead tr:first-child th")]
    .map((cell) => [cell.dataset.role || "prediction", cell]));
  body.replaceChildren();
  rows.forEach((cells) => {
    const row = document.createElement("tr");
    cells.forEach((cell, index) => {
      const element = document.createElement(index === 0 ? "th" : "td");
      if (index === 0) element.scope = "row";
      const heading = headers.get(/^[pd]\d$/.test(columns[index]) ? "prediction" : columns[index]);
      if (heading) element.className = heading.className;
      element.textContent = cell;
      row.appendChild(element);
    });
    body.appendChild(row);
  });
  ShowBlankRows(rows.length);
  // Paper puts a wide table (the aperture's or the predictions' columns) above the diagram.
  const predictions = columns.some((role) => /^p\d$/.test(role));
  document.querySelector("main").classList.toggle("wide-table", withAperture || predictions);
  table.classList.toggle("long", rows.length > longSeries);
  const box = document.getElementById("series-table-box");
  box.scrollTop = box.scrollHeight;  // the newest row in view
  ShowNote(note, spoken);
  if (spoken) document.getElementById("series-status").textContent = spoken;
  DrawDiagram();
}

// On paper the table has room for at least `printedRows` rows: the rows
// not yet recorded are empty, to be filled in by hand (only print shows them).
const printedRows = 10;
// From this many rows on, paper takes them in compact rows: about 30 fit the page.
const longSeries = 14;
function ShowBlankRows(recorded) {
  const foot = document.querySelector("#series-table tfoot");
  const headers = [...document.querySelectorAll("#series-table thead tr:first-child th")];
  foot.replaceChildren();
  for (let n = recorded + 1; n <= printedRows; ++n) {
    const row = document.createElement("tr");
    headers.forEach((heading, index) => {
      const cell = document.createElement(index === 0 ? "th" : "td");
      cell.className = heading.className;
      if (index === 0) cell.textContent = n;
      row.appendChild(cell);
    });
    foot.appendChild(row);
  }
}

// The headers of the prediction's columns ("B vorhergesagt", "Abweichung"),
// each in cm: the program's roles ("p5", "d5") say which quantity each is.
function ShowPredictionColumns(pairs) {
  const names = pairs.map(([, name]) => name);
  const rows = document.querySelectorAll("#series-table thead tr");
  const shown = [...rows[0].querySelectorAll(".prediction-column")].map((cell) => cell.dataset.name);
  if (shown.join("\n") === names.join("\n")) return;
  rows.forEach((row) => row.querySelectorAll(".prediction-column").forEach((cell) => cell.remove()));
  document.getElementById("series-table").classList.toggle("with-predictions", names.length > 0);
  pairs.forEach(([role, name]) => {
    const cell = document.createElement("th");
    cell.scope = "col";
    cell.className = "prediction-column";
    cell.dataset.name = name;
    // The page's own words, which may break inside: the file's in one piece.
    const quantity = Number(role[1]);
    const symbol = quantity === 4 ? "f" : quantity === 5 ? Text("symbolSharp") : Text("symbol" + quantity);
    cell.textContent = role[0] === "d" ? Text("columnDeviation") || name : Text("columnPredicted", symbol) || name;
    rows[0].appendChild(cell);
    const unit = document.createElement("td");
    unit.className = "prediction-column";
    unit.textContent = "cm";
    rows[1].appendChild(unit);
  });
  PlacePanel();
}

// The prediction of each row, if any: its quantity (0 g, 1 b, 2 G, 3 B) and value.
function Predictions(rows) {
  const pairs = columns.map((role, column) => [column, /^p\d$/.test(role) ? Number(role[1]) : -1])
    .filter(([, quantity]) => quantity >= 0);
  return rows.map((cells) => {
    const found = pairs.find(([column]) => cells[column] !== "" && cells[column] !== undefined);
    return found ? { quantity: found[1], value: Number(cells[found[0]]) } : null;
  });
}

// Safe in the markup's text and in its attributes, whichever quotes they use.
export function Escaped(text) {
  return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/'/g, "&#39;")
    .replace(/"/g, "&quot;");
}

// A number with the page's decimal mark.
export function Decimal(value, decimals) {
  const text = value.toFixed(decimals);
  return texts.lang === "en" ? text : text.replace(".", ",");
}

// Steps for the axes' ticks: 5 of them reach past the largest value.
export function Nice(value, steps) {
  for (const step of steps) if (step * 5 >= value) return step;
  return steps[steps.length - 1] * 2;
}

// The slope of the line through the origin that fits the points best, in
// hundredths rounded half up (whole numbers: exact); null without a point
// off the origin.
export function Hundredths(points) {
  let xy = 0, xx = 0;
  points.forEach((p) => { xy += p[0] * p[1]; xx += p[0] * p[0]; });
  return xx > 0 ? Math.floor((200 * xy + xx) / (2 * xx)) : null;
}

// That slope as the law it states, "B = 0,40 · b" (a class's points: the
// learners' own series have the program's law).
export function Law(points, over) {
  const hundredths = Hundredths(points);
  if (hundredths === null) return "";
  const symbol = (q) => Text("symbol" + q) || "gbGB"[q];
  return symbol(3) + " = " + Decimal(hundredths / 100, 2) + " \u00B7 " + symbol(over);
}

// One element of a diagram's SVG: its attributes escaped, and its text.
export function Svg(tag, attributes, text) {
  const listed = Object.entries(attributes).map(([name, value]) => " " + name + '="' + Escaped(value) + '"').join("");
  return "<" + tag + listed + (text === undefined ? "/>" : ">" + Escaped(text) + "</" + tag + ">");
}

// A diagram's frame: 5 ticks `xStep` and `yStep` apart with their values,
// the grid, the axes and their names; `x` and `y` place a value, and `line`
// and `law` draw the fitted line and state its law above the frame.
export function DiagramFrame(xStep, yStep, xName, yName) {
  const left = 44, top = 26, width = 296, height = 200;
  const x = (value) => left + value / (5 * xStep) * width;
  const y = (value) => top + height - value / (5 * yStep) * height;
  // A tick's value with as many decimals as its step has.
  const tick = (value, step) => Decimal(value, step === 0.25 ? 2 : step < 1 ? 1 : 0);
  const parts = [];
  for (let i = 0; i <= 5; ++i) {
    parts.push(Svg("line", { x1: x(i * xStep), y1: top + height, x2: x(i * xStep), y2: top + height + 4, stroke: "#000" }));
    parts.push(Svg("text", { x: x(i * xStep), y: top + height + 17, "font-size": 11, "text-anchor": "middle" },
                   tick(i * xStep, xStep)));
    parts.push(Svg("line", { x1: left - 4, y1: y(i * yStep), x2: left + width, y2: y(i * yStep), stroke: i ? "#ddd" : "#000" }));
    parts.push(Svg("text", { x: left - 6, y: y(i * yStep) + 4, "font-size": 11, "text-anchor": "end" },
                   tick(i * yStep, yStep)));
  }
  parts.push(Svg("line", { x1: left, y1: top, x2: left, y2: top + height, stroke: "#000" }));
  parts.push(Svg("text", { x: left + width, y: top + height + 34, "font-size": 12, "text-anchor": "end" }, xName));
  parts.push(Svg("text", { x: left - 30, y: 14, "font-size": 12 }, yName));
  const line = (x1, y1, x2, y2) => parts.push(Svg("line", { class: "fit", x1: x(x1), y1: y(y1), x2: x(x2), y2: y(y2),
                                                             stroke: "#0060c0", "stroke-width": 1.5 }));
  const law = (text) => parts.push(Svg("text", { class: "law", x: left + width, y: 14, "font-size": 12,
                                                  "text-anchor": "end", fill: "#0060c0" }, text));
  const point = (p) => parts.push(Svg("circle", { class: "point", cx: x(p[0]), cy: y(p[1]), r: 4, fill: "#c00000" }));
  return { parts, x, y, line, law, point, xEnd: 5 * xStep, yEnd: 5 * yStep };
}

const quotientSteps = [0.1, 0.2, 0.25, 0.5, 1, 2];

// B over the chosen quantity (0 g, 1 b, 2 G), with a line through the
// origin fitted to the points for b and G, where B grows in proportion, and
// the law it states; (3) B : G over b : g, with the line where they are
// equal; or (4) 1/b over 1/g, with the line of the lens law.
export function DrawDiagram() {
  const svg = document.getElementById("series-diagram");
  const axis = Number(document.querySelector("input[name=series-axis]:checked").value);
  if (axis === 4) {
    // The note on rows of another g or G belongs to B over b alone.
    document.getElementById("series-mixed").hidden = true;
    svg.innerHTML = LensDiagram();
    return;
  }
  const quotients = axis === 3;
  const names = [Text("symbol0") || "g", Text("symbol1") || "b", Text("symbol2") || "G"];
  const rows = SeriesRows(seriesText);
  // A hidden value ("?") gives no point: the point would give it away.
  const number = (cell) => Number(String(cell).replace(",", "."));
  const cell = (cells, role) => cells[Column(role)];
  const over = ["g", "b", "G"][axis];
  const points = rows.map((cells) => quotients ? [number(cell(cells, "bg")), number(cell(cells, "BG"))]
                                               : [Number(cell(cells, over)), Number(cell(cells, "B"))])
    .filter((p) => isFinite(p[0]) && isFinite(p[1]) && !(quotients && (p[0] === 0 && p[1] === 0)));
  // A prediction of the axis's quantity or of B: its point beside the measured one.
  const predictions = Predictions(rows);
  const predicted = [];
  if (!quotients) rows.forEach((cells, index) => {
    const p = predictions[index];
    if (!p || (p.quantity !== axis && p.quantity !== 3)) return;
    const point = [p.quantity === axis ? p.value : Number(cell(cells, over)), p.quantity === 3 ? p.value : Number(cell(cells, "B"))];
    if (isFinite(point[0]) && isFinite(point[1]) && isFinite(Number(cell(cells, over))) && isFinite(Number(cell(cells, "B"))))
      predicted.push(point);
  });
  // 60 for a camera's b up to 258: its axis to 300, not 500.
  const steps = quotients ? quotientSteps : [10, 20, 25, 50, 60, 100, 200, 250, 500, 1000, 2000];
  const least = quotients ? 0.1 : 10;
  // A quantity no row shows (none recorded yet, or hidden) still gets its
  // axis, as far as the lesson reaches: a worksheet's diagram to fill in.
  const unshown = (role) => !quotients && !rows.some((cells) => isFinite(Number(cell(cells, role))));
  const reach = (role) => unshown(role) && lessonHighest[role] || least;
  // The axis's own values span it even where B is hidden and no point shows.
  const shownX = quotients ? [] : rows.map((cells) => Number(cell(cells, over))).filter((v) => isFinite(v));
  const xStep = Nice(Math.max(reach(over), ...shownX, ...points.map((p) => p[0]), ...predicted.map((p) => p[0])),
                     steps);
  const yStep = Nice(Math.max(reach("B"), ...points.map((p) => p[1]), ...predicted.map((p) => p[1])), steps);
  const count = points.length === 1 ? Text("onePoint") : Text("points", points.length);
  const lawHidden = lawState === 1;
  // Over b and G the program's law: its two lines, or none for rows of another g or G.
  const stated = axis === 1 || axis === 2 ? imageLaws[axis - 1] : { law: "", quotient: "", mixed: false };
  const mixed = !quotients && points.length > 1 && stated.mixed;
  const law = !lawHidden ? stated.law : "";
  const xName = quotients ? Text("columnDistances") || "b : g" : names[axis] + " in cm";
  const yName = quotients ? Text("columnSizes") || "B : G" : Text("imageAxis") || "B in cm";
  const title = quotients ? Text("diagramQuotientsTitle", count)
              : Text("diagramTitle", names[axis], count) + (mixed ? ", " + Text("diagramNoLine")
                                                                  : law ? ", " + law + "; " + stated.quotient : "");
  const frame = DiagramFrame(xStep, yStep, xName, yName);
  frame.parts.unshift(Svg("title", { id: "series-diagram-title" }, title));
  document.getElementById("series-mixed").hidden = !mixed;
  if (mixed) document.getElementById("series-mixed-text").textContent =
    Text("diagramMixed", names[0], names[axis === 1 ? 2 : 1]);
  // While the lesson keeps the law for the class to state, the line alone.
  const fitted = !quotients && axis !== 0 && !mixed && points.some((p) => p[0] > 0);
  if (quotients && points.length) {
    // Equal quotients: the points lie on this line, off it only by rounding.
    const end = Math.min(frame.xEnd, frame.yEnd);
    frame.line(0, 0, end, end);
    if (!lawHidden) frame.law(yName + " = " + xName);
  } else if (mixed) {
    frame.law(Text("diagramNoLine"));
  } else if (fitted) {
    let xy = 0, xx = 0;
    points.forEach((p) => { xy += p[0] * p[1]; xx += p[0] * p[0]; });
    const slope = xy / xx, end = Math.min(frame.xEnd, frame.yEnd / Math.max(slope, 1e-9));
    frame.line(0, 0, end, slope * end);
    if (law) {
      // What the slope stands for on its own line, under the frame: no factor.
      frame.law(law);
      frame.parts.push(Svg("text", { class: "law", x: 4, y: 260, "font-size": 12, fill: "#0060c0" }, stated.quotient));
    }
  }
  predicted.forEach((p) => {
    frame.parts.push(Svg("rect", { class: "predicted", x: frame.x(p[0]) - 4, y: frame.y(p[1]) - 4, width: 8, height: 8,
                                   fill: "none", stroke: "#008000", "stroke-width": 1.5 }));
  });
  points.forEach(frame.point);
  svg.innerHTML = frame.parts.join("");
}

// 1/b over 1/g in 1/m, the rows with a lens: the program's fitted line of
// slope -1, 1/b = 1/f - 1/g, and its law (while f is hidden, neither).
function LensDiagram() {
  const number = (cell) => Number(String(cell).replace(",", "."));
  const rows = SeriesRows(seriesText);
  const points = rows.map((cells) => [number(cells[Column("ig")]), number(cells[Column("ib")])])
    .filter((p) => isFinite(p[0]) && isFinite(p[1]) && p[0] > 0);
  const xStep = Nice(Math.max(0.1, ...points.map((p) => p[0])), quotientSteps);
  const yStep = Nice(Math.max(0.1, ...points.map((p) => p[1])), quotientSteps);
  const frame = DiagramFrame(xStep, yStep, Text("inverseAxis") || "1/g in 1/m", Text("inverseImageAxis") || "1/b in 1/m");
  const count = points.length === 1 ? Text("onePoint") : Text("points", points.length);
  const lawHidden = lawState === 1;
  const law = lawHidden ? "" : lensLaw;
  frame.parts.unshift(Svg("title", { id: "series-diagram-title" }, Text("diagramLensTitle", count) + (law ? ", " + law : "")));
  if (points.length && lensFocalLength > 0) {
    // From (0, 1/f) to (1/f, 0), within the frame.
    const intercept = 100 / lensFocalLength;
    const top = Math.min(intercept, frame.yEnd), right = Math.min(intercept, frame.xEnd);
    frame.line(intercept - top, top, right, intercept - right);
  }
  if (points.length && law) {
    // The equation above the frame, f with its spread under it, left of the axis's name.
    const comma = law.indexOf(", ");
    frame.law(comma < 0 ? law : law.slice(0, comma));
    if (comma >= 0)
      frame.parts.push(Svg("text", { class: "law", x: 4, y: 260, "font-size": 12, fill: "#0060c0" }, law.slice(comma + 2)));
  }
  points.forEach(frame.point);
  return frame.parts.join("");
}

// No cell holds the separator (English numbers have decimal points).
export function TabText() {
  return seriesText.replace(/^\uFEFF/, "").split(Separator(seriesText)).join("\t");
}

export function CopySeries() {
  const text = TabText();
  const said = (ok) => { document.getElementById("series-status").textContent = Text(ok ? "copied" : "notCopied"); };
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).then(() => said(true), () => said(false));
  } else {
    const area = document.createElement("textarea");
    area.value = text;
    document.body.appendChild(area);
    area.select();
    let ok = false;
    try { ok = document.execCommand("copy"); } catch (error) {}
    area.remove();
    said(ok);
  }
}

// "messreihe-2026-12-13-0945.csv" (or another stem and extension), with the
// name of who measured as a file name may hold it on every system, by the
// program's own rule: letters and digits, the rest one hyphen
// ("messreihe-2026-12-13-0945-Ada.csv").
export function DownloadName(now, stem = "messreihe", extension = ".csv") {
  const two = (n) => String(n).padStart(2, "0");
  let name = stem + "-" + now.getFullYear() + "-" + two(now.getMonth() + 1) + "-" + two(now.getDate()) + "-" +
             two(now.getHours()) + two(now.getMinutes());
  window.spektrolinNameWaiting = LearnerName().normalize("NFC");
  window.spektrolinFileNamePart = "";
  Module._WebFileNamePart();
  const safe = window.spektrolinFileNamePart;
  if (safe) name += "-" + safe;
  return name + extension;
}

// A file for the browser to save: `blob` under `name`.
export function Download(blob, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// A CSV text as German spreadsheets open it: the byte-order mark makes them
// read UTF-8 (the text loses it on its way from the program: the decoder
// drops a leading one).
export function CsvBlob(text) {
  return new Blob(["\uFEFF" + text.replace(/^\uFEFF/, "")], { type: "text/csv;charset=utf-8" });
}

function DownloadSeries() {
  Download(CsvBlob(seriesText), DownloadName(new Date()));
}

export function WatchSeries() {
  WatchLearnerName();
  const on = (id, action) => document.getElementById(id).addEventListener("click", action);
  ShowBlankRows(0);  // a worksheet printed before any row is recorded
  on("series-toggle", () => OpenSeries(true));
  on("series-close", () => OpenSeries(false));
  on("series-record", () => SendKey("m"));
  on("series-remove", () => { Module._WebSeriesRequest(1); Wake(); });
  // A request that loses the rows asks first: its button gives way to the
  // question, "yes" sends the request, either answer ends the question.
  const askFirst = ({ button, question, yes, no }, request, afterwards) => {
    const show = (asking) => {
      document.getElementById(question).hidden = !asking;
      document.getElementById(button).hidden = asking;
    };
    on(button, () => { show(true); document.getElementById(no).focus(); });
    on(yes, () => { show(false); Module._WebSeriesRequest(request); Wake(); afterwards(); });
    on(no, () => { show(false); document.getElementById(button).focus(); });
  };
  askFirst({ button: "series-clear", question: "series-confirm", yes: "series-clear-yes", no: "series-clear-no" }, 2,
           () => document.getElementById("series-clear").focus());
  // No panel after a new lesson: the class starts with the picture alone.
  askFirst({ button: "new-lesson", question: "new-lesson-confirm", yes: "new-lesson-yes", no: "new-lesson-no" }, 3,
           () => { ForgetLearnerName(); OpenSeries(false); });
  // The folded row folds again once an action in it is done (or answered).
  const more = document.getElementById("series-more");
  ["series-download", "series-copy", "series-print", "series-save-picture", "series-clear-yes", "series-clear-no",
   "new-lesson-yes", "new-lesson-no"].forEach((id) => on(id, () => {
    const focused = more.contains(document.activeElement);
    more.open = false;
    if (focused && !document.getElementById("series").hidden) more.querySelector("summary").focus();
  }));
  on("series-download", DownloadSeries);
  on("series-copy", CopySeries);
  on("series-law", () => SendKey("z"));
  // Rows of another g or G: the diagram that fits them all.
  on("series-mixed-switch", () => {
    document.querySelector("input[name=series-axis][value='3']").checked = true;
    DrawDiagram();
  });
  window.addEventListener("resize", PlacePanel);
  document.querySelectorAll("input[name=series-axis]").forEach((input) => {
    input.addEventListener("change", DrawDiagram);
  });
  // Keys typed into the panel's controls stay there (Space on a button).
  document.getElementById("series").addEventListener("keydown", (event) => {
    if (event.target.tagName === "BUTTON" || event.target.tagName === "INPUT") {
      if (event.key === " " || event.key === "Enter" || event.key.startsWith("Arrow")) event.stopPropagation();
    }
  });
}
