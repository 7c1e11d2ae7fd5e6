// The series panel. The program keeps the rows and sends their text (the CSV
// file's); the page shows it as a table and a diagram, copies and downloads
// it, and sends the program its controls as keys.
import { OpenSeries, PlacePanel } from "./panels.js";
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

// `spoken` is said; `note` is the panel's note (a problem, a refused
// record), "" for none.
export function ShowSeries(text, spoken, note) {
  seriesText = text;
  const rows = SeriesRows(text);
  // The aperture lesson's columns, while some row has them ("D in cm" in
  // either language); then a pair for each quantity predicted.
  const header = text.replace(/^\uFEFF/, "").split("\r\n")[0].split(Separator(text));
  const withAperture = /^D /.test(header[7] || "");
  const table = document.getElementById("series-table");
  if (table.classList.contains("with-aperture") !== withAperture) {
    table.classList.toggle("with-aperture", withAperture);
    PlacePanel();  // the panel's width follows the table's
  }
  const first = withAperture ? 15 : 7;
  ShowPredictionColumns(header.slice(first));
  const body = document.querySelector("#series-table tbody");
  const headers = [...document.querySelectorAll("#series-table thead tr:first-child th")];
  body.replaceChildren();
  rows.forEach((cells) => {
    const row = document.createElement("tr");
    cells.forEach((cell, index) => {
      const element = document.createElement(index === 0 ? "th" : "td");
      if (index === 0) element.scope = "row";
      // Past the aperture's place, the prediction's columns (after all 15).
      const column = index < first ? index : 15 + index - first;
      if (headers[column]) element.className = headers[column].className;
      element.textContent = cell;
      row.appendChild(element);
    });
    body.appendChild(row);
  });
  document.getElementById("series-note").textContent = note;
  if (spoken) document.getElementById("series-status").textContent = spoken;
  DrawDiagram();
}

// The headers of the prediction's columns ("B vorhergesagt", "Abweichung"),
// each in cm, as the text has them.
function ShowPredictionColumns(names) {
  const rows = document.querySelectorAll("#series-table thead tr");
  const shown = [...rows[0].querySelectorAll(".prediction-column")].map((cell) => cell.textContent);
  if (shown.join("\n") === names.join("\n")) return;
  rows.forEach((row) => row.querySelectorAll(".prediction-column").forEach((cell) => cell.remove()));
  document.getElementById("series-table").classList.toggle("with-predictions", names.length > 0);
  names.forEach((name, index) => {
    const cell = document.createElement("th");
    cell.scope = "col";
    cell.className = "prediction-column";
    // The page's own words, which may break inside: the file's in one piece.
    const quantity = [0, 1, 2, 3].find((q) => name.startsWith((Text("symbol" + q) || "gbGB"[q]) + " "));
    cell.textContent = index % 2 ? Text("columnDeviation") || name
                                 : Text("columnPredicted", Text("symbol" + quantity)) || name;
    rows[0].appendChild(cell);
    const unit = document.createElement("td");
    unit.className = "prediction-column";
    unit.textContent = "cm";
    rows[1].appendChild(unit);
  });
  PlacePanel();
}

