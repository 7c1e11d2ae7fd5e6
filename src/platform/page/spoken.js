// What a screen reader hears: the values (a live status line) and the info
// panel's text. While a button is held the values change about ten times a
// second; a screen reader hears them at most once a second then, and the
// last ones when the hold ends.
import { ended } from "./program.js";

let holding = false;
let pendingStatus = null;
let statusAt = -Infinity;

function WriteStatus(text) {
  const status = document.getElementById("status");
  pendingStatus = null;
  statusAt = performance.now();
  if (status.textContent !== text) status.textContent = text;
}

export function SetStatus(text) {
  if (holding && !ended && performance.now() - statusAt < 1000) pendingStatus = text;
  else WriteStatus(text);
}

export function SetPanel(text) {
  const panel = document.getElementById("panel");
  if (panel.textContent !== text) panel.textContent = text;
}

export function StartHold() {
  holding = true;
}

export function EndHold() {
  holding = false;
  if (pendingStatus !== null) WriteStatus(pendingStatus);
}
