// The teacher's view (#lehrkraft): the lesson's settings chosen in a form,
// and the page's own address with them as a link, a QR code of it to scan
// off the projector, and a button that copies it. The program tells the
// ranges it accepts as it starts.
import { steps } from "./aperture.js";
import { canvas } from "./picture.js";
import { lessonHighest } from "./series.js";
import { texts, Text } from "./texts.js";
import { FitClassView, WatchClassResults } from "./class_results.js";
import { ShowPackageSettings, WatchPackage } from "./package.js";

// The UMD build, whose UTF-8 conversion the link's bytes use.
const qrcode = require("qrcode-generator");

export function TeacherShown() {
  return !document.getElementById("teacher").hidden;
}

// The most the image may be from start values: half the camera's height.
let largestImage = Infinity;
// The longest task the program takes, in bytes of UTF-8.
let taskBytes = 400;
// With a lens: the tree's start size and the hole, as the program sets them.
const withLens = { G: 0, D: 0 };

export function SetLessonRange(name, lowest, highest, standard) {
  if (["g", "b", "G", "B"].includes(name)) lessonHighest[name] = highest;
  if (name === "aufgabe") {
    taskBytes = highest;
    return;
  }
  if (name === "B") {
    largestImage = highest;
    return;
  }
  if (name === "Glinse" || name === "blendelinse") {
    withLens[name === "Glinse" ? "G" : "D"] = standard;
    return;
  }
  const input = document.getElementById("teacher-" + name);
  if (!input) return;
  input.dataset.lowest = lowest;
  input.dataset.highest = highest;
  input.dataset.standard = standard;
  input.placeholder = standard;
  UpdateRanges();
  if (TeacherShown()) UpdateTeacher();
}

function UpdateRanges() {
  ["g", "b", "G", "toleranz"].forEach((name) => {
    const input = document.getElementById("teacher-" + name);
    if (input.dataset.lowest !== undefined)
      document.getElementById("teacher-range-" + name).textContent =
        Text(name === "toleranz" ? "teacherPercentRange" : "teacherRange", input.dataset.lowest, input.dataset.highest);
  });
}

// The teacher's choice of an aperture: the program's steps, by the settings' values.
export function FillTeacherAperture() {
  const fill = (id, values, label) => {
    const select = document.getElementById(id), chosen = select.value;
    select.replaceChildren();
    values.forEach((value) => select.add(new Option(label(value), String(value))));
    if (values.map(String).indexOf(chosen) >= 0) select.value = chosen;
  };
  fill("teacher-blende", steps.diameters, (D) => D === 0 ? Text("apertureIdeal") : D + " cm");
  fill("teacher-linse", ["aus"].concat(steps.lenses), (f) => f === "aus" ? Text("apertureLensOff") : "f = " + f + " cm");
}

