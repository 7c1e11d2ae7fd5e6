// The lesson's settings: the program's note on them, and the switch that
// reveals hidden values (the address's settings reach it from start.js).
import { SendKey } from "./program.js";
import { Text } from "./texts.js";

export function ShowSettingsNote(text) {
  const note = document.getElementById("settings-note");
  note.textContent = text.trim();
  note.hidden = !text.trim();
}

// 0: the lesson hides nothing; 1: values hidden, the switch reveals them;
// 2: revealed, the switch hides them again.
export function ShowReveal(state) {
  const button = document.getElementById("reveal");
  button.hidden = state === 0;
  const name = state === 2 ? "hideValues" : "reveal";
  if (button.dataset.text !== name) {
    button.dataset.text = name;
    button.textContent = Text(name) || button.textContent;
  }
}

export function WatchReveal() {
  document.getElementById("reveal").addEventListener("click", () => SendKey("a"));
}
