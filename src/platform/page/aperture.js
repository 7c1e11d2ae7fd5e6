// The aperture panel: D, the hole's shape, the number of holes and the lens,
// chosen by the page's controls or keys and kept by the program, which shows
// its values after every frame.
import { IsOpen, OpenAperture } from "./panels.js";
import { SendKey, Wake } from "./program.js";
import { Text } from "./texts.js";

// The steps the program offers; the controls ask for them by index.
export const steps = { diameters: [0], lenses: [] };
// The aperture as the program last showed it: indexes of D and the lens.
let shown = { diameter: 0, shape: 0, holes: 1, lens: 0 };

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

export function ShowAperture(diameter, shape, holes, focalLength, lines) {
  shown = { diameter: Math.max(0, steps.diameters.indexOf(diameter)), shape, holes,
            lens: steps.lenses.indexOf(focalLength) + 1 };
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
  FillSelect(document.getElementById("aperture-lens"),
             [Text("apertureLensOff")].concat(steps.lenses.map((f) => "f = " + f + " cm")),
             steps.lenses.indexOf(focalLength) + 1);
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

function Request(what, value) {
  Module._WebApertureRequest(what, value);
  Wake();
}

function Open(open) {
  OpenAperture(open);
  if (open) FillControls();
}

// "b" shows and hides the panel, and while it is shown + and - change D,
// f the shape, h the holes and s the lens. True when the key was taken.
export function ApertureKey(key) {
  const open = IsOpen("aperture");
  if (key === "b") Open(!open);
  else if (!open) return false;
  else if (key === "+") Request(0, Math.min(shown.diameter + 1, steps.diameters.length - 1));
  else if (key === "-") Request(0, Math.max(shown.diameter - 1, 0));
  else if (key === "f") Request(1, (shown.shape + 1) % 3);
  else if (key === "h") Request(2, shown.holes % 3 + 1);
  else if (key === "s") Request(3, (shown.lens + 1) % (steps.lenses.length + 1));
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
  // Keys in the panel's controls stay there: arrows choose, Space and Enter press.
  document.getElementById("aperture").addEventListener("keydown", (event) => {
    if (["BUTTON", "INPUT", "SELECT"].indexOf(event.target.tagName) >= 0) {
      if (event.key === " " || event.key === "Enter" || event.key.startsWith("Arrow") || event.key === "Home" ||
          event.key === "End" || event.key === "PageUp" || event.key === "PageDown") event.stopPropagation();
    }
  });
}