// The predictions of each row, by quantity (0 g, 1 b, 2 G, 3 B): the
// header's pairs name their quantity by its symbol.
function Predictions(text) {
  const header = text.replace(/^\uFEFF/, "").split("\r\n")[0].split(Separator(text));
  const first = /^D /.test(header[7] || "") ? 15 : 7;
  const symbols = [0, 1, 2, 3].map((q) => Text("symbol" + q) || "gbGB"[q]);
  const pairs = [];
  for (let column = first; column + 1 < header.length; column += 2)
    pairs.push([column, symbols.findIndex((symbol) => header[column].startsWith(symbol + " "))]);
  return SeriesRows(text).map((cells) => {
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

// That slope as the law it states.
// While the lesson hides a value, the slope would give it away: "?".
export function Law(points, over, slopeHidden) {
  const hundredths = Hundredths(points);
  if (hundredths === null) return "";
  const slope = slopeHidden ? "?" : Decimal(hundredths / 100, 2);
  const symbol = (q) => Text("symbol" + q) || "gbGB"[q];
  // Over b the slope is G : g, over G it is b : g.
  const quotient = symbol(over === 1 ? 2 : 1) + " : " + symbol(0);
  return symbol(3) + " = " + slope + " \u00B7 " + symbol(over) + " (" + quotient + ")";
}

// B over the chosen quantity (0 g, 1 b, 2 G), with a line through the
// origin fitted to the points for b and G, where B grows in proportion, and
// the law it states; or (3) B : G over b : g, with the line where they are
// equal.
export function DrawDiagram() {
  const svg = document.getElementById("series-diagram");
  const axis = Number(document.querySelector("input[name=series-axis]:checked").value);
  const quotients = axis === 3;
  const names = [Text("symbol0") || "g", Text("symbol1") || "b", Text("symbol2") || "G"];
  const rows = SeriesRows(seriesText);
  // A hidden value ("?") gives no point: the point would give it away.
  const number = (cell) => Number(String(cell).replace(",", "."));
  const points = rows.map((cells) => quotients ? [number(cells[6]), number(cells[5])] : [Number(cells[1 + axis]), Number(cells[4])])
    .filter((p) => isFinite(p[0]) && isFinite(p[1]) && !(quotients && (p[0] === 0 && p[1] === 0)));
  // A prediction of the axis's quantity or of B: its point beside the measured one.
  const predictions = Predictions(seriesText);
  const predicted = [];
  if (!quotients) rows.forEach((cells, index) => {
    const p = predictions[index];
    if (!p || (p.quantity !== axis && p.quantity !== 3)) return;
    const point = [p.quantity === axis ? p.value : Number(cells[1 + axis]), p.quantity === 3 ? p.value : Number(cells[4])];
    if (isFinite(point[0]) && isFinite(point[1]) && isFinite(Number(cells[1 + axis])) && isFinite(Number(cells[4])))
      predicted.push(point);
  });
  const steps = quotients ? [0.1, 0.2, 0.25, 0.5, 1, 2] : [10, 20, 25, 50, 100, 200, 250, 500, 1000, 2000];
  const least = quotients ? 0.1 : 10;
  const xStep = Nice(Math.max(least, ...points.map((p) => p[0]), ...predicted.map((p) => p[0])), steps);
  const yStep = Nice(Math.max(least, ...points.map((p) => p[1]), ...predicted.map((p) => p[1])), steps);
  // A tick's value with as many decimals as its step has.
  const tick = (value, step) => Decimal(value, step === 0.25 ? 2 : step < 1 ? 1 : 0);
  // B's name and the law above the frame, where no point lies.
  const left = 44, top = 26, width = 296, height = 200;
  const x = (value) => left + value / (5 * xStep) * width;
  const y = (value) => top + height - value / (5 * yStep) * height;
  const count = points.length === 1 ? Text("onePoint") : Text("points", points.length);
  const slopeHidden = rows.some((cells) => cells.slice(1, 5).includes("?"));
  const lawHidden = lawState === 1;
  const law = !quotients && axis !== 0 && !lawHidden ? Law(points, axis, slopeHidden) : "";
  const xName = quotients ? Text("columnDistances") || "b : g" : names[axis] + " in cm";
  const yName = quotients ? Text("columnSizes") || "B : G" : Text("imageAxis") || "B in cm";
  const title = quotients ? Text("diagramQuotientsTitle", count) : Text("diagramTitle", names[axis], count) + (law ? ", " + law : "");
  const parts = ['<title id="series-diagram-title">' + Escaped(title) + "</title>"];
  for (let i = 0; i <= 5; ++i) {
    parts.push('<line x1="' + x(i * xStep) + '" y1="' + (top + height) + '" x2="' + x(i * xStep) + '" y2="' +
               (top + height + 4) + '" stroke="#000"/>');
    parts.push('<text x="' + x(i * xStep) + '" y="' + (top + height + 17) + '" font-size="11" text-anchor="middle">' +
               tick(i * xStep, xStep) + "</text>");
    parts.push('<line x1="' + (left - 4) + '" y1="' + y(i * yStep) + '" x2="' + (left + width) + '" y2="' +
               y(i * yStep) + '" stroke="' + (i ? "#ddd" : "#000") + '"/>');
    parts.push('<text x="' + (left - 6) + '" y="' + (y(i * yStep) + 4) + '" font-size="11" text-anchor="end">' +
               tick(i * yStep, yStep) + "</text>");
  }
  parts.push('<line x1="' + left + '" y1="' + top + '" x2="' + left + '" y2="' + (top + height) + '" stroke="#000"/>');
  parts.push('<text x="' + (left + width) + '" y="' + (top + height + 34) + '" font-size="12" text-anchor="end">' +
             Escaped(xName) + "</text>");
  parts.push('<text x="' + (left - 30) + '" y="14" font-size="12">' + Escaped(yName) + "</text>");
  // While the lesson keeps the law for the class to state, the line alone.
  const fitted = !quotients && axis !== 0 && points.some((p) => p[0] > 0);
  if (quotients && points.length) {
    // Equal quotients: the points lie on this line, off it only by rounding.
    const end = Math.min(5 * xStep, 5 * yStep);
    parts.push('<line class="fit" x1="' + x(0) + '" y1="' + y(0) + '" x2="' + x(end) + '" y2="' + y(end) +
               '" stroke="#0060c0" stroke-width="1.5"/>');
    if (!lawHidden)
      parts.push('<text class="law" x="' + (left + width) + '" y="14" font-size="12" text-anchor="end" fill="#0060c0">' +
                 Escaped(yName + " = " + xName) + "</text>");
  } else if (fitted) {
    let xy = 0, xx = 0;
    points.forEach((p) => { xy += p[0] * p[1]; xx += p[0] * p[0]; });
    const slope = xy / xx, end = Math.min(5 * xStep, 5 * yStep / Math.max(slope, 1e-9));
    parts.push('<line class="fit" x1="' + x(0) + '" y1="' + y(0) + '" x2="' + x(end) + '" y2="' + y(slope * end) +
               '" stroke="#0060c0" stroke-width="1.5"/>');
    if (law)
      parts.push('<text class="law" x="' + (left + width) + '" y="14" font-size="12" text-anchor="end" fill="#0060c0">' +
                 Escaped(law) + "</text>");
  }
  predicted.forEach((p) => {
    parts.push('<rect class="predicted" x="' + (x(p[0]) - 4) + '" y="' + (y(p[1]) - 4) +
               '" width="8" height="8" fill="none" stroke="#008000" stroke-width="1.5"/>');
  });
  points.forEach((p) => {
    parts.push('<circle class="point" cx="' + x(p[0]) + '" cy="' + y(p[1]) + '" r="4" fill="#c00000"/>');
  });
  svg.innerHTML = parts.join("");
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

// "messreihe-2026-12-13-0945.csv" (or another stem and extension); in a
// learning platform with the learner's name too, as a file name may hold it.
export function DownloadName(now, stem = "messreihe", extension = ".csv") {
  const two = (n) => String(n).padStart(2, "0");
  let name = stem + "-" + now.getFullYear() + "-" + two(now.getMonth() + 1) + "-" + two(now.getDate()) + "-" +
             two(now.getHours()) + two(now.getMinutes());
  const learner = window.spektrolinStore ? window.spektrolinStore.learner : "";
  const safe = (learner || "").normalize("NFC").replace(/[^\p{L}\p{N}]+/gu, "-").replace(/^-+|-+$/g, "").slice(0, 60);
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
  const on = (id, action) => document.getElementById(id).addEventListener("click", action);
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
           () => OpenSeries(false));
  on("series-download", DownloadSeries);
  on("series-copy", CopySeries);
  on("series-law", () => SendKey("z"));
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
