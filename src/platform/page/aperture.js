// The aperture panel: D, the hole's shape, the number of holes and the lens,
// chosen by the page's controls or keys and kept by the program, which shows
// its values after every frame.
import { IsOpen, OpenAperture } from "./panels.js";
import { SendKey, Wake } from "./program.js";
import { Text } from "./texts.js";

// The steps the program offers; the controls ask for them by index.
export const steps = { diameters: [0], lenses: [] };
// The aperture as the program last showed it: indexes of D and the lens
// (-1 while the lesson hides f), the cover and the construction.
let shown = { diameter: 0, shape: 0, holes: 1, lens: 0, cover: 0, construction: false };

export function SetApertureSteps(diameters, lenses) {
  steps.diameters = diameters.split(",").map(Number);
  steps.lenses = lenses.split(",").map(Number);
}

function FillSelect(select, labels, chosen) {
  if (select.options.length !== labels.length) {
    select.replaceChildren();
    labels.forEach((label, index) => select.add(new Option(label, String(index))));
  }
  labels.forEach((label, index) => { select.options[index].text = label; });
  select.value = String(chosen);
}

// The program's aperture whenever it changes: the controls follow it, and
// its values are shown (said by the status line with the frame's values);
// while the panel is hidden, only once it opens.
let waiting = null;

export function ShowAperture(diameter, shape, holes, focalLength, lines, cover, construction) {
  shown = { diameter: Math.max(0, steps.diameters.indexOf(diameter)), shape, holes,
            lens: focalLength < 0 ? -1 : steps.lenses.indexOf(focalLength) + 1, cover, construction: !!construction };
  waiting = [diameter, shape, holes, focalLength, lines];
  if (IsOpen("aperture")) FillControls();
  else document.getElementById("aperture-values").replaceChildren();  // no stale value lingers, hidden values included
}

function FillControls() {
  if (!waiting) return;
  const [diameter, shape, holes, focalLength, lines] = waiting;
  waiting = null;
  FillSelect(document.getElementById("aperture-diameter"),
             steps.diameters.map((D) => D === 0 ? Text("apertureIdeal") : D + " cm"),
             Math.max(0, steps.diameters.indexOf(diameter)));
  // A hidden f: the lens in use as "?", which cannot be changed (trying each would tell).
  const lens = document.getElementById("aperture-lens");
  if (focalLength < 0) FillSelect(lens, [Text("apertureLensHidden")], 0);
  else FillSelect(lens, [Text("apertureLensOff")].concat(steps.lenses.map((f) => "f = " + f + " cm")),
                  steps.lenses.indexOf(focalLength) + 1);
  lens.disabled = focalLength < 0;
  const construction = document.getElementById("aperture-construction");
  construction.hidden = focalLength === 0;
  // While f is hidden the construction (F and F' at f) is not offered: "?", and pressed, the program says why.
  construction.dataset.text = focalLength < 0 ? "apertureConstructionHidden" : "apertureConstruction";
  construction.textContent = Text(construction.dataset.text) || construction.textContent;
  construction.setAttribute("aria-pressed", String(shown.construction));
  document.getElementById("aperture-loupe").hidden = focalLength === 0;
  document.querySelector("input[name=aperture-cover][value='" + shown.cover + "']").checked = true;
  document.querySelector("input[name=aperture-shape][value='" + shape + "']").checked = true;
  document.querySelector("input[name=aperture-holes][value='" + holes + "']").checked = true;
  const values = document.getElementById("aperture-values");
  values.replaceChildren();
  lines.split("\n").filter((line) => line).forEach((line) => {
    const p = document.createElement("p");
    p.textContent = line;
    values.appendChild(p);
  });
}

// The wall's image, each pixel a block of 4 x 4: the program's pixels are
// 0xAARRGGBB, in memory B, G, R, A.
export function ShowLoupe(bytes, width, height) {
  if (!width) return;
  const rgba = new Uint8ClampedArray(bytes.length);
  for (let i = 0; i < bytes.length; i += 4) {
    rgba[i] = bytes[i + 2];
    rgba[i + 1] = bytes[i + 1];
    rgba[i + 2] = bytes[i];
    rgba[i + 3] = 255;
  }
  const canvas = document.getElementById("aperture-loupe-canvas");
  const zoom = canvas.width / width;
  const context = canvas.getContext("2d");
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const i = 4 * (y * width + x);
      context.fillStyle = "rgb(" + rgba[i] + "," + rgba[i + 1] + "," + rgba[i + 2] + ")";
      context.fillRect(x * zoom, y * zoom, zoom, zoom);
    }
  }
}

function Request(what, value) {
  Module._WebApertureRequest(what, value);
  Wake();
}

function Open(open) {
  OpenAperture(open);
  if (open) FillControls();
}

// "b" shows and hides the panel, and while it is shown + and - change D,
// f the shape, h the holes, s the lens, u the cover and x the construction.
// True when the key was taken.
export function ApertureKey(key) {
  const open = IsOpen("aperture");
  if (key === "b") Open(!open);
  else if (!open) return false;
  else if (key === "+") Request(0, Math.min(shown.diameter + 1, steps.diameters.length - 1));
  // A lens always has a hole: "-" stops at the smallest, as on the desktop.
  else if (key === "-") Request(0, Math.max(shown.diameter - 1, shown.lens !== 0 ? 1 : 0));
  else if (key === "f") Request(1, (shown.shape + 1) % 3);
  else if (key === "h") Request(2, shown.holes % 3 + 1);
  else if (key === "s" && shown.lens >= 0) Request(3, (shown.lens + 1) % (steps.lenses.length + 1));
  else if (key === "u") Request(4, (shown.cover + 1) % 3);
  else if (key === "x" && shown.lens !== 0) Request(5, shown.construction ? 0 : 1);
  else return false;
  return true;
}

export function WatchAperture() {
  const on = (id, action) => document.getElementById(id).addEventListener("click", action);
  on("aperture-toggle", () => Open(true));
  on("aperture-close", () => Open(false));
  on("aperture-record", () => SendKey("m"));
  document.getElementById("aperture-diameter").addEventListener("change", (event) => {
    Request(0, Number(event.target.value));
  });
  document.getElementById("aperture-lens").addEventListener("change", (event) => {
    Request(3, Number(event.target.value));
  });
  document.querySelectorAll("input[name=aperture-shape]").forEach((input) => {
    input.addEventListener("change", () => Request(1, Number(input.value)));
  });
  document.querySelectorAll("input[name=aperture-holes]").forEach((input) => {
    input.addEventListener("change", () => Request(2, Number(input.value)));
  });
  document.querySelectorAll("input[name=aperture-cover]").forEach((input) => {
    input.addEventListener("change", () => Request(4, Number(input.value)));
  });
  on("aperture-construction", () => Request(5, shown.construction ? 0 : 1));
  // Keys in the panel's controls stay there: arrows choose, Space and Enter press.
  document.getElementById("aperture").addEventListener("keydown", (event) => {
    if (["BUTTON", "INPUT", "SELECT"].indexOf(event.target.tagName) >= 0) {
      if (event.key === " " || event.key === "Enter" || event.key.startsWith("Arrow") || event.key === "Home" ||
          event.key === "End" || event.key === "PageUp" || event.key === "PageDown") event.stopPropagation();
    }
  });
}