// The link of the form's settings; a value it cannot take is named in the
// problems and left out of the link.
export function TeacherLink() {
  const parts = [], problems = [];
  const start = {};
  ["g", "b", "G"].forEach((name, index) => {
    const input = document.getElementById("teacher-" + name);
    const text = input.value.trim();
    if (text === "") return;
    const lowest = Number(input.dataset.lowest), highest = Number(input.dataset.highest);
    if (!/^[0-9]{1,4}$/.test(text) || Number(text) < lowest || Number(text) > highest) {
      // Named as the form names it (u, v, h in English).
      problems.push(Text("teacherBadValue", Text("symbol" + index) || name, lowest, highest));
      return;
    }
    parts.push(name + "=" + Number(text));
    start[name] = Number(text);
  });
  // Together they must stay within the buttons' reach, as the program demands.
  const startValue = (name) => start[name] || Number(document.getElementById("teacher-" + name).placeholder);
  const image = Math.round(startValue("b") * startValue("G") / startValue("g"));
  if (image > largestImage) {
    problems.push(Text("teacherOutOfReach", startValue("g"), startValue("b"), startValue("G"), image, largestImage));
    for (let i = parts.length - 1; i >= 0; --i) if (/^(g|b|G)=/.test(parts[i])) parts.splice(i, 1);
  }
  // f and the sharp place are hidden only with a lens.
  const lensChosen = !["", "aus"].includes(document.getElementById("teacher-linse").value);
  const hidden = [];
  document.querySelectorAll("#teacher-hidden input[value]:checked").forEach((box) => {
    if (lensChosen || !["f", "bscharf"].includes(box.value)) hidden.push(box.value);
  });
  if (hidden.length) parts.push("verdeckt=" + hidden.join(","));
  if (hidden.length && document.getElementById("teacher-aufdecken").checked) parts.push("aufdecken=nein");
  if (document.getElementById("teacher-gesetz").checked) parts.push("gesetz=verdeckt");
  // The prediction's tolerance, where a value is hidden to predict.
  const tolerance = document.getElementById("teacher-toleranz");
  const lowest = Number(tolerance.dataset.lowest), highest = Number(tolerance.dataset.highest);
  const percent = tolerance.value.trim();
  if (percent !== "" && (!/^[0-9]{1,2}$/.test(percent) || Number(percent) < lowest || Number(percent) > highest))
    problems.push(Text("teacherBadTolerance", lowest, highest));
  else if (percent !== "" && hidden.length) parts.push("toleranz=" + Number(percent));
  // The aperture, where it is not the ideal pinhole's (the settings' own names).
  const value = (id) => document.getElementById(id).value;
  if (value("teacher-blende") && value("teacher-blende") !== "0") parts.push("blende=" + value("teacher-blende"));
  if (value("teacher-form") !== "kreis") parts.push("form=" + value("teacher-form"));
  if (value("teacher-loecher") !== "1") parts.push("loecher=" + value("teacher-loecher"));
  const lens = value("teacher-linse") && value("teacher-linse") !== "aus";
  if (lens) parts.push("linse=" + value("teacher-linse"));
  if (value("teacher-abdeckung") !== "keine") parts.push("abdeckung=" + value("teacher-abdeckung"));
  if (lens && document.getElementById("teacher-konstruktion").checked) parts.push("konstruktion=1");
  if (lens && document.getElementById("teacher-scharf").checked) parts.push("scharf=zeigen");
  // The worksheet's task, in one line, as long as the program takes it.
  const task = document.getElementById("teacher-aufgabe").value.replace(/[\s\u0000-\u001f\u007f-\u009f]+/g, " ").trim();
  if (new TextEncoder().encode(task).length > taskBytes) problems.push(Text("teacherBadTask", taskBytes));
  else if (task) parts.push("aufgabe=" + encodeURIComponent(task));
  // Hidden start values, and the lens while f is hidden, go into one value
  // out of sight (werte=, the hex digits of their settings): the address bar
  // and the QR code do not show them at a glance. Anyone who decodes it can.
  const outOfSight = (part) => {
    const name = part.slice(0, part.indexOf("="));
    return ["g", "b", "G"].includes(name) ? hidden.includes(name) : name === "linse" && hidden.includes("f");
  };
  const kept = parts.filter(outOfSight);
  if (kept.length) {
    kept.forEach((part) => {
      const name = part.slice(0, part.indexOf("="));
      const symbol = name === "linse" ? "f" : Text("symbol" + ["g", "b", "G"].indexOf(name)) || name;
      problems.push(Text("teacherHiddenInLink", symbol));
    });
    const hex = [...new TextEncoder().encode(kept.join("&"))].map((byte) => byte.toString(16).padStart(2, "0")).join("");
    parts.splice(0, parts.length, ...parts.filter((part) => !outOfSight(part)), "werte=" + hex);
  }
  // The view's language is the lesson's, whatever language a tablet is set to.
  parts.push("sprache=" + (texts.lang === "en" ? "en" : "de"));
  const base = window.location.href.split(/[?#]/)[0];
  return { link: base + "?" + parts.join("&"), query: "?" + parts.join("&"), problems };
}

// Whole device pixels per module, at least four, and a quiet zone of four
// modules: a code that a class can scan off a projected picture.
function DrawLinkCode(link) {
  const code = qrcode(0, "M");
  code.addData(link, "Byte");
  code.make();
  const count = code.getModuleCount(), side = count + 8;
  const ratio = window.devicePixelRatio || 1;
  // Beside the settings' column (at its widest, with a gap and the margins)
  // where that leaves room, else across the page; under it the link and its
  // buttons (and, on a page opened as a file, the note on that).
  const beside = window.innerWidth - parseFloat(getComputedStyle(document.getElementById("teacher-settings")).maxWidth) - 72;
  const under = (window.location.protocol === "file:" ? 320 : 220) + document.getElementById("teacher-bar").offsetHeight;
  const room = Math.min(beside >= 300 ? beside : window.innerWidth - 40, window.innerHeight - under, 720) * ratio;
  const module = Math.max(4, Math.floor(room / side));
  const qr = document.getElementById("teacher-qr");
  qr.width = qr.height = side * module;
  qr.style.width = qr.style.height = (side * module / ratio) + "px";
  const paint = qr.getContext("2d", { alpha: false });
  paint.fillStyle = "#ffffff";
  paint.fillRect(0, 0, qr.width, qr.height);
  paint.fillStyle = "#000000";
  for (let row = 0; row < count; ++row)
    for (let column = 0; column < count; ++column)
      if (code.isDark(row, column)) paint.fillRect((column + 4) * module, (row + 4) * module, module, module);
  qr.setAttribute("aria-label", Text("teacherCode", link));
}

// Which value the class predicts, as the program chooses it for these settings.
function ShowPredicted() {
  const hidden = [...document.querySelectorAll("#teacher-hidden input[value]:checked")].map((box) => box.value);
  const lens = document.getElementById("teacher-linse").value;
  const withLens = lens && lens !== "aus";
  let predicted = "";
  window.spektrolinPredictedMade = (symbol) => { predicted = symbol; };
  // (Before the program runs, nothing is said yet.)
  if (window.Module && Module.calledRun) Module._WebPredictedFor(["g", "b", "G", "B", "f", "bscharf"].reduce((mask, name, bit) =>
    mask | (hidden.includes(name) ? 1 << bit : 0), 0), withLens ? Number(lens) : 0);
  document.getElementById("teacher-predicted").textContent =
    predicted ? Text("teacherPredicted", predicted) : Text("teacherNoPrediction");
  // The half lens is asked about before it is seen.
  document.getElementById("teacher-cover-ask").hidden = document.getElementById("teacher-abdeckung").value === "keine";
  document.getElementById("teacher-hidden-lens").hidden = !withLens;
}

// With a lens the lesson starts with a smaller tree and a hole of its own:
// the form shows what the lesson will use.
function ShowLensDefaults() {
  const lens = !["", "aus"].includes(document.getElementById("teacher-linse").value);
  const size = document.getElementById("teacher-G");
  if (size.dataset.standard !== undefined) size.placeholder = lens && withLens.G ? withLens.G : size.dataset.standard;
  const ideal = document.querySelector('#teacher-blende option[value="0"]');
  if (ideal) ideal.textContent = lens && withLens.D ? Text("teacherLensHole", withLens.D) : Text("apertureIdeal");
  document.getElementById("teacher-scharf-row").hidden = !lens;
  document.getElementById("teacher-aufgabe").placeholder = Text(lens ? "taskLens" : "taskStandard");
}

function UpdateTeacher() {
  ShowLensDefaults();
  ShowPredicted();
  const made = TeacherLink();
  const anchor = document.getElementById("teacher-link");
  anchor.href = made.link;
  anchor.textContent = made.link;
  document.getElementById("teacher-note").textContent = made.problems.join(" ");
  document.getElementById("teacher-status").textContent = "";
  document.getElementById("teacher-file").hidden = window.location.protocol !== "file:";
  ShowPackageSettings(made.query);
  DrawLinkCode(made.link);
}

// The view's own texts, after a change of language.
export function RefreshTeacher() {
  UpdateRanges();
  document.getElementById("teacher-aufgabe").placeholder = Text("taskStandard");
  FillTeacherAperture();
  if (TeacherShown()) UpdateTeacher();
}

function CopyLink() {
  const link = TeacherLink().link;
  const said = (ok) => {
    document.getElementById("teacher-status").textContent = Text(ok ? "teacherCopied" : "teacherNotCopied");
  };
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(link).then(() => said(true), () => said(false));
  } else {
    said(false);
  }
}

function ShowTeacher() {
  const shown = window.location.hash === "#lehrkraft";
  const view = document.getElementById("teacher");
  if (view.hidden === !shown) return;
  view.hidden = !shown;
  document.querySelector("main").classList.toggle("teacher-shown", shown);
  if (shown) {
    UpdateTeacher();
    document.getElementById("teacher-g").focus();
  } else {
    canvas.focus();
  }
}

export function WatchTeacher() {
  qrcode.stringToBytes = qrcode.stringToBytesFuncs["UTF-8"];
  WatchPackage(() => TeacherLink().query);
  WatchClassResults();
  // The link, the learning package or the class's results, one at a time.
  document.querySelectorAll("#teacher-parts button").forEach((button) => button.addEventListener("click", () => {
    document.querySelectorAll("#teacher-parts button").forEach((other) => {
      other.setAttribute("aria-pressed", String(other === button));
      document.getElementById("teacher").classList.toggle(other.dataset.part + "-shown", other === button);
    });
    UpdateTeacher();
    FitClassView();
  }));
  document.getElementById("teacher-settings").addEventListener("input", UpdateTeacher);
  document.getElementById("teacher-copy").addEventListener("click", CopyLink);
  window.addEventListener("hashchange", ShowTeacher);
  window.addEventListener("resize", () => { if (TeacherShown()) UpdateTeacher(); });
  ShowTeacher();
}
