// The language buttons: the learner's choice, kept by the page for the next
// start (start.js), and told to the program.
import { ended, Wake } from "./program.js";
import { languageKey } from "./start.js";
import { texts } from "./texts.js";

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
