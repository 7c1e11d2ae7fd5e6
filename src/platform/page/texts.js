// The page's texts come from the program's table, by name, in the language
// of the picture; the page's own HTML holds the German ones until then.
export const texts = { ended: "spektrolin ist beendet.", restart: "Zum Neustart die Seite neu laden." };

const whenChanged = [];
let refreshing = false;

// A text by name, with each "{}" filled by the next argument.
export function Text(name, ...values) {
  return (texts[name] || "").replace(/\{\}/g, () => String(values.shift()));
}

// `redraw` runs once all texts of a change have come: the panels that make
// their own texts from them draw anew.
export function WhenTextsChange(redraw) {
  whenChanged.push(redraw);
}

export function SetText(name, text) {
  texts[name] = text;
  document.querySelectorAll('[data-text="' + name + '"]').forEach((element) => { element.textContent = text; });
  document.querySelectorAll('[data-label="' + name + '"]').forEach((element) => {
    element.setAttribute("aria-label", text);
  });
  if (name === "title") document.title = text;
  if (name === "lang") {
    document.documentElement.lang = text;
    document.getElementById("language-de").setAttribute("aria-pressed", text === "de" ? "true" : "false");
    document.getElementById("language-en").setAttribute("aria-pressed", text === "en" ? "true" : "false");
    document.querySelectorAll("[data-language]").forEach((button) => {
      button.setAttribute("aria-pressed", button.dataset.language === text ? "true" : "false");
    });
  }
  if (!refreshing) {
    refreshing = true;
    Promise.resolve().then(() => {
      refreshing = false;
      whenChanged.forEach((redraw) => redraw());
    });
  }
}
