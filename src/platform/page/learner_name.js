// Who measured: the series panel's "Name oder Gruppe". It is kept with the
// series in this browser; in a learning platform's package the platform's
// learner name fills it at each visit (the platform keeps the series per
// learner, and a shared tablet must not show the last learner's name). It
// goes into the downloaded file's name and onto the worksheet's name line,
// and nowhere else.
const nameKey = "spektrolin-messreihe-name";
const store = window.spektrolinStore || null;
const limit = 60;

// "Muster, Max", as SCORM gives it, as people write it: "Max Muster".
function PlatformName(name) {
  const parts = String(name || "").split(",").map((part) => part.trim());
  return parts.length === 2 && parts[0] && parts[1] ? parts[1] + " " + parts[0] : String(name || "").trim();
}

export function LearnerName() {
  return document.getElementById("series-name").value.trim().slice(0, limit);
}

function ShowOnSheet() {
  document.getElementById("print-name").textContent = LearnerName();
}

function Keep(name) {
  if (store) return;
  try {
    if (name) localStorage.setItem(nameKey, name);
    else localStorage.removeItem(nameKey);
  } catch (error) { /* a browser that keeps nothing: the name holds for this visit */ }
}

// For the next class: the name goes with the series.
export function ForgetLearnerName() {
  document.getElementById("series-name").value = store ? PlatformName(store.learner) : "";
  Keep("");
  ShowOnSheet();
}

export function WatchLearnerName() {
  const field = document.getElementById("series-name");
  field.maxLength = limit;
  let kept = null;
  try { kept = store ? null : localStorage.getItem(nameKey); } catch (error) { kept = null; }
  field.value = store ? PlatformName(store.learner) : kept || "";
  field.addEventListener("input", () => { Keep(field.value.trim()); ShowOnSheet(); });
  ShowOnSheet();
}
