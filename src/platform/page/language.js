// The language: the address's ?sprache= (the program checks it), else the
// learner's own choice, kept by the page, else the first of German or
// English among the browser's preferred languages, else German.
import { ended, Wake } from "./program.js";
import { texts } from "./texts.js";

const languageKey = "spektrolin-sprache";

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

function ChooseLanguage(chosen) {
  try { localStorage.setItem(languageKey, chosen); } catch (error) {}
  if (ended || texts.lang === chosen) return;
  Module._WebChooseLanguage(chosen === "en" ? 1 : 0);
  Wake();
}

export function WatchLanguage() {
  document.getElementById("language-de").addEventListener("click", () => ChooseLanguage("de"));
  document.getElementById("language-en").addEventListener("click", () => ChooseLanguage("en"));
  // The teacher's view has its own pair: the page's lie under it.
  document.querySelectorAll("[data-language]").forEach((button) => {
    button.addEventListener("click", () => ChooseLanguage(button.dataset.language));
  });
}
