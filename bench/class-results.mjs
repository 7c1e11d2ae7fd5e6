// Measures the teacher's class results in Chromium, from the drop to the
// next frame painted after the diagram and the table are drawn (read by the
// program, the figures worked out, every point and line made): 30 series
// files of 50 rows each (1,500 rows), and a platform's report of 30 learners
// with 3 attempts of 20 rows each (1,800 rows, Moodle's tab-separated
// download). Prints each run and the medians. A benchmark, not a test:
// nothing here passes or fails.
//
// Usage (from the repository's top, after `bash scripts/build-web` and
// `cd tests/web && npm ci`):
//   node bench/class-results.mjs [PAGE.html] [RUNS]   (defaults: build-web/spektrolin.html, 7)
import { createRequire } from "node:module";
import { resolve } from "node:path";

const require = createRequire(resolve("tests/web/package.json"));
const { chromium } = require("playwright-core");

const pageUrl = "file://" + resolve(process.argv[2] || "build-web/spektrolin.html");
const runs = Number(process.argv[3] || 7);

// Thirty learners' full series: each its own g and G, b from 60 to 256.
function Files() {
  const files = [];
  for (let learner = 0; learner < 30; ++learner) {
    const g = 150 + 5 * learner, G = 40 + 2 * learner;
    let text = "\uFEFFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n";
    for (let row = 1; row <= 50; ++row) {
      const b = 56 + 4 * row, B = Math.round(b * G / g);
      text += [row, g, b, G, B, (B / G).toFixed(3).replace(".", ","), (b / g).toFixed(3).replace(".", ",")].join(";") + "\r\n";
    }
    files.push({ name: `messreihe-2026-12-14-0945-Lernende-${learner + 1}.csv`, text });
  }
  return files;
}

// The report: a line per learner and attempt, name first, then the
// download's other columns, then a response per row.
function Report() {
  const head = ["Vollständiger Name", "E-Mail-Adresse", "Versuch", "Begonnen am", "Zuletzt bearbeitet", "Bewertung", "spektrolin"];
  for (let n = 1; n <= 20; ++n) head.push("Antwort " + n);
  const quoted = (cell) => /[\t" ]/.test(cell) ? '"' + cell.replace(/"/g, '""') + '"' : cell;
  const lines = [head];
  for (let learner = 0; learner < 30; ++learner) {
    const g = 150 + 5 * learner, G = 40 + 2 * learner;
    for (let attempt = 1; attempt <= 3; ++attempt) {
      const line = [`Lernende ${learner + 1}`, `l${learner + 1}@example.org`, String(attempt),
                    "Montag, 14. Dezember 2026, 10:15", "Montag, 14. Dezember 2026, 10:45", "100", "Abgeschlossen"];
      for (let row = 1; row <= 20; ++row) {
        const b = 56 + 4 * row + attempt, B = Math.round(b * G / g);
        line.push(`g=${g};b=${b};G=${G};B=${B}`);
      }
      lines.push(line);
    }
  }
  return lines.map((line) => line.map(quoted).join("\t")).join("\n") + "\n";
}

const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium", headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});
async function Measure(files, status, points) {
  const times = [];
  for (let run = 0; run < runs; ++run) {
    const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, locale: "de-DE" });
    const page = await context.newPage();
    await page.goto(pageUrl + "#lehrkraft");
    await page.waitForFunction(() => document.getElementById("teacher-range-g").textContent !== "");
    await page.click("#teacher-parts [data-part=class]");
    const ms = await page.evaluate(async ([files, expected, points]) => {
      const transfer = new DataTransfer();
      files.forEach((file) => transfer.items.add(new File([file.text], file.name, { type: "text/plain" })));
      const status = document.getElementById("class-status");
      const drawn = new Promise((done) => new MutationObserver(done).observe(status, { childList: true, characterData: true, subtree: true }));
      const start = performance.now();
      document.getElementById("class-take").dispatchEvent(new DragEvent("drop", { bubbles: true, cancelable: true, dataTransfer: transfer }));
      await drawn;
      await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
      const end = performance.now();
      if (status.textContent !== expected) throw new Error(status.textContent);
      if (document.querySelectorAll("#class-diagram g.learner path").length !== points) throw new Error("not every point drawn");
      return end - start;
    }, [files, status, points]);
    times.push(ms);
    console.log(`run ${run + 1}: ${ms.toFixed(1)} ms`);
    await context.close();
  }
  const sorted = [...times].sort((a, b) => a - b);
  return sorted[sorted.length >> 1];
}

const files = await Measure(Files(), "30 Messreihen, 1500 Messwerte.", 1500);
const report = await Measure([{ name: "Interaktionen.txt", text: Report() }], "30 Messreihen, 1800 Messwerte.", 1800);
await browser.close();
console.log(`30 files of 50 rows, read and drawn: median ${files.toFixed(1)} ms over ${runs} runs`);
console.log(`a report of 30 learners x 3 attempts x 20 rows, read and drawn: median ${report.toFixed(1)} ms over ${runs} runs` +
            ` (${(report / files).toFixed(2)} times the files')`);
