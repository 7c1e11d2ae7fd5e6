// The series panel. The program keeps the rows and sends their text (the CSV
// file's); the page shows it as a table and a diagram, copies and downloads
// it, and sends the program its controls as keys.
import { OpenSeries, PlacePanel } from "./panels.js";
import { SendKey, Wake } from "./program.js";
import { Text } from "./texts.js";

export let seriesText = "";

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
  // The aperture lesson's columns, while some row has them.
  const header = text.replace(/^\uFEFF/, "").split("\r\n")[0].split(Separator(text));
  const table = document.getElementById("series-table");
  if (table.classList.contains("with-aperture") !== header.length > 7) {
    table.classList.toggle("with-aperture", header.length > 7);
    PlacePanel();  // the panel's width follows the table's
  }
  const body = document.querySelector("#series-table tbody");
  const headers = [...document.querySelectorAll("#series-table thead tr:first-child th")];
  body.replaceChildren();
  rows.forEach((cells) => {
    const row = document.createElement("tr");
    cells.forEach((cell, index) => {
      const element = document.createElement(index === 0 ? "th" : "td");
      if (index === 0) element.scope = "row";
      if (headers[index]) element.className = headers[index].className;
      element.textContent = cell;
      row.appendChild(element);
    });
    body.appendChild(row);
  });
  document.getElementById("series-note").textContent = note;
  if (spoken) document.getElementById("series-status").textContent = spoken;
  DrawDiagram();
}

function Escaped(text) {
  return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/'/g, "&#39;");
}

// B over the chosen quantity (0 g, 1 b, 2 G), with a line through the
// origin fitted to the points for b and G, where B grows in proportion.
export function DrawDiagram() {
  const svg = document.getElementById("series-diagram");
  const axis = Number(document.querySelector("input[name=series-axis]:checked").value);
  const names = [Text("symbol0") || "g", Text("symbol1") || "b", Text("symbol2") || "G"];
  // A hidden value ("?") gives no point: the point would give it away.
  const points = SeriesRows(seriesText).map((cells) => [Number(cells[1 + axis]), Number(cells[4])])
    .filter((p) => isFinite(p[0]) && isFinite(p[1]));
  const nice = (value) => {
    const steps = [10, 20, 25, 50, 100, 200, 250, 500, 1000, 2000];
    for (const step of steps) if (step * 5 >= value) return step;
    return 5000;
  };
  const xStep = nice(Math.max(10, ...points.map((p) => p[0])));
  const yStep = nice(Math.max(10, ...points.map((p) => p[1])));
  const left = 44, top = 10, width = 296, height = 200;
  const x = (value) => left + value / (5 * xStep) * width;
  const y = (value) => top + height - value / (5 * yStep) * height;
  const count = points.length === 1 ? Text("onePoint") : Text("points", points.length);
  const parts = ['<title id="series-diagram-title">' + Escaped(Text("diagramTitle", names[axis], count)) + "</title>"];
  for (let i = 0; i <= 5; ++i) {
    parts.push('<line x1="' + x(i * xStep) + '" y1="' + (top + height) + '" x2="' + x(i * xStep) + '" y2="' +
               (top + height + 4) + '" stroke="#000"/>');
    parts.push('<text x="' + x(i * xStep) + '" y="' + (top + height + 17) + '" font-size="11" text-anchor="middle">' +
               i * xStep + "</text>");
    parts.push('<line x1="' + (left - 4) + '" y1="' + y(i * yStep) + '" x2="' + (left + width) + '" y2="' +
               y(i * yStep) + '" stroke="' + (i ? "#ddd" : "#000") + '"/>');
    parts.push('<text x="' + (left - 6) + '" y="' + (y(i * yStep) + 4) + '" font-size="11" text-anchor="end">' +
               i * yStep + "</text>");
  }
  parts.push('<line x1="' + left + '" y1="' + top + '" x2="' + left + '" y2="' + (top + height) + '" stroke="#000"/>');
  parts.push('<text x="' + (left + width) + '" y="' + (top + height + 34) + '" font-size="12" text-anchor="end">' +
             Escaped(names[axis]) + " in cm</text>");
  parts.push('<text x="' + (left + 6) + '" y="' + (top + 12) + '" font-size="12">' +
             Escaped(Text("imageAxis") || "B in cm") + "</text>");
  if (axis !== 0 && points.length) {
    let xy = 0, xx = 0;
    points.forEach((p) => { xy += p[0] * p[1]; xx += p[0] * p[0]; });
    if (xx > 0) {
      const slope = xy / xx, end = Math.min(5 * xStep, 5 * yStep / Math.max(slope, 1e-9));
      parts.push('<line class="fit" x1="' + x(0) + '" y1="' + y(0) + '" x2="' + x(end) + '" y2="' + y(slope * end) +
                 '" stroke="#0060c0" stroke-width="1.5"/>');
    }
  }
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

function DownloadSeries() {
  const link = document.createElement("a");
  // The byte-order mark makes German spreadsheets read UTF-8; the text lost
  // it on its way from the program (the decoder drops a leading one).
  const text = seriesText.replace(/^\uFEFF/, "");
  link.href = URL.createObjectURL(new Blob(["\uFEFF" + text], { type: "text/csv;charset=utf-8" }));
  link.download = "messreihe.csv";
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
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
