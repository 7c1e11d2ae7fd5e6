// The page's pixel checks in Debian's Firefox ESR, driven through WebDriver
// BiDi by puppeteer-core (no downloaded browser, no geckodriver).
//
// Usage: node firefox_test.mjs PAGE.html FRAMES_TOOL
import { writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import puppeteer from "puppeteer-core";
import { Checker, RunPrintScenario, CssPointOf, DrawFrames, RunApertureScenario, RunLensScenario, RunKeepingScenario, RunLanguageScenario, RunLessonScenario, RunPixelScenario, RunPictureScenario, RunTeacherLockScenario, RunClassScenario, RunPredictionScenario, RunSeriesScenario, WaitForFrame }
  from "./scenario.mjs";
import { TempFolder } from "./temp_folder.mjs";

const [page_, framesTool] = process.argv.slice(2);
const frames = DrawFrames(framesTool);
const { check: Check, Finish } = Checker("firefox");

const browser = await puppeteer.launch({
  browser: "firefox",
  executablePath: "/usr/bin/firefox-esr",
  headless: true,
  // Offline: no updates, telemetry or remote settings.
  // A German browser (the page follows the browser's language).
  extraPrefsFirefox: { "intl.accept_languages": "de-DE", "network.dns.disableIPv6": true, "app.update.enabled": false,
                       "datareporting.policy.dataSubmissionEnabled": false },
});
const page = await browser.newPage();
await page.setViewport({ width: 800, height: 600 });
const started = Date.now();
await page.goto("file://" + resolve(page_));
const driver = {
  evaluate: (source, argument) => page.evaluate((source, argument) => (0, eval)("(" + source + ")")(argument),
                                                source, argument),
  click: (x, y) => page.mouse.click(x, y),
  press: (key) => page.keyboard.press(key),
  wait: (ms) => new Promise((done) => setTimeout(done, ms)),
  reload: () => page.reload(),
  open: (query) => page.goto("file://" + resolve(page_) + query),
};
await RunPixelScenario(driver, frames, Check);
await RunSeriesScenario(driver, frames, Check);
await RunLessonScenario(driver, frames, Check);
await RunLanguageScenario(driver, frames, Check);
await RunApertureScenario(driver, frames, Check);
await RunLensScenario(driver, frames, Check);
await RunKeepingScenario(driver, frames, Check);
await RunPredictionScenario(driver, frames, Check);
await RunPictureScenario(driver, frames, Check);
await RunTeacherLockScenario(driver, frames, Check);
await RunClassScenario(driver, Check);
await RunPrintScenario(driver, frames, Check, async (pdf) => writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true })),
                       false);
console.log(`firefox: page loaded and checked in ${Date.now() - started} ms`);
await browser.close();

await Check("a browser set to English gets the English page; ?sprache=de overrides it", async () => {
  const english = await puppeteer.launch({
    browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true,
    extraPrefsFirefox: { "intl.accept_languages": "en-GB", "network.dns.disableIPv6": true, "app.update.enabled": false,
                         "datareporting.policy.dataSubmissionEnabled": false },
  });
  try {
    const page = await english.newPage();
    await page.setViewport({ width: 800, height: 600 });
    const on = {
      evaluate: (source, argument) => page.evaluate((source, argument) => (0, eval)("(" + source + ")")(argument),
                                                    source, argument),
      wait: (ms) => new Promise((done) => setTimeout(done, ms)),
    };
    await page.goto("file://" + resolve(page_));
    await WaitForFrame(on, frames, "en:first");
    await page.goto("file://" + resolve(page_) + "?sprache=de");
    await WaitForFrame(on, frames, "first");
  } finally {
    await english.close();
  }
});
Finish();
