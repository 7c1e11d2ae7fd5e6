// The page's pixel checks in WebKit, the engine of Safari on iPads: Debian's
// WebKitGTK MiniBrowser through its WebKitWebDriver, from selenium-webdriver.
// WebKitGTK needs an X display: the test starts its own Xvfb.
//
// Usage: node webkit_test.mjs PAGE.html FRAMES_TOOL
import { spawn } from "node:child_process";
import { existsSync, readdirSync } from "node:fs";
import { resolve } from "node:path";
import { Builder, Key, Origin } from "selenium-webdriver";
import { Checker, CssPointOf, DrawFrames, RunApertureScenario, RunLensScenario, RunKeepingScenario, RunLanguageScenario, RunLessonScenario, RunPixelScenario, RunPictureScenario, RunTeacherLockScenario, RunClassScenario, RunPredictionScenario, RunSeriesScenario, WaitForFrame }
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
  await RunLensScenario(wrapper, frames, Check);
  await RunKeepingScenario(wrapper, frames, Check);
  await RunPredictionScenario(wrapper, frames, Check);
  await RunPictureScenario(wrapper, frames, Check);
  await RunTeacherLockScenario(wrapper, frames, Check);
  await RunClassScenario(wrapper, Check);
  // WebKitGTK's driver cannot print: the print layout is checked in the
  // page, its print rules made the screen's and its "beforeprint" sent.
  await Check("Drucken: WebKit lays out the print rules with the picture's blocks exact, the table, the law and no button",
    async () => {
      await wrapper.open("");
      await wrapper.evaluate("function () { localStorage.removeItem('spektrolin-messreihe'); }", null);
      await wrapper.open("");
      await WaitForFrame(wrapper, frames, "first");
      await wrapper.click(...(await CssPointOf(wrapper, 20, 300)));
      for (const key of ["m", "l", "m"]) await wrapper.press(key);
      await WaitForFrame(wrapper, frames, "200,120,78");
      const printed = await wrapper.evaluate(`function (frame) {
        window.dispatchEvent(new Event("beforeprint"));
        for (const sheet of document.styleSheets)
          for (const rule of sheet.cssRules) if (rule.media && rule.media.mediaText === "print") rule.media.mediaText = "all";
        const picture = document.getElementById("print-picture");
        const shown = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== "hidden";
        const buttons = [...document.querySelectorAll("button")].filter(shown).map((button) => button.textContent);
        return new Promise((done) => {
          const look = () => {
            const canvas = document.createElement("canvas");
            canvas.width = picture.naturalWidth;
            canvas.height = picture.naturalHeight;
            const paint = canvas.getContext("2d");
            paint.drawImage(picture, 0, 0);
            const dots = paint.getImageData(0, 0, canvas.width, canvas.height).data;
            const rgb = atob(frame);
            let wrong = 0;
            for (let y = 0; y < canvas.height; ++y)
              for (let x = 0; x < canvas.width; ++x)
                for (let c = 0; c < 3; ++c)
                  if (dots[(y * canvas.width + x) * 4 + c] !== rgb.charCodeAt(((y >> 1) * 680 + (x >> 1)) * 3 + c)) ++wrong;
            const box = picture.getBoundingClientRect();
            done({ size: canvas.width + " x " + canvas.height, shownAt: box.width + " x " + box.height, wrong, buttons,
                   heading: document.getElementById("print-heading").textContent,
                   table: shown(document.getElementById("series-table")) ? document.querySelector("#series-table tbody").textContent : "",
                   law: (document.querySelector("#series-diagram .law") || {}).textContent });
          };
          if (picture.complete && picture.naturalWidth) look(); else picture.onload = look;
        });
      }`, frames["paper:200,120,78"]);
      if (printed.size !== "1360 x 800" || printed.shownAt !== "680 x 400" || printed.wrong || printed.buttons.length ||
          !printed.heading.startsWith("spektrolin – Lochkamera, Messreihe vom") || !printed.table.includes("2302200120790,6580,662") ||
          printed.law !== "Keine Gerade passt zu allen Punkten")
        throw new Error(JSON.stringify(printed));
    });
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
