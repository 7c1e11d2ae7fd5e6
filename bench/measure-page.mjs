// Measures the page in each engine: the time from navigation to the first
// whole picture (Chromium, Firefox ESR, WebKitGTK), and in Chromium the main
// thread's work (Chrome DevTools Protocol Performance.getMetrics,
// TaskDuration) over 10 idle seconds and per frame drawn anew: 200 keys that
// each move the tree, in the plain lesson and in the aperture lesson's
// costliest state (D 20 cm, three holes). Prints each run and medians.
// A benchmark, not a test: nothing here passes or fails.
//
// Usage (from the repository's top, after `bash scripts/build-web` and
// `cd tests/web && npm ci`):
//   node bench/measure-page.mjs [PAGE.html] [RUNS]   (defaults: build-web/spektrolin.html, 3)
//   ENGINES=chromium node bench/measure-page.mjs ...  (some engines only)
import { spawn } from "node:child_process";
import { existsSync, readdirSync } from "node:fs";
import { createRequire } from "node:module";
import { resolve } from "node:path";

const require = createRequire(resolve("tests/web/package.json"));
const { chromium } = require("playwright-core");
const puppeteer = require("puppeteer-core");
const { Builder } = require("selenium-webdriver");

const pageUrl = "file://" + resolve(process.argv[2] || "build-web/spektrolin.html");
const runs = Number(process.argv[3] || 3);
const Sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const Median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
// The first whole picture, in ms from navigation (the page notes it).
const firstFrameScript = "return typeof spektrolinWholePictureAt === 'number' ? spektrolinWholePictureAt : null;";

async function Poll(read) {
  for (let i = 0; i < 200; ++i) {
    const value = await read();
    if (value !== null && value !== undefined) return value;
    await Sleep(25);
  }
  return NaN;
}

async function MeasureChromium() {
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium", headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
  const first = [], idle = [], plainFrame = [], apertureFrame = [];
  // The page opened with `query`, its first whole picture's time, and the
  // main thread's work in ms while `act` runs.
  const Measure = async (query, act) => {
    const context = await browser.newContext({ viewport: { width: 800, height: 600 }, locale: "de-DE" });
    const page = await context.newPage();
    await page.goto(pageUrl + query);
    const firstFrame = await Poll(() => page.evaluate(new Function(firstFrameScript)));
    await Sleep(1000);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Performance.enable");
    const TaskSeconds = async () =>
      (await cdp.send("Performance.getMetrics")).metrics.find((metric) => metric.name === "TaskDuration").value;
    const before = await TaskSeconds();
    await act(page);
    const work = (await TaskSeconds() - before) * 1000;
    await context.close();
    return { firstFrame, work };
  };
  // 200 keys that move the tree, each drawing a new frame.
  const MoveTree = async (page) => {
    for (let i = 0; i < 200; ++i) await page.keyboard.press(i % 2 ? "r" : "l");
    await Sleep(1000);
  };
  for (let run = 0; run < runs; ++run) {
    const idleRun = await Measure("", () => Sleep(10000));
    first.push(idleRun.firstFrame);
    idle.push(idleRun.work);
    plainFrame.push((await Measure("", MoveTree)).work / 200);
    apertureFrame.push((await Measure("?blende=20&loecher=3", MoveTree)).work / 200);
    console.log(`chromium run ${run + 1}: first frame ${first[run].toFixed(0)} ms, idle work ${idle[run].toFixed(1)} ms in 10 s, ` +
                `work per frame ${plainFrame[run].toFixed(2)} ms (aperture ${apertureFrame[run].toFixed(2)} ms)`);
  }
  await browser.close();
  console.log(`chromium median: first frame ${Median(first).toFixed(0)} ms, idle work ${Median(idle).toFixed(1)} ms in 10 s, ` +
              `work per frame ${Median(plainFrame).toFixed(2)} ms (aperture ${Median(apertureFrame).toFixed(2)} ms)`);
}

async function MeasureFirefox() {
  const first = [];
  for (let run = 0; run < runs; ++run) {
    const browser = await puppeteer.launch({ browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true });
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 600 });
    await page.goto(pageUrl);
    first.push(await Poll(() => page.evaluate(new Function(firstFrameScript))));
    console.log(`firefox run ${run + 1}: first frame ${first[run].toFixed(0)} ms`);
    await browser.close();
  }
  console.log(`firefox median: first frame ${Median(first).toFixed(0)} ms`);
}

async function MeasureWebKit() {
  const display = `:${190 + (process.pid % 50)}`;
  const server = spawn("Xvfb", [display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"], { stdio: "ignore" });
  for (let i = 0; i < 100 && !existsSync(`/tmp/.X11-unix/X${display.slice(1)}`); ++i) await Sleep(50);
  const port = 5400 + (process.pid % 500);
  const webDriver = spawn("WebKitWebDriver", [`--port=${port}`],
                          { stdio: "ignore", env: { ...process.env, DISPLAY: display, LANG: "de_DE.UTF-8" } });
  await Sleep(500);
  const folder = readdirSync("/usr/lib/x86_64-linux-gnu").find((name) => /^webkit2gtk-4\.[01]$/.test(name));
  const first = [];
  try {
    for (let run = 0; run < runs; ++run) {
      const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
        browserName: "MiniBrowser",
        "webkitgtk:browserOptions": { binary: `/usr/lib/x86_64-linux-gnu/${folder}/MiniBrowser`, args: ["--automation"] },
      }).build();
      await driver.get(pageUrl);
      first.push(await Poll(() => driver.executeScript(firstFrameScript)));
      console.log(`webkit run ${run + 1}: first frame ${first[run].toFixed(0)} ms`);
      await driver.quit();
    }
  } finally {
    webDriver.kill("SIGKILL");
    server.kill("SIGKILL");
  }
  console.log(`webkit median: first frame ${Median(first).toFixed(0)} ms`);
}

const engines = (process.env.ENGINES || "chromium,firefox,webkit").split(",");
if (engines.includes("chromium")) await MeasureChromium();
if (engines.includes("firefox")) await MeasureFirefox();
if (engines.includes("webkit")) await MeasureWebKit();
