// The prediction field in the series panel: while the lesson hides a value,
// the learner types a prediction of it and checks it. The program says how
// far off it was (the panel's note and the live region), shows the value for
// that state and records the row; a new state offers the field again.
import { Wake } from "./program.js";
import { Text } from "./texts.js";

let offeredNow = false;

export function ShowPrediction(offered, symbol, checked) {
  offeredNow = !!offered;
  document.getElementById("prediction").hidden = !offered && !checked;
  document.getElementById("prediction-symbol").textContent = symbol;
  document.getElementById("prediction-value").readOnly = !offered;
  document.getElementById("prediction-check").setAttribute("aria-disabled", offered ? "false" : "true");
  document.getElementById("prediction-problem").textContent = "";
}

function Check() {
  const input = document.getElementById("prediction-value");
  const problem = document.getElementById("prediction-problem");
  const value = input.value.trim();
  // Refused as typed, never changed: "80,5" is not 805, nor "-5" 5.
  if (!offeredNow) problem.textContent = Text("predictionLocked");
  else if (/^[0-9]+[,.][0-9]*$/.test(value)) problem.textContent = Text("predictionWhole");
  else if (!/^[0-9]{1,4}$/.test(value)) problem.textContent = Text("predictionInvalid");
  else {
    problem.textContent = "";
    input.value = "";
    Module._WebPredict(Number(value));
    Wake();
    return;
  }
  input.focus();
}

export function WatchPrediction() {
  document.getElementById("prediction-check").addEventListener("click", Check);
  // What is typed stays as typed; a problem is said by the check, and goes
  // once the field changes.
  const input = document.getElementById("prediction-value");
  input.addEventListener("input", () => { document.getElementById("prediction-problem").textContent = ""; });
  document.getElementById("prediction-value").addEventListener("keydown", (event) => {
    if (event.key === "Enter") { event.preventDefault(); Check(); }
  });
}
