// The page's pixel checks in WebKit, the engine of Safari on iPads: Debian's
// WebKitGTK MiniBrowser through its WebKitWebDriver, from selenium-webdriver.
// WebKitGTK needs an X display: the test starts its own Xvfb.
//
// Usage: node webkit_test.mjs PAGE.html FRAMES_TOOL
import { spawn } from "node:child_process";
import { existsSync, readdirSync } from "node:fs";
import { resolve } from "node:path";
import { Builder, Key, Origin } from "selenium-webdriver";
import { Checker, DrawFrames, RunApertureScenario, RunKeepingScenario, RunLanguageScenario, RunLessonScenario, RunPixelScenario, RunPredictionScenario, RunSeriesScenario, WaitForFrame }
  from "./scenario.mjs";

const [page_, framesTool] = process.argv.slice(2);
const frames = DrawFrames(framesTool);
const { check: Check, Finish } = Checker("webkit");
const Sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A display of our own, then the driver on a port of our own.
const display = `:${90 + (process.pid % 100)}`;
const server = spawn("Xvfb", [display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"], { stdio: "ignore" });
for (let i = 0; i < 100 && !existsSync(`/tmp/.X11-unix/X${display.slice(1)}`); ++i) await Sleep(50);
const port = 4400 + (process.pid % 500);
// A German browser: WebKitGTK takes its language from the C library's locale.
const webDriver = spawn("WebKitWebDriver", [`--port=${port}`],
                        { stdio: "ignore", env: { ...process.env, DISPLAY: display, LANG: "de_DE.UTF-8" } });
const stop = () => { webDriver.kill("SIGKILL"); server.kill("SIGKILL"); };
process.on("exit", stop);
await Sleep(500);

const folder = readdirSync("/usr/lib/x86_64-linux-gnu").find((name) => /^webkit2gtk-4\.[01]$/.test(name));
const capabilities = {
  browserName: "MiniBrowser",
  "webkitgtk:browserOptions": { binary: `/usr/lib/x86_64-linux-gnu/${folder}/MiniBrowser`, args: ["--automation"] },
};
let driver;
await Check("the driver starts the browser and runs the scenario", async () => {
  driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities(capabilities).build();
  await driver.manage().window().setRect({ width: 900, height: 700 });
  const started = Date.now();
  // MiniBrowser keeps the page's storage between runs: no remembered choice.
  await driver.get("file://" + resolve(page_));
  await driver.executeScript("localStorage.removeItem('spektrolin-sprache');");
  await driver.get("file://" + resolve(page_));
  const wrapper = {
    evaluate: (source, argument) => driver.executeScript(`return (${source})(arguments[0]);`, argument),
    click: async (x, y) => driver.actions().move({ origin: Origin.VIEWPORT, x: Math.round(x), y: Math.round(y) })
      .press().pause(50).release().perform(),
    press: async (key) => {
      const named = { Backspace: Key.BACK_SPACE, Delete: Key.DELETE, Enter: Key.ENTER }[key] || key;
      return driver.actions().keyDown(named).keyUp(named).perform();
    },
    wait: Sleep,
    reload: () => driver.navigate().refresh(),
    open: (query) => driver.get("file://" + resolve(page_) + query),
  };
  await RunPixelScenario(wrapper, frames, Check);
  await RunSeriesScenario(wrapper, frames, Check);
  await RunLessonScenario(wrapper, frames, Check);
  await RunLanguageScenario(wrapper, frames, Check);
  await RunApertureScenario(wrapper, frames, Check);
  await RunKeepingScenario(wrapper, frames, Check);
  await RunPredictionScenario(wrapper, frames, Check);
  console.log(`webkit: page loaded and checked in ${Date.now() - started} ms`);
});
if (driver) await driver.quit().catch(() => {});
webDriver.kill("SIGKILL");

await Check("a browser in English gets the English page; ?sprache=de overrides it", async () => {
  const englishPort = port + 1;
  const englishDriver = spawn("WebKitWebDriver", [`--port=${englishPort}`],
                              { stdio: "ignore", env: { ...process.env, DISPLAY: display, LANG: "en_GB.UTF-8" } });
  await Sleep(500);
  let english;
  try {
    english = await new Builder().usingServer(`http://127.0.0.1:${englishPort}`).withCapabilities(capabilities).build();
    const on = { evaluate: (source, argument) => english.executeScript(`return (${source})(arguments[0]);`, argument), wait: Sleep };
    // MiniBrowser keeps the page's storage between sessions: forget the choice.
    await english.get("file://" + resolve(page_));
    await english.executeScript("localStorage.removeItem('spektrolin-sprache');");
    await english.get("file://" + resolve(page_));
    await WaitForFrame(on, frames, "en:first");
    await english.get("file://" + resolve(page_) + "?sprache=de");
    await WaitForFrame(on, frames, "first");
  } finally {
    if (english) await english.quit().catch(() => {});
    englishDriver.kill("SIGKILL");
  }
});
stop();
Finish();
