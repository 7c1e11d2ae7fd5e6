// What the program starts with, known before any of the page's own script
// is unpacked: the lesson's settings in the address, and the language.
export const languageKey = "spektrolin-sprache";

// The language: the address's ?sprache= (the program checks it), else the
// learner's own choice, kept by the page, else the first of German or
// English among the browser's preferred languages, else German.
export function StartLanguage() {
  const query = new URLSearchParams(window.location.search);
  if (query.has("sprache") || query.has("lang")) return null;
  try {
    const kept = localStorage.getItem(languageKey);
    if (kept === "de" || kept === "en") return kept;
  } catch (error) {}
  const preferred = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
  for (const entry of preferred) {
    const tag = String(entry).toLowerCase();
    if (tag === "de" || tag.indexOf("de-") === 0) return "de";
    if (tag === "en" || tag.indexOf("en-") === 0) return "en";
  }
  return "de";
}

// The lesson's settings in the address (?g=250&verdeckt=B) go to the
// program as its options (--g 250 --verdeckt B): it checks them.
export function LessonArguments() {
  const list = [];
  new URLSearchParams(window.location.search).forEach((value, name) => { list.push("--" + name, value); });
  const language = StartLanguage();
  if (language) list.push("--sprache", language);
  return list;
}

