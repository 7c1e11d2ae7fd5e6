// The page's events as the program's input: keys, the pointer (a mouse, a
// pen or fingers), the wheel, and the focus.
//
// Keys: Tab and Shift+Tab move between the canvas and the nine buttons (the
// program never sees them); Enter and Space on a focused button click that
// button; every other key, and Enter and Space elsewhere, goes to the program.
import { ApertureKey } from "./aperture.js";
import { IsOpen, OpenSeries } from "./panels.js";
import { canvas, FingerTarget, view } from "./picture.js";
import { ended, Wake } from "./program.js";
import { CopySeries } from "./series.js";
import { EndHold, StartHold } from "./spoken.js";
import { TeacherShown } from "./teacher.js";

// The names of the keys that type no text, by the program's own numbers
// (the program names each of its keys as it starts).
const namedKeys = {};

export function SetNamedKey(name, number) {
  namedKeys[name] = number;
}

// Keys that act in the simulation, or would scroll the page, are the
// program's alone; every other key (F5, F11, Ctrl+R, Ctrl+L, Ctrl+F, Ctrl+P,
// the zoom keys ...) still reaches the browser, though the program may see it
// too. Enter counts here only where it reached the program (the picture).
const programKeys = new Set(["l", "g", "k", "r", "w", "n", "e", "m", "t", "c", " ", "Enter", "Backspace",
  "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "PageUp", "PageDown", "Home", "End"]);

function Key(event) {
  if (ended || event.isComposing || TeacherShown()) return;
  // Tab moves the focus; Enter and Space belong to a focused page button.
  if (event.key === "Tab") return;
  // A text field (the prediction's) takes the keys typed into it.
  if (document.activeElement && document.activeElement.matches("input[type=text]")) return;
  // (So do they on the page's own buttons: the language switch, the reveal
  // and series buttons.)
  const onButton = document.activeElement && document.activeElement.tagName === "BUTTON";
  if (onButton && (event.key === "Enter" || event.key === " ")) return;
  // The command key's shortcuts (iPad and Mac keyboards) are the system's.
  if (event.metaKey) return;
  // AltGr arrives as Ctrl+Alt and types a character; Alt alone is a shortcut.
  const alt = event.altKey && !event.ctrlKey;
  const ctrl = event.ctrlKey && !event.altKey;
  // The aperture panel is the page's.
  if (!event.ctrlKey && !event.altKey && ApertureKey(event.key)) {
    event.preventDefault();
    return;
  }
  let taken = 0;
  if (Object.prototype.hasOwnProperty.call(namedKeys, event.key)) {
    taken = Module._WebNamedKey(namedKeys[event.key], event.shiftKey ? 1 : 0, ctrl ? 1 : 0, alt ? 1 : 0,
                                event.repeat ? 1 : 0);
  } else if ([...event.key].length === 1 && !alt) {
    taken = Module._WebCharacter(event.key.codePointAt(0), ctrl ? 1 : 0, event.repeat ? 1 : 0);
  }
  if (!taken) return;
  if (!ctrl && !alt && programKeys.has(event.key)) event.preventDefault();
  // The series panel: "t" shows and hides it, "m" shows it as it records,
  // "c" copies the table while it is shown; a held key does so once.
  if (!ctrl && !alt && !event.repeat) {
    const open = IsOpen("series");
    if (event.key === "t") OpenSeries(!open);
    else if (event.key === "m" && !open && !IsOpen("aperture")) OpenSeries(true);
    else if (event.key === "c" && open) CopySeries();
  }
  Wake();
}

const buttonBits = [1, 4, 2, 8, 16];  // DOM left, middle, right, back, forward

// The pointer (a mouse, a pen, or the first finger down) that owns the
// program's pointer until it is lifted; other fingers are ignored meanwhile,
// so that lifting one never releases the button another still holds.
let owner = null;

// A pointer event's place in canvas (device) pixels; a finger on the button
// bar goes to the middle of the button whose share it is in.
function Point(event) {
  const box = canvas.getBoundingClientRect();
  const x = (event.clientX - box.left) * canvas.width / box.width, y = (event.clientY - box.top) * canvas.height / box.height;
  if (event.pointerType === "touch") {
    const target = FingerTarget((x - view.left) * 640 / view.width, (y - view.top) * 480 / view.height);
    if (target) {
      Module._WebPagePointer(target[0], target[1]);
      return;
    }
  }
  Module._WebPointer(Math.floor(x), Math.floor(y));
}

function Release() {
  owner = null;
  EndHold();
}

export function WatchInput() {
  canvas.addEventListener("pointerdown", (event) => {
    event.preventDefault();
    if (owner !== null && owner !== event.pointerId) return;
    owner = event.pointerId;
    StartHold();
    canvas.setPointerCapture(event.pointerId);  // a release outside is still seen
    canvas.focus();
    Point(event);
    if (event.button >= 0 && event.button < 5) Module._WebButton(buttonBits[event.button], event.shiftKey ? 2 : 1);
    Wake();
  });
  canvas.addEventListener("pointerup", (event) => {
    if (owner !== null && owner !== event.pointerId) return;
    Point(event);
    if (event.button >= 0 && event.button < 5) Module._WebButton(buttonBits[event.button], 0);
    // A mouse keeps owning the pointer while another of its buttons is held.
    if (!event.buttons) Release();
    Wake();
  });
  canvas.addEventListener("pointermove", (event) => {
    if (owner !== null && owner !== event.pointerId) return;
    Point(event);
  });
  canvas.addEventListener("pointerleave", (event) => {
    // A lifted finger leaves at once: the tap it ended must still count.
    if (event.pointerType === "mouse" && !event.buttons) { Module._WebPointerGone(); Wake(); }
  });
  canvas.addEventListener("pointercancel", (event) => {
    if (owner !== event.pointerId) return;
    Release();
    Module._WebFocus(1);
    Wake();
  });
  document.addEventListener("contextmenu", (event) => {
    if (!TeacherShown()) event.preventDefault();  // a teacher may hold the link to share it
  });
  document.addEventListener("dblclick", (event) => event.preventDefault());
  document.addEventListener("gesturestart", (event) => event.preventDefault());
  document.addEventListener("touchmove", (event) => {
    // The series panel and the teacher's view scroll.
    if (!event.target.closest || !event.target.closest("#series, #teacher")) event.preventDefault();
  }, { passive: false });
  canvas.addEventListener("wheel", (event) => {
    if (event.deltaY !== 0) Module._WebWheel(event.deltaY < 0 ? 1 : -1);
    event.preventDefault();
  }, { passive: false });
  window.addEventListener("keydown", Key);
}

export function WatchFocus() {
  window.addEventListener("focus", () => { Module._WebFocus(1); Wake(); });
  window.addEventListener("blur", () => { Module._WebFocus(0); Wake(); });
  document.addEventListener("visibilitychange", () => {
    Module._WebFocus(document.hidden ? 0 : 1);
    Wake();
  });
}
