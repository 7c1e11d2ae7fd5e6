// Measures the teacher's class results in Chromium: 30 series files of 50
// rows each (1,500 rows) dropped into the view, from the drop to the next
// frame painted after the diagram and the table are drawn (the files read by
// the program's series reader, the law fitted, every point and line made).
// Prints each run and the median. A benchmark, not a test: nothing here
// passes or fails.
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

const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium", headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});
const times = [];
for (let run = 0; run < runs; ++run) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, locale: "de-DE" });
  const page = await context.newPage();
  await page.goto(pageUrl + "#lehrkraft");
  await page.waitForFunction(() => document.getElementById("teacher-range-g").textContent !== "");
  await page.click("#teacher-parts [data-part=class]");
  const ms = await page.evaluate(async (files) => {
    const transfer = new DataTransfer();
    files.forEach((file) => transfer.items.add(new File([file.text], file.name, { type: "text/csv" })));
    const status = document.getElementById("class-status");
    const drawn = new Promise((done) => new MutationObserver(done).observe(status, { childList: true, characterData: true, subtree: true }));
    const start = performance.now();
    document.getElementById("class-take").dispatchEvent(new DragEvent("drop", { bubbles: true, cancelable: true, dataTransfer: transfer }));
    await drawn;
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    const end = performance.now();
    if (status.textContent !== "30 Dateien gelesen, 1500 Messwerte.") throw new Error(status.textContent);
    if (document.querySelectorAll("#class-diagram g.learner path").length !== 1500) throw new Error("not every point drawn");
    return end - start;
  }, Files());
  times.push(ms);
  console.log(`run ${run + 1}: ${ms.toFixed(1)} ms`);
  await context.close();
}
await browser.close();
const sorted = [...times].sort((a, b) => a - b);
console.log(`30 files of 50 rows, read and drawn: median ${sorted[sorted.length >> 1].toFixed(1)} ms over ${runs} runs`);
