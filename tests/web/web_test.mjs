// Opens build-web/spektrolin.html from file:// in Debian's headless Chromium
// and uses it as a learner would: with a mouse, with fingers on a tablet, with
// the keyboard alone and with a screen reader's view of the page; and checks
// the canvas against the frames the desktop build draws.
//
// Usage: node web_test.mjs PAGE.html FRAMES_TOOL
import { execFileSync } from "node:child_process";
import { readFileSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { chromium } from "playwright-core";
import { Checker, CssPointOf, DecodePng, DrawFrames, ExpectedPlace, RunApertureScenario, RunPrintScenario, RunLensScenario, RunKeepingScenario, RunLanguageScenario, RunLessonScenario, RunPixelScenario, RunPictureScenario, RunPredictionScenario, RunTeacherLockScenario, RunClassScenario, CheckPrintedPage,
  WaitForFrame,
  breachesInPage }
  from "./scenario.mjs";
import { TempFolder } from "./temp_folder.mjs";

const [page_, framesTool] = process.argv.slice(2);
const pagePath = resolve(page_);
const pageUrl = "file://" + pagePath;
const frames = DrawFrames(framesTool);
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

const { check: Check, Finish } = Checker("chromium");

function DriverOf(page) {
  return {
    evaluate: (source, argument) => page.evaluate(([source, argument]) => (0, eval)("(" + source + ")")(argument),
                                                  [source, argument]),
    click: (x, y) => page.mouse.click(x, y),
    press: (key) => page.keyboard.press(key),
    wait: (ms) => page.waitForTimeout(ms),
  };
}

// Every request the page makes; it may make none but the file itself.
const requests = [];
async function OpenPage(browser, options) {
  // A German browser, unless a check asks for another language.
  const context = await browser.newContext({ locale: "de-DE", ...options });
  const page = await context.newPage();
  page.on("request", (request) => requests.push(request.url()));
  await page.goto(pageUrl);
  await WaitForFrame(DriverOf(page), frames, "first");
  return { page, context };
}

async function Status(page) {
  return page.evaluate(() => document.getElementById("status").textContent);
}

async function WaitForStatus(page, expected) {
  await page.waitForFunction((text) => document.getElementById("status").textContent === text, expected,
                             { timeout: 5000 }).catch(async () => {
    throw new Error(`the live region says "${await Status(page)}", not "${expected}"`);
  });
}

function ValuesText(g, b, G, B) {
  return `Gegenstandsweite g = ${g} cm, Bildweite b = ${b} cm, Gegenstandsgröße G = ${G} cm, Bildgröße B = ${B} cm`;
}

const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});

// The same pixel checks as in the other engines, at a fractional scale.
{
  const { page, context } = await OpenPage(browser, { viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 });
  const firstFrameMs = await page.evaluate(() => spektrolinWholePictureAt);
  console.log(`chromium: first frame ${firstFrameMs.toFixed(0)} ms after navigation`);
  await RunPixelScenario(DriverOf(page), frames, Check);
  await RunLessonScenario({ ...DriverOf(page), open: (query) => page.goto(pageUrl + query) }, frames, Check);
  await RunLanguageScenario({ ...DriverOf(page), open: (query) => page.goto(pageUrl + query) }, frames, Check);
  await RunApertureScenario({ ...DriverOf(page), open: (query) => page.goto(pageUrl + query) }, frames, Check);
  await RunLensScenario({ ...DriverOf(page), open: (query) => page.goto(pageUrl + query) }, frames, Check);
  await RunKeepingScenario({ ...DriverOf(page), open: (query) => page.goto(pageUrl + query) }, frames, Check);
  await RunPredictionScenario({ ...DriverOf(page), open: (query) => page.goto(pageUrl + query) }, frames, Check);
  await RunPictureScenario({ ...DriverOf(page), open: (query) => page.goto(pageUrl + query) }, frames, Check);
  await RunTeacherLockScenario({ ...DriverOf(page), open: (query) => page.goto(pageUrl + query) }, frames, Check);
  await RunClassScenario({ ...DriverOf(page), open: (query) => page.goto(pageUrl + query) }, Check);
  await context.close();
}

await Check("a 1366 x 648 window is filled in height at 1.35 and a device-pixel screenshot obeys the rule", async () => {
  const { page, context } = await OpenPage(browser, { viewport: { width: 1366, height: 648 }, deviceScaleFactor: 1 });
  const view = await ExpectedPlace(DriverOf(page));
  if (view.height !== 648 || view.width !== 864 || view.left !== 251 || view.top !== 0)
    throw new Error("the picture lies at " + JSON.stringify(view));
  // The screenshot is what the screen shows: compare it in the page with the
  // rule (the page's own small buttons in the margins are left out).
  await page.evaluate(() => {
    document.getElementById("top-right").style.visibility = "hidden";
    document.getElementById("top-left").style.visibility = "hidden";
  });
  const shot = DecodePng(await page.screenshot({ clip: { x: 0, y: 0, width: 1366, height: 648 } }));
  const rgba = Buffer.alloc(shot.width * shot.height * 4);
  for (let i = 0; i < shot.width * shot.height; ++i) {
    for (let c = 0; c < 3; ++c) rgba[i * 4 + c] = shot.pixels[i * shot.channels + c];
    rgba[i * 4 + 3] = 255;
  }
  const breaches = await page.evaluate(([source, expected, pixels]) => {
    // Read the screenshot instead of the canvas.
    const bytes = Uint8ClampedArray.from(atob(pixels), (c) => c.charCodeAt(0));
    const shotContext = { getImageData: (x, y, w, h) => {
      const out = new Uint8ClampedArray(w * h * 4);
      for (let row = 0; row < h; ++row) out.set(bytes.subarray(((y + row) * 1366 + x) * 4, ((y + row) * 1366 + x + w) * 4), row * w * 4);
      return { data: out };
    } };
    return (new Function("context", "return (" + source + ")"))(shotContext)(expected);
  }, [breachesInPage, [frames.first, view], rgba.toString("base64")]);
  if (breaches !== 0) throw new Error(`${breaches} screenshot pixels break the rule`);
  // The pointer hits the buttons at this scale too.
  const [x, y] = await CssPointOf(DriverOf(page), 209, 465);
  await page.mouse.click(x, y);
  await WaitForFrame(DriverOf(page), frames, "200,120,82");
  await context.close();
});

await Check("finger taps of 0, 40 and 120 ms act once each; a held finger repeats about ten times a second, faster after one", async () => {
  const { page, context } = await OpenPage(browser, { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2,
                                                      hasTouch: true, isMobile: true });
  const touch = await context.newCDPSession(page);
  const driver = DriverOf(page);
  // 2048 x 1536 device pixels come in several groups of rows: the first whole
  // picture is still noted (the page's first-frame figure relies on it).
  if ((await page.evaluate(() => spektrolinWholePictureAt)) === null)
    throw new Error("a picture larger than one group of rows was never noted as whole");
  const Tap = async (x, y, ms) => {
    await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
    if (ms > 0) await page.waitForTimeout(ms);
    await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  };
  const [rightX, rightY] = await CssPointOf(driver, 209, 465);
  const expected = ["200,120,82", "200,120,84", "200,120,86"];
  for (const [index, ms] of [0, 40, 120].entries()) {
    await Tap(rightX, rightY, ms);
    await WaitForFrame(driver, frames, expected[index]);
    await page.waitForTimeout(400);
    await WaitForFrame(driver, frames, expected[index], 100).catch(() => {
      throw new Error(`a ${ms} ms tap acted more than once`);
    });
  }
  // Held on "Gegenstand <-" for 0.9 s: each repeat moves the tree 2 cm, so g grows by 2.
  const [leftX, leftY] = await CssPointOf(driver, 184, 465);
  await Tap(leftX, leftY, 900);
  await page.waitForTimeout(300);
  const g = Number((await Status(page)).match(/g = (\d+) cm/)[1]);
  const repeats = (g - 294) / 2;  // the taps left g at 300 - 6
  if (repeats < 5 || repeats > 13) throw new Error(`a 0.9 s hold acted ${repeats} times`);
  // Held for 2.5 s on the camera's "<-" it goes four times as fast after a second:
  // more than 25 steps at ten a second could make (b 200 cm down towards 60 cm).
  const [shorterX, shorterY] = await CssPointOf(driver, 290, 465);
  await Tap(shorterX, shorterY, 2500);
  await page.waitForTimeout(300);
  const b = Number((await Status(page)).match(/b = (\d+) cm/)[1]);
  if ((200 - b) / 2 <= 30) throw new Error(`a 2.5 s hold took b from 200 to ${b} cm`);
  const scrolled = await page.evaluate(() => [window.scrollX, window.scrollY, visualViewport.scale]);
  if (scrolled.join() !== "0,0,1") throw new Error("the page scrolled or zoomed: " + scrolled);
  // Turned to portrait, the picture fills the width (1536 device pixels at ratio 2).
  await page.setViewportSize({ width: 768, height: 1024 });
  await page.waitForFunction(() => spektrolinView.width === 1536 && document.getElementById("screen").width === 1536, null, { timeout: 5000 })
    .catch(async () => { throw new Error("portrait: " + JSON.stringify(await page.evaluate(() => spektrolinView))); });
  await context.close();
});

await Check("a second finger neither releases nor moves the first finger's held button", async () => {
  const { page, context } = await OpenPage(browser, { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1,
                                                      hasTouch: true, isMobile: true });
  const touch = await context.newCDPSession(page);
  const driver = DriverOf(page);
  const [rightX, rightY] = await CssPointOf(driver, 209, 465);  // Gegenstand "->"
  const [leftX, leftY] = await CssPointOf(driver, 184, 465);    // Gegenstand "<-"
  const first = { x: rightX, y: rightY, id: 0 };
  const second = { x: leftX, y: leftY, id: 1 };
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [first] });
  await page.waitForTimeout(200);
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [first, second] });
  await page.waitForTimeout(200);
  // The second finger lifts (a touchEnd names the points it releases).
  await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [second] });
  await page.waitForTimeout(800);
  await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await page.waitForTimeout(300);
  const g = Number((await Status(page)).match(/g = (\d+) cm/)[1]);
  // 1.2 s on "->" repeats about twelve times, each 2 cm nearer the camera.
  const repeats = (300 - g) / 2;
  if (repeats < 7) throw new Error(`the hold acted ${repeats} times to the right (g = ${g})`);
  await context.close();
});

await Check("while a button is held the values are announced at most once a second, and at the end", async () => {
  const { page, context } = await OpenPage(browser, { viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 });
  await WaitForStatus(page, ValuesText(300, 200, 120, 80));
  await page.evaluate(() => {
    window.statusWrites = 0;
    new MutationObserver(() => ++window.statusWrites)
      .observe(document.getElementById("status"), { childList: true, characterData: true, subtree: true });
  });
  const [x, y] = await CssPointOf(DriverOf(page), 315, 465);  // Kamera "->"
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.waitForTimeout(1500);
  const duringHold = await page.evaluate(() => window.statusWrites);
  await page.mouse.up();
  await page.waitForTimeout(400);
  if (duringHold > 2) throw new Error(`${duringHold} announcements in a 1.5 s hold`);
  // The values after the hold are said, and they match what the picture shows.
  const b = Number((await Status(page)).match(/b = (\d+) cm/)[1]);
  if (b < 210) throw new Error(`the last announcement says b = ${b} cm`);
  await WaitForFrame(DriverOf(page), frames, "first").then(() => { throw new Error("the hold changed nothing"); },
                                                            () => {});
  await context.close();
});

await Check("browser shortcuts reach the browser; the program's own keys stay the program's and act", async () => {
  const { page, context } = await OpenPage(browser, { viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 });
  // Runs after the page's own handler: notes whether it kept the browser from
  // acting, then keeps the browser from acting itself (a reload would end the test).
  await page.evaluate(() => {
    window.prevented = {};
    window.addEventListener("keydown", (event) => {
      const name = (event.ctrlKey ? "Control+" : "") + event.key;
      window.prevented[name] = event.defaultPrevented;
      event.preventDefault();
    });
  });
  const shortcuts = ["F5", "Control+r", "F11", "Control+l", "Control+f", "Control+p", "Control+=", "Control+-",
                     "Control+0", "F1", "F10", "F12"];
  for (const key of shortcuts) await page.keyboard.press(key);
  const own = ["l", "ArrowLeft", "ArrowDown", " ", "Backspace", "PageDown", "Enter"];
  await page.locator("#screen").focus();
  for (const key of own) await page.keyboard.press(key);
  const seen = await page.evaluate(() => window.prevented);
  for (const key of shortcuts) {
    const name = key.replace("Control+", "Control+");
    if (!(name in seen)) throw new Error(`${key} never arrived`);
    if (seen[name]) throw new Error(`${key} was kept from the browser`);
  }
  for (const key of own)
    if (seen[key] !== true) throw new Error(`"${key}" reached the browser too`);
  await WaitForStatus(page, ValuesText(302, 200, 120, 79));  // "l" moved the tree
  await context.close();
});

await Check("zoom steps keep one size watcher: a resize fits the picture once", async () => {
  // Each zoom step used to add a watcher: after six, a resize fitted seven
  // times. One fit comes from the watcher; the emulation may also report the
  // ratio as new once more, which fits a second time.
  const { page, context } = await OpenPage(browser, { viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 });
  const cdp = await context.newCDPSession(page);
  for (const ratio of [1.25, 1.5, 2, 3, 2.5, 1.75]) {
    await cdp.send("Emulation.setDeviceMetricsOverride", { width: 800, height: 600, deviceScaleFactor: ratio, mobile: false });
    await page.waitForFunction((r) => window.devicePixelRatio === r, ratio);
    await page.waitForTimeout(100);
  }
  await page.evaluate(() => {
    window.fits = 0;
    // Each fit hands the program the canvas's size once.
    const fit = Module._WebSetCanvasSize;
    Module._WebSetCanvasSize = function (...sizes) { ++window.fits; return fit(...sizes); };
  });
  await cdp.send("Emulation.setDeviceMetricsOverride", { width: 900, height: 600, deviceScaleFactor: 1.75, mobile: false });
  await page.waitForTimeout(500);
  const fits = await page.evaluate(() => window.fits);
  if (fits < 1 || fits > 2) throw new Error(`one resize fitted the picture ${fits} times`);
  await WaitForFrame(DriverOf(page), frames, "first");
  await context.close();
});

{
  const { page, context } = await OpenPage(browser, { viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 });
  const names = ["Hinweis anzeigen", "Gegenstand nach links", "Gegenstand nach rechts", "Gegenstand kleiner",
                 "Gegenstand größer", "Kamera kürzer", "Kamera länger", "Startwerte", "Ende"];

  await Check("the accessibility tree holds the nine named buttons, the aperture and series buttons, a main landmark, a heading " +
              "and a named picture", async () => {
      const buttons = page.getByRole("button");
      const found = await buttons.evaluateAll((all) => all.map((button) => button.textContent));
      if (found.join("|") !== [...names, "Blende", "Messreihe", "Deutsch", "English"].join("|")) throw new Error("buttons: " + found.join(", "));
      for (const name of names)
        if ((await page.getByRole("button", { name, exact: true }).count()) !== 1) throw new Error("no button " + name);
      if ((await page.getByRole("main").count()) !== 1) throw new Error("no main landmark");
      if ((await page.getByRole("heading", { level: 1 }).count()) !== 1) throw new Error("no heading");
      const label = await page.getByRole("img").getAttribute("aria-label");
      if (!label || !label.startsWith("Lochkamera")) throw new Error("the picture has no German name");
      if ((await page.evaluate(() => document.documentElement.lang)) !== "de") throw new Error("lang is not de");
    });

  await Check("axe-core finds no violation at the start", async () => {
    await page.addScriptTag({ content: axeSource });
    const violations = await page.evaluate(async () => (await axe.run()).violations.map((v) => v.id));
    if (violations.length) throw new Error(violations.join(", "));
  });

  await Check("the live region says the start values, then the values after a click and after a key", async () => {
    await WaitForStatus(page, ValuesText(300, 200, 120, 80));
    const [x, y] = await CssPointOf(DriverOf(page), 184, 465);
    await page.mouse.click(x, y);
    await WaitForStatus(page, ValuesText(302, 200, 120, 79));
    await page.keyboard.press("k");
    await WaitForStatus(page, ValuesText(302, 200, 119, 79));
  });

  await Check("a keyboard-only walk with Tab and Enter operates every button, with a visible focus ring", async () => {
    await page.locator("#screen").focus();
    const Next = async (name) => {
      await page.keyboard.press("Tab");
      const focused = await page.evaluate(() => document.activeElement.textContent);
      if (focused !== name) throw new Error(`Tab reached "${focused}", not "${name}"`);
      const ring = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
      if (ring === "none") throw new Error(`no focus ring on "${name}"`);
    };
    // The info panel: its text is read out, and a key removes it.
    await Next("Hinweis anzeigen");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.getElementById("panel").textContent.includes("Finde den gesetzmäßigen"),
                               null, { timeout: 5000 });
    await page.addScriptTag({ content: axeSource });
    const violations = await page.evaluate(async () => (await axe.run()).violations.map((v) => v.id));
    if (violations.length) throw new Error("with the info panel shown, axe finds " + violations.join(", "));
    await page.keyboard.press("x");
    await page.waitForFunction(() => document.getElementById("panel").textContent === "", null, { timeout: 5000 });
    const steps = [
      ["Gegenstand nach links", ValuesText(304, 200, 119, 78)], ["Gegenstand nach rechts", ValuesText(302, 200, 119, 79)],
      ["Gegenstand kleiner", ValuesText(302, 200, 118, 78)], ["Gegenstand größer", ValuesText(302, 200, 119, 79)],
      ["Kamera kürzer", ValuesText(302, 198, 119, 78)], ["Kamera länger", ValuesText(302, 200, 119, 79)],
      ["Startwerte", ValuesText(300, 200, 120, 80)],
    ];
    for (const [name, values] of steps) {
      await Next(name);
      await page.keyboard.press(name === "Kamera kürzer" ? " " : "Enter");  // Space works as Enter does
      await WaitForStatus(page, values);
    }
    await WaitForFrame(DriverOf(page), frames, "200,120,80");
    await Next("Ende");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => spektrolinEnded === true, null, { timeout: 5000 });
  });
  await context.close();
}

// The measurement series, as a class would use it on a tablet or a laptop.
await Check("Messreihe: recorded by button, key and finger, shown, announced, exported, kept over a reload", async () => {
  const { page, context } = await OpenPage(browser, { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1,
                                                      hasTouch: true, acceptDownloads: true });
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  const driver = DriverOf(page);
  await page.evaluate(() => localStorage.clear());
  await page.getByRole("button", { name: "Messreihe", exact: true }).click();
  await page.getByRole("button", { name: "Messwert übernehmen" }).click();
  await page.locator("#screen").focus();
  await page.keyboard.press("l");
  await page.keyboard.press("m");
  // The tree 2 cm taller by a key, then the record button tapped with a finger.
  await page.keyboard.press("g");
  const box = await page.getByRole("button", { name: "Messwert übernehmen" }).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  const rows = [["1", "300", "200", "120", "80", "0,667", "0,667"],
                ["2", "302", "200", "120", "79", "0,658", "0,662"],
                ["3", "302", "200", "122", "81", "0,664", "0,662"]];
  const cells = async () => page.evaluate(() => [...document.querySelectorAll("#series-table tbody tr")]
    .map((row) => [...row.children].map((cell) => cell.textContent)));
  await page.waitForFunction(() => document.querySelectorAll("#series-table tbody tr").length === 3, null,
                             { timeout: 5000 });
  if (JSON.stringify(await cells()) !== JSON.stringify(rows)) throw new Error("table: " + JSON.stringify(await cells()));
  const spoken = await page.evaluate(() => document.getElementById("series-status").textContent);
  if (spoken !== "Messwert 3 übernommen: g = 302 cm, b = 200 cm, G = 122 cm, B = 81 cm")
    throw new Error("announced: " + spoken);
  // g and G changed between the rows: no line through the origin fits them
  // all, and the panel offers the diagram that does, which its button shows.
  const law = await page.evaluate(() => [document.querySelector("#series-diagram .law").textContent,
                                         document.getElementById("series-diagram-title").textContent,
                                         document.querySelectorAll("#series-diagram .fit").length,
                                         document.getElementById("series-mixed").hidden,
                                         document.getElementById("series-mixed-text").textContent]);
  if (law[0] !== "Keine Gerade passt zu allen Punkten" || !law[1].endsWith(", " + law[0]) || law[2] !== 0 || law[3] ||
      law[4] !== "Keine Gerade passt zu allen Punkten: g oder G ist nicht in jeder Zeile gleich.")
    throw new Error("the mixed series: " + law);
  await page.getByRole("button", { name: "B : G über b : g zeigen – passt zu allen" }).click();
  const quotients = await page.evaluate(() => [document.querySelector("input[name=series-axis]:checked").value,
                                               document.querySelectorAll("#series-diagram .fit").length,
                                               document.querySelector("#series-diagram .law").textContent,
                                               document.getElementById("series-mixed").hidden]);
  if (JSON.stringify(quotients) !== JSON.stringify(["3", 1, "B : G = b : g", true])) throw new Error("B : G over b : g: " + quotients);
  await page.check("input[name=series-axis][value='1']");
  // The picture beside the open panel is the frame of the state, at the place the fitting rule gives.
  await WaitForFrame(driver, frames, "200,122,78");
  const csv = "\uFEFFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n" +
              rows.map((row) => row.join(";")).join("\r\n") + "\r\n";
  // Saving and copying are folded away under the table's summary.
  await page.getByText("Speichern, Drucken, Löschen").click();
  const [download] = await Promise.all([page.waitForEvent("download"),
                                        page.getByRole("button", { name: "Als CSV-Datei speichern" }).click()]);
  // The file carries the date and time of its download, to the minute.
  const named = download.suggestedFilename(), at = new Date(), two = (n) => String(n).padStart(2, "0");
  const minute = (when) => "messreihe-" + when.getFullYear() + "-" + two(when.getMonth() + 1) + "-" + two(when.getDate()) +
                           "-" + two(when.getHours()) + two(when.getMinutes()) + ".csv";
  if (named !== minute(at) && named !== minute(new Date(at - 60000))) throw new Error("file name " + named);
  const bytes = readFileSync(await download.path());
  if (!bytes.equals(Buffer.from(csv, "utf8"))) throw new Error("file bytes: " + JSON.stringify(bytes.toString("utf8")));
  if (await page.evaluate(() => document.getElementById("series-more").open)) throw new Error("the fold stayed open");
  // Who measured: the name goes into the file's name, made safe, and onto
  // the worksheet's name line, and stays with the series after a reload.
  await page.fill("#series-name", "Ada L. / 7b");
  await page.getByText("Speichern, Drucken, Löschen").click();
  const [namedDownload] = await Promise.all([page.waitForEvent("download"),
                                             page.getByRole("button", { name: "Als CSV-Datei speichern" }).click()]);
  if (!/^messreihe-\d{4}-\d\d-\d\d-\d{4}-Ada-L-7b\.csv$/.test(namedDownload.suggestedFilename()))
    throw new Error("named file " + namedDownload.suggestedFilename());
  if ((await page.textContent("#print-name")) !== "Ada L. / 7b") throw new Error("the worksheet's name line");
  // The program's rule makes the name safe, letters of any script kept (asked
  // directly: a browser without a UTF-8 locale names such a download "download").
  const part = await page.evaluate(() => {
    window.spektrolinNameWaiting = "Jörg Дарья / 7b 😀";
    Module._WebFileNamePart();
    return window.spektrolinFileNamePart;
  });
  if (part !== "Jörg-Дарья-7b") throw new Error("the name's file part " + part);
  await page.reload();
  await page.waitForFunction(() => document.getElementById("series-name").value === "Ada L. / 7b", null, { timeout: 5000 });
  if (await page.isHidden("#series")) await page.getByRole("button", { name: "Messreihe", exact: true }).click();
  await page.fill("#series-name", "");
  await page.waitForFunction(() => document.querySelectorAll("#series-table tbody tr").length === 3, null, { timeout: 5000 });
  await page.getByText("Speichern, Drucken, Löschen").click();
  await page.getByRole("button", { name: "Tabelle kopieren" }).click();
  const clipboard = await page.evaluate(() => navigator.clipboard.readText());
  if (clipboard !== csv.slice(1).replaceAll(";", "\t")) throw new Error("clipboard: " + JSON.stringify(clipboard));
  await page.addScriptTag({ content: axeSource });
  const violations = await page.evaluate(async () => (await axe.run()).violations.map((v) => v.id));
  if (violations.length) throw new Error("with the panel open, axe finds " + violations.join(", "));
  const points = await page.evaluate(() => document.querySelectorAll("#series-diagram .point").length);
  if (points !== 3) throw new Error(`diagram: ${points} points`);

  await page.reload();
  await page.waitForFunction(() => document.querySelectorAll("#series-table tbody tr").length === 3, null,
                             { timeout: 5000 }).catch(() => { throw new Error("a reload lost the rows"); });
  // Removing: the last row at once, all of them only after the question.
  await page.getByRole("button", { name: "Messreihe", exact: true }).click();
  await page.getByRole("button", { name: "Letzten Messwert löschen" }).click();
  await page.waitForFunction(() => document.querySelectorAll("#series-table tbody tr").length === 2, null,
                             { timeout: 5000 });
  await page.getByText("Speichern, Drucken, Löschen").click();
  await page.getByRole("button", { name: "Alle Messwerte löschen" }).click();
  await page.getByRole("button", { name: "Abbrechen" }).click();
  await page.waitForTimeout(200);
  if ((await cells()).length !== 2) throw new Error("cancelled, yet rows were removed");
  await page.getByText("Speichern, Drucken, Löschen").click();
  await page.getByRole("button", { name: "Alle Messwerte löschen" }).click();
  await page.getByRole("button", { name: "Ja, alle löschen" }).click();
  await page.waitForFunction(() => document.querySelectorAll("#series-table tbody tr").length === 0, null,
                             { timeout: 5000 });
  // Closed again, the page shows the picture as it fills the window.
  await page.getByRole("button", { name: "Messreihe schließen" }).click();
  await WaitForFrame(driver, frames, "first");
  await context.close();
});

// The worksheet in both languages, and axe on the page as it prints.
{
  const { page, context } = await OpenPage(browser, { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 });
  await RunPrintScenario({ ...DriverOf(page), open: (query) => page.goto(pageUrl + query) }, frames, Check,
                         (pdf) => page.pdf({ path: pdf, preferCSSPageSize: true }), true);
  await Check("Drucken: axe finds nothing on the page as it prints", async () => {
    await page.emulateMedia({ media: "print" });
    await page.addScriptTag({ content: axeSource });
    const violations = await page.evaluate(async () => (await axe.run()).violations.map((v) => v.id));
    if (violations.length) throw new Error("printed, axe finds " + violations.join(", "));
  });
  await context.close();
}

// The law in two lines, so that G : g is no factor: a series of one g and
// one G, the camera lengthened between its rows (200 * 80 + 202 * 81 over
// 200^2 + 202^2 is 0,4005).
await Check("Messreihe: the law B = 0,40 · b, and on its own line 0,40 = G : g = 120 : 300", async () => {
  const { page, context } = await OpenPage(browser, { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 });
  await page.evaluate(() => localStorage.clear());
  await page.locator("#screen").focus();
  await page.keyboard.press("m");
  await WaitForStatus(page, ValuesText(300, 200, 120, 80));
  await page.mouse.click(...(await CssPointOf(DriverOf(page), 315, 465)));  // "Kamera ->"
  await WaitForStatus(page, ValuesText(300, 202, 120, 81));
  await page.locator("#screen").focus();
  await page.keyboard.press("m");
  if (await page.isHidden("#series")) await page.getByRole("button", { name: "Messreihe", exact: true }).click();
  await page.waitForFunction(() => document.querySelectorAll("#series-table tbody tr").length === 2, null, { timeout: 5000 });
  const laws = await page.evaluate(() => [...document.querySelectorAll("#series-diagram .law")].map((law) => law.textContent));
  if (JSON.stringify(laws) !== JSON.stringify(["B = 0,40 \u00B7 b", "0,40 = G : g = 120 : 300"])) throw new Error("the law: " + laws);
  const title = await page.textContent("#series-diagram-title");
  if (!title.endsWith(", B = 0,40 \u00B7 b; 0,40 = G : g = 120 : 300")) throw new Error("the title: " + title);
  await context.close();
});

// The class's results as a teacher projects and prints them: thirty learners,
// the section within a projector's and a tablet's screen in both languages,
// every learner's points reached by keyboard, axe content, and "Drucken" one
// A4 page with the diagram, the table and the date.
for (const [width, height, ratio, lang] of [[1366, 768, 1, "de"], [1180, 820, 2, "en"]]) {
  await Check(`${width} x ${height}, ${lang}: Klassenauswertung of thirty learners fits, is reached by keyboard, ` +
              "passes axe, and prints on one A4 page", async () => {
    const context = await browser.newContext({ locale: "de-DE", viewport: { width, height }, deviceScaleFactor: ratio });
    const page = await context.newPage();
    await page.goto(pageUrl + "?sprache=" + lang + "#lehrkraft");
    await page.waitForFunction(() => document.getElementById("teacher-range-g").textContent !== "");
    await page.click("#teacher-parts [data-part=class]");
    const files = [];
    for (let i = 0; i < 30; ++i) {
      const rows = [1, 2, 3, 4, 5].map((n) => [n, 300, 50 * n, 120, 20 * n, "", ""].join(";")).join("\r\n");
      // The last learner's file name carries markup: it stays text.
      const learner = i === 29 ? 'Lernende-30 "x" onfocus="window.injected=1" <b>' : `Lernende-${i + 1}`;
      files.push({ name: `messreihe-2026-12-14-0945-${learner}.csv`, mimeType: "text/csv",
                   buffer: Buffer.from("\uFEFFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n" + rows + "\r\n") });
    }
    await page.setInputFiles("#class-files", files);
    await page.waitForFunction(() => document.getElementById("class-status").textContent !== "");
    const view = await page.evaluate(() => {
      const teacher = document.getElementById("teacher"), box = (id) => document.getElementById(id).getBoundingClientRect();
      return { scroll: teacher.scrollHeight, client: teacher.clientHeight, wide: teacher.scrollWidth > teacher.clientWidth,
               diagram: box("class-diagram").bottom, table: box("class-table-box").bottom,
               cut: document.getElementById("class-table-box").scrollWidth > document.getElementById("class-table-box").clientWidth,
               groups: document.querySelectorAll("#class-diagram g.learner[tabindex='0']").length,
               injected: [...document.querySelectorAll("#teacher *")].some((element) =>
                 [...element.attributes].some((attribute) => attribute.name.startsWith("on"))) ||
                 document.querySelectorAll("#teacher b").length > 0 };
    });
    if (view.scroll > view.client || view.wide || view.diagram > height || view.table > height || view.groups !== 30 || view.cut ||
        view.injected)
      throw new Error(JSON.stringify(view));
    // Tab from the diagram's axis choice onto the first learner's points: their slope is said.
    await page.focus("input[name=class-axis]:checked");
    await page.keyboard.press("Tab");
    const focused = await page.evaluate(() => document.activeElement.getAttribute("aria-label"));
    if (focused !== (lang === "en" ? "Lernende-1: slope 0.40" : "Lernende-1: Steigung 0,40")) throw new Error("focused: " + focused);
    // Their own line shows while their points have the focus.
    if ((await page.evaluate(() => document.querySelectorAll("#class-own-line line").length)) !== 1) throw new Error("no own line on focus");
    await page.addScriptTag({ content: axeSource });
    const violations = await page.evaluate(async () => (await axe.run()).violations.map((v) => v.id));
    if (violations.length) throw new Error("in the class's results, axe finds " + violations.join(", "));
    if (lang === "en") {
      // A table copied from a series panel ("Copy table"): tab-separated, read as the file it came from.
      const pasted = await page.evaluate(() => {
        const transfer = new DataTransfer();
        transfer.setData("text/plain", "No.\tu in cm\tv in cm\th in cm\th' in cm\th' : h\tv : u\n1\t300\t200\t120\t80\t0.667\t0.667\n");
        document.getElementById("class-paste").dispatchEvent(new ClipboardEvent("paste", { clipboardData: transfer, bubbles: true, cancelable: true }));
        const rows = [...document.querySelectorAll("#class-table tbody tr")];
        return [document.getElementById("class-status").textContent, rows[rows.length - 1].children[0].textContent.trim()];
      });
      if (pasted[0] !== "31 series, 151 rows." || pasted[1] !== "Pasted table 1") throw new Error("pasted: " + pasted);
    }
    if (lang === "de") {
      await page.evaluate(() => { window.print = () => {}; document.getElementById("class-print").click(); });
      const pdf = join(TempFolder("spektrolin-class-print-"), "class.pdf");
      await page.pdf({ path: pdf, preferCSSPageSize: true });
      const pages = execFileSync("pdfinfo", [pdf], { encoding: "utf8" });
      const text = execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" });
      if (!/Pages:\s+1\n/.test(pages) || !/Page size:.*\(A4\)/.test(pages)) throw new Error("pdfinfo: " + pages);
      for (const expected of ["Klassenauswertung vom", "B = 0,40 \u00B7 b", "Lernende-1", "Lernende-30", "Steigung"])
        if (!text.includes(expected)) throw new Error("the printed page lacks " + expected + ": " + text.slice(0, 400));
      if (text.includes("Dateien wählen") || text.includes("Link kopieren")) throw new Error("controls on paper");
    }
    await context.close();
  });
}

// The class's results as a projector shows them: names break only between
// words (a word past the limit cut, the whole name on its row), the axes fit
// the class's values (b from 200 to 260 cm is no axis to 500), a count of
// one in the singular, and the browser's own printing (Ctrl+P) dates the page.
await Check("Klassenauswertung: names whole, axes fitted, singular counts, the date on Ctrl+P too", async () => {
  const { page, context } = await OpenPage(browser, { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 });
  await page.goto(pageUrl + "?sprache=de#lehrkraft");
  await page.waitForFunction(() => document.getElementById("teacher-range-g").textContent !== "");
  await page.click("#teacher-parts [data-part=class]");
  const header = "\uFEFFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n";
  await page.setInputFiles("#class-files", [{ name: "messreihe-2026-12-14-0945-Ada.csv", mimeType: "text/csv",
                                              buffer: Buffer.from(header + "1;300;200;120;80;;\r\n") }]);
  await page.waitForFunction(() => document.getElementById("class-status").textContent !== "");
  const one = await page.textContent("#class-status");
  if (one !== "1 Messreihe, 1 Messwert.") throw new Error("one: " + one);
  const names = ["Dana Ionescu", "Fatma Yılmaz", "Greta Marie Berg", "Maximiliane-Friederike von Hohenzollern-Sigmaringen"];
  await page.setInputFiles("#class-files", names.map((name, index) => ({
    name: `messreihe-2026-12-14-0945-${name}.csv`, mimeType: "text/csv",
    buffer: Buffer.from(header + [200, 230, 260].map((b, row) => [row + 1, 300, b, 120, Math.round(b * 0.4), "", ""].join(";")).join("\r\n") + "\r\n") })));
  await page.waitForFunction(() => document.getElementById("class-status").textContent.startsWith("5 "));
  const shown = await page.evaluate(() => ({
    // A word on one line, never broken inside.
    broken: [...document.querySelectorAll("#class-table .word")].filter((word) => word.getClientRects().length !== 1 ||
      word.getBoundingClientRect().height > 30).map((word) => word.textContent),
    cut: [...document.querySelectorAll("#class-table .word")].filter((word) => word.scrollWidth > word.clientWidth).map((word) => word.textContent),
    title: document.querySelector("#class-table tbody tr:last-child th").title,
    ticks: [...document.querySelectorAll("#class-diagram > text[text-anchor=middle]")].map((text) => text.textContent),
  }));
  if (shown.broken.length || JSON.stringify(shown.cut) !== JSON.stringify(["Maximiliane-Friederike", "Hohenzollern-Sigmaringen"]) ||
      shown.title !== names[3]) throw new Error("names: " + JSON.stringify(shown));
  // 0 to 300 in steps of 50: a law through 0 is drawn, and nothing past 300.
  if (shown.ticks.join(" ") !== "0 50 100 150 200 250 300") throw new Error("b axis: " + shown.ticks.join(" "));
  await page.emulateMedia({ media: "print" });
  await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
  const title = await page.textContent("#class-title");
  await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
  if (!title.startsWith("Klassenauswertung vom ") || (await page.textContent("#class-title")) !== "Klassenauswertung")
    throw new Error("printed title: " + title);
  await context.close();
});

// The lens lesson's worksheet: its own heading, whole, and task, the diagram
// 1/b over 1/g and the result's lines, on one A4 page.
await Check("the lens lesson's worksheet in a PDF: its heading whole, its task, its diagram and result lines", async () => {
  const { page, context } = await OpenPage(browser, { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 });
  await page.evaluate(() => localStorage.clear());
  await page.goto(pageUrl + "?linse=50&g=150&b=75&G=50&blende=10&abdeckung=keine&konstruktion=0&toleranz=5");
  await page.waitForFunction(() => document.getElementById("status").textContent.includes("g = 150 cm"));
  await page.click("#series-toggle");
  await page.click("#series-record");
  await page.waitForFunction(() => document.querySelectorAll("#series-table tbody tr").length === 1);
  await page.evaluate(() => { window.print = () => {}; document.getElementById("series-more").open = true;
                              document.getElementById("series-print").click(); });
  const heading = await page.evaluate(() => document.getElementById("print-heading").textContent);
  const pdf = join(TempFolder("spektrolin-lens-print-"), "lens.pdf");
  await page.pdf({ path: pdf, preferCSSPageSize: true });
  const pages = execFileSync("pdfinfo", [pdf], { encoding: "utf8" });
  const text = execFileSync("pdftotext", [pdf, "-"], { encoding: "utf8" }).replace(/\s+/g, " ");
  if (!/Pages:\s+1\n/.test(pages)) throw new Error("pdfinfo: " + pages);
  for (const expected of [heading.replace(/\s+/g, " "), "spektrolin – Linse, Messreihe vom",
                          "suche mit b das schärfste Bild auf der Mattscheibe", "1/b in 1/m", "1/g in 1/m",
                          "1/f = ______ 1/m, also f = ______ cm", "Ergebnis:"])
    if (!text.includes(expected)) throw new Error("the worksheet lacks " + JSON.stringify(expected) + ": " + text.slice(0, 600));
  if (text.includes("Lochkamera, Messreihe") || text.includes("Verändere g, G und b")) throw new Error("a pinhole sheet: " + text.slice(0, 400));
  await page.evaluate(() => localStorage.clear());
  await context.close();
});

await Check("Messreihe on a tablet in portrait: the panel below the picture, opened and used with a finger", async () => {
  const { page, context } = await OpenPage(browser, { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2,
                                                      hasTouch: true, isMobile: true });
  const Tap = async (name) => {
    const box = await page.getByRole("button", { name, exact: true }).boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  };
  await Tap("Messreihe");
  await Tap("Messwert übernehmen");
  await page.waitForFunction(() => document.querySelectorAll("#series-table tbody tr").length >= 1, null,
                             { timeout: 5000 });
  const [panelTop, canvasBottom] = await page.evaluate(() => [document.getElementById("series").getBoundingClientRect().top,
                                                              document.getElementById("screen").getBoundingClientRect().bottom]);
  if (Math.abs(panelTop - canvasBottom) > 1) throw new Error(`panel at ${panelTop}, picture ends at ${canvasBottom}`);
  await WaitForFrame(DriverOf(page), frames, "first");
  await context.close();
});

await Check("Vorhersage on a tablet: the field tapped, digits typed on the screen's keyboard, Prüfen tapped", async () => {
  const { page, context } = await OpenPage(browser, { viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2,
                                                      hasTouch: true, isMobile: true });
  await page.goto(pageUrl + "?verdeckt=B");
  await WaitForFrame(DriverOf(page), frames, "first@300,200,120,B");
  const Tap = async (locator) => {
    const box = await locator.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  };
  await Tap(page.getByRole("button", { name: "Messreihe", exact: true }));
  await Tap(page.getByRole("textbox", { name: "Meine Vorhersage: B =" }));
  await page.keyboard.type("81");
  await Tap(page.getByRole("button", { name: "Prüfen", exact: true }));
  const result = "Vorhersage 81\u00A0cm, im Bild 80\u00A0cm: 1\u00A0cm zu gro\u00DF (1\u00A0%), erlaubt 4\u00A0cm: stimmt.";
  await page.waitForFunction((said) => document.getElementById("series-status").textContent === said, result,
                             { timeout: 5000 });
  const row = await page.evaluate(() => document.querySelector("#series-table tbody tr").textContent);
  if (row !== "130020012080" + "0,6670,667" + "811") throw new Error("the row reads " + row);
  // Tapped again in the same state: said why nothing happens.
  await Tap(page.getByRole("button", { name: "Prüfen", exact: true }));
  if (!(await page.textContent("#prediction-problem")).startsWith("Schon geprüft"))
    throw new Error("a second check says " + (await page.textContent("#prediction-problem")));
  await context.close();
});

await Check("Blende on a tablet: opened and used with a finger and through the accessibility tree, a drawer over " +
            "an unchanged picture", async () => {
  const { page, context } = await OpenPage(browser, { viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2,
                                                      hasTouch: true, isMobile: true });
  const Tap = async (locator) => {
    const box = await locator.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  };
  await Tap(page.getByRole("button", { name: "Blende", exact: true }));
  await page.waitForFunction(() => !document.getElementById("aperture").hidden, null, { timeout: 5000 });
  // The picture keeps the whole window; the drawer ends above every one of the picture's buttons.
  const [panelBottom, canvasRight, buttonsTop] = await page.evaluate(() => [
    document.getElementById("aperture").getBoundingClientRect().bottom, document.getElementById("screen").getBoundingClientRect().right,
    Math.min(...[...document.querySelectorAll("#buttons button")].map((button) => button.getBoundingClientRect().top))]);
  if (canvasRight !== 1180 || panelBottom > buttonsTop)
    throw new Error(`the picture ends at ${canvasRight}, the drawer at ${panelBottom}, the buttons begin at ${buttonsTop}`);
  await WaitForFrame(DriverOf(page), frames, "first");
  // What a screen reader finds: named groups of named radios and two named selects.
  const shapes = page.getByRole("group", { name: "Form des Lochs" });
  for (const name of ["Kreis", "Quadrat", "Dreieck"])
    if ((await shapes.getByRole("radio", { name, exact: true }).count()) !== 1) throw new Error("no radio " + name);
  if ((await page.getByRole("group", { name: "Anzahl der Löcher" }).getByRole("radio").count()) !== 3)
    throw new Error("no three radios for the holes");
  await Tap(shapes.getByRole("radio", { name: "Dreieck" }));
  await page.getByRole("combobox", { name: "Lochdurchmesser D" }).selectOption({ label: "10 cm" });
  await Tap(page.getByRole("group", { name: "Anzahl der Löcher" }).getByRole("radio", { name: "3" }));
  await WaitForFrame(DriverOf(page), frames, "a10,dreieck,3,0@200,120,80");
  await page.getByRole("combobox", { name: "Linse im Loch" }).selectOption({ label: "f = 120 cm" });
  await page.getByRole("combobox", { name: "Lochdurchmesser D" }).selectOption({ label: "15 cm" });
  await page.waitForFunction(() => document.getElementById("status").textContent.includes("Wo ist das Bild scharf?"), null,
                             { timeout: 5000 });
  await Tap(page.getByRole("button", { name: "Feld schließen" }));
  await page.waitForFunction(() => document.getElementById("aperture").hidden && document.activeElement.id === "aperture-toggle",
                             null, { timeout: 5000 });
  await context.close();
});

await Check("the printed heading names the settings taken, a hidden one as ?, and no refused or foreign one; Neue Stunde " +
            "names the link's aperture; the teacher's view warns of a hidden value given in the link", async () => {
  const { page, context } = await OpenPage(browser, { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 });
  await page.goto(pageUrl + "?G=90&verdeckt=G&g=999&cmi_launch=1&blende=10");
  await page.waitForFunction(() => document.getElementById("new-lesson-ask").textContent.includes("D = 10 cm"), null,
                             { timeout: 5000 }).catch(async () => {
    throw new Error("Neue Stunde asks: " + (await page.textContent("#new-lesson-ask")));
  });
  // The law over b, beside g = 300 with G hidden: its slope would say G = 90.
  await page.click("#series-toggle");
  await page.click("#series-record");
  await page.waitForFunction(() => document.querySelectorAll("#series-table tbody tr").length === 1, null, { timeout: 5000 });
  const law = await page.evaluate(() => [...document.querySelectorAll("#series-diagram .law")].map((line) => line.textContent));
  if (law.join(" | ") !== "B = ? \u00B7 b | ? = G : g") throw new Error("the law reads " + law);
  await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
  const heading = await page.textContent("#print-heading");
  if (!heading.endsWith("Einstellungen: G = ? zu Beginn, G verdeckt, Vorhersage ± 5 %, Loch D = 10 cm") ||
      /90|999|cmi/.test(heading))
    throw new Error("the printed heading: " + heading);
  await page.goto(pageUrl + "#lehrkraft");
  await page.waitForFunction(() => document.getElementById("teacher-range-g").textContent === "50 bis 370");
  await page.fill("#teacher-G", "90");
  await page.check("#teacher-hidden input[value=G]");
  const note = await page.textContent("#teacher-note");
  if (!note.includes("G ist verdeckt und steht nur verschlüsselt im Link")) throw new Error("the teacher's note: " + note);
  // Out of sight: G=90 as the hex digits of its setting, which the program reads back.
  const link = await page.textContent("#teacher-link");
  if (!link.includes("werte=473d3930") || /G=90/.test(link)) throw new Error("the link: " + link);
  // A hidden f: the lens goes out of sight too, with its warning.
  await page.selectOption("#teacher-linse", "60");
  await page.check("#teacher-hidden input[value=f]");
  const lensLink = await page.textContent("#teacher-link");
  if (!lensLink.includes("werte=473d3930266c696e73653d3630") || /linse=/.test(lensLink)) throw new Error("the link: " + lensLink);
  if (!(await page.textContent("#teacher-note")).includes("f ist verdeckt")) throw new Error("no warning for f");
  await page.goto(lensLink);
  await page.waitForFunction(() => window.Module && Module._WebApertureRequest, null, { timeout: 5000 });
  await page.click("#aperture-toggle");
  await page.waitForFunction(() => {
    const lens = document.getElementById("aperture-lens");
    return lens.disabled && lens.selectedOptions.length && lens.selectedOptions[0].text === "f = ? cm";
  }, null, { timeout: 5000 }).catch(() => { throw new Error("the link's lens is not hidden"); });
  if (!(await page.textContent("#aperture-values")).includes("Linse mit f")) throw new Error("the link's lesson has no lens");
  await page.goto(pageUrl + "#lehrkraft");
  await page.waitForFunction(() => document.getElementById("teacher-range-g").textContent === "50 bis 370");
  await page.fill("#teacher-G", "90");
  await page.check("#teacher-hidden input[value=G]");
  await page.uncheck("#teacher-hidden input[value=G]");
  if ((await page.textContent("#teacher-note")) !== "") throw new Error("a warning with nothing hidden");
  await context.close();
});

await Check("Messreihe: two tabs recording in turn keep every row (each reads the other's before it saves)", async () => {
  const { page: first, context } = await OpenPage(browser, { viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 });
  await first.evaluate(() => localStorage.clear());
  const second = await context.newPage();
  await second.goto(pageUrl);
  await WaitForFrame(DriverOf(second), frames, "first");
  const keys = async (page, pressed) => {
    await page.bringToFront();
    await page.locator("#screen").focus();
    for (const key of pressed) await page.keyboard.press(key);
  };
  const kept = () => first.evaluate(() => (localStorage.getItem("spektrolin-messreihe") || "").split("\r\n")
    .slice(1).filter((line) => line).map((line) => line.split(";")[1]).join());
  const waitKept = async (wanted) => {
    for (const start = Date.now(); Date.now() - start < 5000; await first.waitForTimeout(50))
      if ((await kept()) === wanted) return;
    throw new Error(`kept g: ${await kept()}, not ${wanted}`);
  };
  await keys(first, ["m"]);
  await waitKept("300");
  await keys(second, ["l", "m"]);
  await waitKept("300,302");
  await keys(first, ["l", "l", "m"]);
  await waitKept("300,302,304");
  await context.close();
});

await Check("Messreihe: a stored series that cannot be read is kept aside and said once", async () => {
  const { page, context } = await OpenPage(browser, { viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 });
  await page.evaluate(() => { localStorage.clear(); localStorage.setItem("spektrolin-messreihe", "kaputt;;"); });
  await page.reload();
  await WaitForFrame(DriverOf(page), frames, "first");
  const kept = await page.evaluate(() => [localStorage.getItem("spektrolin-messreihe.bak"),
                                          document.getElementById("series-note").textContent]);
  if (kept[0] !== "kaputt;;") throw new Error("kept aside: " + kept[0]);
  if (!kept[1].includes("nicht lesbar")) throw new Error("note: " + kept[1]);
  await context.close();
});

await Check("Messreihe: a stored series that can be neither read nor put aside (the storage is full) is never written over",
  async () => {
    const { page, context } = await OpenPage(browser, { viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 });
    await page.evaluate(() => {
      localStorage.clear();
      localStorage.setItem("spektrolin-messreihe", "kaputt;;");
      // Fill the origin's storage to the last few characters.
      for (let size = 1 << 20, n = 0; size >= 1; size >>= 1)
        for (;;) {
          try { localStorage.setItem("f" + n++, "x".repeat(size)); } catch (error) { break; }
        }
    });
    await page.reload();
    await WaitForFrame(DriverOf(page), frames, "first");
    const note = await page.evaluate(() => document.getElementById("series-note").textContent);
    if (!note.includes("nicht lesbar und bleibt unverändert")) throw new Error("note: " + note);
    await page.mouse.click(...(await CssPointOf(DriverOf(page), 20, 300)));
    await page.keyboard.press("m");
    await page.waitForFunction(() => document.querySelectorAll("#series-table tbody tr").length === 1, null, { timeout: 5000 });
    const kept = await page.evaluate(() => localStorage.getItem("spektrolin-messreihe"));
    if (kept !== "kaputt;;") throw new Error("the stored text became " + JSON.stringify(kept));
    // With no series kept and the storage full, a record is said as the
    // browser's storage refusing, not as a folder.
    await page.evaluate(() => localStorage.removeItem("spektrolin-messreihe"));
    await page.reload();
    await WaitForFrame(DriverOf(page), frames, "first");
    await page.mouse.click(...(await CssPointOf(DriverOf(page), 20, 300)));
    await page.keyboard.press("m");
    await page.waitForFunction(() => document.getElementById("series-note").textContent !== "", null, { timeout: 5000 });
    const refused = await page.evaluate(() => document.getElementById("series-note").textContent);
    // The record is said, and the warning stands beside it until a save works.
    if (!refused.startsWith("Messwert 1 übernommen") ||
        !refused.endsWith(" Die Messreihe kann im Speicher des Browsers nicht gespeichert werden: Er ist voll oder " +
                          "gesperrt. Die Messwerte bleiben erhalten, solange die Seite offen ist.")) throw new Error("the note: " + refused);
    // The warning stays while the table is shown anew (here in the other language).
    await page.click("#language-en");
    await page.waitForFunction(() => document.documentElement.lang === "en", null, { timeout: 5000 });
    const stayed = await page.evaluate(() => document.getElementById("series-note").textContent);
    await page.evaluate(() => localStorage.clear());
    if (stayed !== refused) throw new Error("after the switch the note is " + JSON.stringify(stayed));
    await context.close();
  });

await Check("Messreihe: stored text far larger than any series is put aside unread, and the page starts", async () => {
  const { page, context } = await OpenPage(browser, { viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 });
  const large = "Nr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n" + "1;300;200;120;80;0,667;0,667\r\n".repeat(10000);
  await page.evaluate((text) => { localStorage.clear(); localStorage.setItem("spektrolin-messreihe", text); }, large);
  await page.reload();
  await WaitForFrame(DriverOf(page), frames, "first");
  const [aside, note] = await page.evaluate(() => [localStorage.getItem("spektrolin-messreihe.bak"),
                                                   document.getElementById("series-note").textContent]);
  await page.evaluate(() => localStorage.clear());
  if (aside !== large) throw new Error("kept aside: " + (aside || "").length + " characters");
  if (!note.includes("„spektrolin-messreihe.bak“")) throw new Error("note: " + note);
  await context.close();
});

await Check("English: the storage's messages, the table's numbers and words, the file and the teacher's link are English",
  async () => {
    const { page, context } = await OpenPage(browser, { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 });
    await page.evaluate(() => { localStorage.clear(); localStorage.setItem("spektrolin-messreihe", "kaputt;;"); });
    await page.goto(pageUrl + "?sprache=en&blende=4&linse=100&b=150&G=120&scharf=zeigen");
    await page.waitForFunction(() => document.documentElement.lang === "en");
    // The series is read after the first frame is shown: its note comes a moment after the language.
    await page.waitForFunction(() => document.getElementById("series-note").textContent !== "", null, { timeout: 5000 })
      .catch(() => {});
    const note = await page.evaluate(() => document.getElementById("series-note").textContent);
    if (note !== "The saved series could not be read and is now in the browser's storage under “spektrolin-messreihe.bak”. " +
                 "A new series begins.") throw new Error("note: " + note);
    await page.mouse.click(...(await CssPointOf(DriverOf(page), 20, 300)));
    await page.keyboard.press("m");
    await page.waitForFunction(() => document.querySelectorAll("#series-table tbody tr").length === 1, null, { timeout: 5000 });
    const [row, saved, copied] = await page.evaluate(() => [
      [...document.querySelector("#series-table tbody tr").children].map((cell) => cell.textContent).join(" "),
      spektrolinSeriesText, spektrolinTabText()]);
    if (row !== "1 300 150 120 60 0.500 0.500 4 Circle 1 0.0 0.000 28 100 yes 0.333 0.667 100.0")
      throw new Error("the row: " + row);
    if (!saved.startsWith("No.,u in cm,v in cm,h in cm,h' in cm,h' : h,v : u,D in cm,Shape,Holes") ||
        !saved.endsWith("1,300,150,120,60,0.500,0.500,4,Circle,1,0.0,0.000,28,100,yes,0.333,0.667,100.0\r\n"))
      throw new Error("the file: " + JSON.stringify(saved));
    if (!copied.includes("\t0.500\t0.500\t4\tCircle\t1\t0.0\t")) throw new Error("the clipboard's text: " + JSON.stringify(copied));
    await page.goto(pageUrl + "?sprache=en#lehrkraft");
    await page.waitForFunction(() => document.getElementById("teacher-range-g").textContent === "50 to 370");
    await page.fill("#teacher-b", "300");
    const teacherNote = await page.textContent("#teacher-note");
    if (teacherNote !== "v takes a whole number from 60 to 258 (cm).") throw new Error("the note: " + teacherNote);
    await page.fill("#teacher-b", "150");
    const link = await page.textContent("#teacher-link");
    if (link !== pageUrl + "?b=150&sprache=en") throw new Error("the link is " + link);
    await page.evaluate(() => localStorage.clear());
    await context.close();
  });

await Check("the teacher's view makes a link of its settings, its QR code decodes to it, and it opens them",
  async () => {
    const { page, context } = await OpenPage(browser, { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 });
    await context.grantPermissions(["clipboard-read", "clipboard-write"]);
    await page.goto(pageUrl + "#lehrkraft");
    await page.waitForFunction(() => document.getElementById("teacher-range-g").textContent === "50 bis 370");
    // A value out of range is named and left out; a good one replaces it.
    await page.fill("#teacher-b", "300");
    const note = await page.textContent("#teacher-note");
    if (!note.includes("60 bis 258")) throw new Error("the note says: " + note);
    if ((await page.textContent("#teacher-link")).includes("b=")) throw new Error("a refused value is in the link");
    await page.fill("#teacher-g", "250");
    await page.fill("#teacher-b", "150");
    await page.fill("#teacher-G", "100");
    await page.check("#teacher-hidden input[value=B]");
    // The prediction's tolerance: refused out of its range, in the link within it.
    await page.fill("#teacher-toleranz", "60");
    if (!(await page.textContent("#teacher-note")).includes("1 bis 50")) throw new Error("60 % was not refused");
    await page.fill("#teacher-toleranz", "10");
    if ((await page.textContent("#teacher-predicted")).indexOf("Vorhergesagt wird B") !== 0)
      throw new Error("the view says " + (await page.textContent("#teacher-predicted")));
    if ((await page.textContent("#teacher-link")) !== pageUrl + "?g=250&b=150&G=100&verdeckt=B&toleranz=10&sprache=de")
      throw new Error("the link with a tolerance is " + (await page.textContent("#teacher-link")));
    await page.fill("#teacher-toleranz", "");
    const link = await page.textContent("#teacher-link");
    // The view's language goes into the link: a tablet set to English gets the German lesson.
    if (link !== pageUrl + "?g=250&b=150&G=100&verdeckt=B&sprache=de") throw new Error("the link is " + link);
    if ((await page.textContent("#teacher-note")) !== "") throw new Error("a note, though the settings are good");
    // The view's own language buttons, over the page's: English makes an English lesson's link.
    await page.click("#teacher-bar [data-language=en]");
    await page.waitForFunction(() => document.getElementById("teacher-range-g").textContent === "50 to 370");
    if (!(await page.textContent("#teacher-link")).endsWith("&sprache=en")) throw new Error("in English the link is " + (await page.textContent("#teacher-link")));
    await page.click("#teacher-bar [data-language=de]");
    await page.waitForFunction(() => document.getElementById("teacher-range-g").textContent === "50 bis 370");
    // Keys in the form are not the program's.
    await page.focus("#teacher-hidden input[value=g]");
    await page.keyboard.press("l");
    await page.keyboard.press("ArrowRight");
    await page.waitForTimeout(300);
    await WaitForFrame(DriverOf(page), frames, "first", 100).catch(() => {
      throw new Error("a key typed in the teacher's view reached the program");
    });
    // The code as the screen shows it, decoded by zbar; modules of at least
    // four pixels with a quiet zone of four.
    const shot = join(TempFolder("spektrolin-qr-"), "code.png");
    await page.locator("#teacher-qr").screenshot({ path: shot });
    const decoded = execFileSync("zbarimg", ["--raw", "--quiet", "--nodbus", shot], { encoding: "utf8" }).trim();
    if (decoded !== link) throw new Error("the QR code says " + decoded);
    const width = await page.evaluate(() => document.getElementById("teacher-qr").width);
    const image = DecodePng(readFileSync(shot));
    let firstDark = -1;
    for (let x = 0; x < image.width && firstDark < 0; ++x)
      if (image.pixels[(Math.floor(image.height / 2) * image.width + x) * image.channels] < 128) firstDark = x;
    if (width < 200 || firstDark < 16) throw new Error(`the code is ${width} pixels wide, its first dark at ${firstDark}`);
    await page.addScriptTag({ content: axeSource });
    const violations = await page.evaluate(async () => (await axe.run()).violations.map((v) => v.id));
    if (violations.length) throw new Error("in the teacher's view, axe finds " + violations.join(", "));
    await page.click("#teacher-copy");
    await page.waitForFunction(() => document.getElementById("teacher-status").textContent !== "");
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    if (copied !== link) throw new Error("copied: " + copied);
    // Opened, the link gives its settings; back from the view, the picture is as before.
    await page.click("#teacher-link");
    await WaitForFrame(DriverOf(page), frames, "first@250,150,100,B");
    await page.goto(pageUrl + "#lehrkraft");
    await page.evaluate(() => { window.location.hash = ""; });
    await page.waitForFunction(() => document.getElementById("teacher").hidden);
    await WaitForFrame(DriverOf(page), frames, "first");
    await context.close();
  });

// In a learning platform's frame on a laptop (about 1000 x 600) the widest
// table scrolls inside its panel, and its caption wraps within the panel.
await Check("1000 x 600: the widest table scrolls in its box, its caption stays in sight", async () => {
  const context = await browser.newContext({ locale: "de-DE", viewport: { width: 1000, height: 600 } });
  const page = await context.newPage();
  await page.goto(pageUrl + "?verdeckt=B&blende=10");
  await page.waitForFunction(() => document.getElementById("status").textContent !== "", null, { timeout: 8000 });
  await page.click("#series-toggle");
  await page.fill("#prediction-value", "87");
  await page.press("#prediction-value", "Enter");
  await page.waitForFunction(() => document.querySelectorAll("#series-table tbody tr").length === 1, null,
                             { timeout: 5000 });
  const fit = await page.evaluate(() => {
    const panel = document.getElementById("series"), box = document.getElementById("series-table-box");
    const caption = document.querySelector("#series caption").getBoundingClientRect();
    return { scrolls: box.scrollWidth > box.clientWidth && panel.scrollWidth <= panel.clientWidth, right: caption.right,
             inside: panel.getBoundingClientRect().left + panel.clientWidth };
  });
  if (!fit.scrolls || fit.right > fit.inside) throw new Error(JSON.stringify(fit));
  await context.close();
});

// On a projector and a tablet the whole teacher's view is in sight, the code
// beside the settings: nothing to scroll to before "Link kopieren".
for (const [width, height, ratio, query] of [[1366, 768, 1, ""], [1180, 820, 2, "?sprache=en"]]) {
  await Check(`${width} x ${height}${query ? ", English" : ""}: the teacher's view fits without scrolling`, async () => {
    const context = await browser.newContext({ locale: "de-DE", viewport: { width, height }, deviceScaleFactor: ratio,
                                               hasTouch: true });
    const page = await context.newPage();
    await page.goto(pageUrl + query + "#lehrkraft");
    await page.waitForFunction(() => document.getElementById("teacher-range-g").textContent !== "");
    await page.check("#teacher-hidden input[value=B]");
    const view = await page.evaluate(() => {
      const teacher = document.getElementById("teacher");
      const box = (id) => document.getElementById(id).getBoundingClientRect();
      return { scroll: teacher.scrollHeight, client: teacher.clientHeight, wide: teacher.scrollWidth > teacher.clientWidth,
               copy: box("teacher-copy").bottom, file: box("teacher-file").bottom, code: box("teacher-qr").left,
               settings: box("teacher-settings").right };
    });
    if (view.scroll > view.client || view.wide || view.copy > height || view.file > height || view.code < view.settings)
      throw new Error(JSON.stringify(view));
    await context.close();
  });
}

await Check("a browser set to English gets the English page; ?sprache=de overrides it", async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 }, locale: "en-GB" });
  const page = await context.newPage();
  await page.goto(pageUrl);
  await WaitForFrame(DriverOf(page), frames, "en:first");
  if ((await page.evaluate(() => document.documentElement.lang)) !== "en") throw new Error("lang is not en");
  await page.goto(pageUrl + "?sprache=de");
  await WaitForFrame(DriverOf(page), frames, "first");
  await context.close();
});

// A teacher's projector (1366 x 768) and a learner's tablet (1180 x 820),
// in both languages: the aperture's table fits its panel without sideways
// scrolling, the panel's buttons say what they do, and "Neue Stunde" brings
// back the lesson's start after a question.
for (const [width, height, ratio, query] of [[1366, 768, 1, ""], [1180, 820, 2, "?sprache=en"]]) {
  await Check(`${width} x ${height}${query ? ", English" : ""}: the aperture's table fits, and a new lesson starts afresh`,
              async () => {
    const context = await browser.newContext({ locale: "de-DE", viewport: { width, height }, deviceScaleFactor: ratio,
                                               hasTouch: true });
    const page = await context.newPage();
    const driver = DriverOf(page);
    const english = query !== "";
    await page.goto(pageUrl + query);
    await WaitForFrame(driver, frames, english ? "en:first" : "first");
    await page.evaluate(() => localStorage.clear());
    await page.locator("#screen").focus();
    for (const key of ["b", "+", "+", "h", "m", "l", "m"]) await page.keyboard.press(key);
    if (!(await page.getByRole("button", { name: english ? "Close panel" : "Feld schließen" }).isVisible()))
      throw new Error("the aperture panel's close button");
    await page.keyboard.press("b");
    await page.getByRole("button", { name: english ? "Series" : "Messreihe", exact: true }).click();
    await page.waitForFunction(() => document.querySelectorAll("#series-table tbody tr").length === 2, null,
                               { timeout: 5000 });
    const fit = await page.evaluate(() => {
      const panel = document.getElementById("series"), table = document.getElementById("series-table");
      const headers = [...table.querySelectorAll("thead tr:first-child th")].filter((th) => th.offsetWidth > 0);
      return { panel: panel.clientWidth, scroll: panel.scrollWidth, table: table.offsetWidth,
               tall: headers.filter((th) => th.offsetHeight > 30).map((th) => th.textContent),
               row: [...table.querySelectorAll("tbody tr:last-child > *")].filter((cell) => cell.offsetWidth > 0)
                 .map((cell) => cell.textContent).join(" ") };
    });
    if (fit.scroll > fit.panel || fit.tall.length)
      throw new Error("the table does not fit its panel: " + JSON.stringify(fit));
    // g 302 (the tree moved left), b 200, G 120, B 79; D 2 cm, round, two holes; S = 2 * 502 / 302.
    const row = english ? "2 302 200 120 79 2 Circle 2 3.3 1.662 4" : "2 302 200 120 79 2 Kreis 2 3,3 1,662 4";
    if (!fit.row.startsWith(row)) throw new Error("the row: " + fit.row);
    await page.getByText(english ? "Save, print, delete" : "Speichern, Drucken, Löschen").click();
    await page.getByRole("button", { name: english ? "New lesson" : "Neue Stunde" }).click();
    await page.getByRole("button", { name: english ? "Yes, new lesson" : "Ja, neue Stunde" }).click();
    await page.waitForFunction(() => document.getElementById("series").hidden && document.getElementById("aperture").hidden,
                               null, { timeout: 5000 });
    await WaitForFrame(driver, frames, english ? "en:first" : "first");
    const kept = await page.evaluate(() => localStorage.getItem("spektrolin-messreihe"));
    if (kept.trim().split("\r\n").length !== 1) throw new Error("kept after a new lesson: " + JSON.stringify(kept));
    await context.close();
  });
}

await Check("a browser without WebAssembly SIMD (an iPad before iPadOS 16.4) or DecompressionStream is told so, in both " +
            "languages, not left empty",
            async () => {
  const context = await browser.newContext({ locale: "de-DE", viewport: { width: 1024, height: 768 } });
  // Such a browser's answer to the check: SIMD code does not validate.
  await context.addInitScript(() => { WebAssembly.validate = () => false; });
  const page = await context.newPage();
  await page.goto(pageUrl);
  await page.waitForFunction(() => !document.getElementById("too-old").hidden, null, { timeout: 5000 });
  const [shown, stage] = await page.evaluate(() => [document.getElementById("too-old").innerText,
                                                    document.getElementById("stage").hidden]);
  if (!shown.includes("Dieser Browser ist zu alt") || !shown.includes("This browser is too old") || !stage ||
      !shown.includes("Firefox ab Version 113"))
    throw new Error("the message: " + JSON.stringify(shown));
  await context.close();
  // One without DecompressionStream (Firefox 89 to 112) cannot unpack the program: the same message.
  const unpacking = await browser.newContext({ locale: "de-DE", viewport: { width: 1024, height: 768 } });
  await unpacking.addInitScript(() => { delete window.DecompressionStream; });
  const older = await unpacking.newPage();
  await older.goto(pageUrl);
  await older.waitForFunction(() => !document.getElementById("too-old").hidden, null, { timeout: 5000 });
  if (!(await older.evaluate(() => document.getElementById("stage").hidden))) throw new Error("the picture's stage shows");
  await unpacking.close();
});

// Why a button stopped stands on screen with no panel open (tree and camera
// at the wall's 125 cm), a recorded row in the open aperture panel, and
// each panel's switch stays in reach while the other is open.
await Check("stops and a recorded row are said on screen wherever the learner is; no panel covers a switch", async () => {
  const { page, context } = await OpenPage(browser, { viewport: { width: 1180, height: 820 }, deviceScaleFactor: 1 });
  await page.goto(pageUrl + "?g=192");  // B = 125 cm
  await page.waitForFunction(() => document.getElementById("status").textContent.includes("g = 192 cm"));
  const pressButton = async (index) => {
    const box = await page.locator("#buttons button").nth(index).boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  };
  const noteIs = (text) => page.waitForFunction((expected) => {
    const note = document.getElementById("page-note");
    return !note.hidden && note.textContent === expected;
  }, text, { timeout: 5000 }).catch(async () => {
    throw new Error("the note: " + await page.evaluate(() => document.getElementById("page-note").outerHTML));
  });
  await pressButton(2);  // the tree to the right
  await noteIs("Das Bild wäre größer als die Rückwand: den Baum kleiner machen oder die Kamera kürzer.");
  await pressButton(6);  // the camera longer
  await noteIs("Das Bild wäre größer als die Rückwand: den Baum kleiner machen oder weiter weg stellen.");
  await page.click("#aperture-toggle");
  for (const id of ["aperture-toggle", "series-toggle"]) {
    const hit = await page.evaluate((id) => {
      const box = document.getElementById(id).getBoundingClientRect();
      return document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2).id;
    }, id);
    if (hit !== id) throw new Error(`with the aperture open, the middle of ${id} is ${hit}`);
  }
  await page.click("#aperture-record");
  await page.waitForFunction(() => document.getElementById("aperture-said").textContent.startsWith("Messwert 1 übernommen: g = 192 cm"),
                             null, { timeout: 5000 });
  // In view within the panel, which may scroll.
  const [saidBottom, panelBottom] = await page.evaluate(() => [document.getElementById("aperture-said").getBoundingClientRect().bottom,
                                                               document.getElementById("aperture").getBoundingClientRect().bottom]);
  if (saidBottom > panelBottom + 1) throw new Error(`the note ends at ${saidBottom}, the panel at ${panelBottom}`);
  await page.click("#series-toggle");
  if (await page.evaluate(() => document.getElementById("series").hidden || !document.getElementById("aperture").hidden))
    throw new Error("the series switch did not open the series in the aperture's place");
  await page.evaluate(() => localStorage.clear());
  await context.close();
});

// For a finger, each of the picture's buttons answers within its share of the
// button bar: taps at its middle and 20 CSS px above and below it hit it, with
// either panel open too; a mouse click in a gap between buttons hits nothing.
for (const [width, height] of [[1180, 820], [1024, 768]]) {
  await Check(`${width} x ${height}, touch: each button's target is its share of the bar, a mouse keeps the exact one`,
    async () => {
      const { page, context } = await OpenPage(browser, { viewport: { width, height }, deviceScaleFactor: 2, hasTouch: true });
      const values = () => page.evaluate(() => {
        const said = document.getElementById("status").textContent;
        return ["g", "b", "G"].map((name) => Number((said.match(new RegExp(" " + name + " = (\\d+) cm")) || [])[1]));
      });
      // The object's four buttons and the camera's two: which value each moves, and which way.
      const effects = [[0, 2], [0, -2], [2, -1], [2, 1], [1, -2], [1, 2]];
      const pictureSize = () => page.evaluate(() => [spektrolinView.width, spektrolinView.height].join(" x "));
      const fullSize = await pictureSize();
      for (const panel of ["", "series-toggle", "aperture-toggle"]) {
        if (panel) await page.locator("#" + panel).tap();
        await page.waitForTimeout(300);
        // Opened by a finger, a panel is a drawer: the picture keeps its size.
        if (await pictureSize() !== fullSize) throw new Error(`with ${panel} the picture is ${await pictureSize()}, not ${fullSize}`);
        for (const [index, [value, step]] of effects.entries()) {
          const box = await page.locator("#buttons button").nth(index + 1).boundingBox();
          for (const dy of [0, -20, 20]) {
            const before = await values();
            await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2 + dy);
            await page.waitForFunction(([v, expected]) => {
              const said = document.getElementById("status").textContent;
              const m = said.match(new RegExp(" " + ["g", "b", "G"][v] + " = (\\d+) cm"));
              return m && Number(m[1]) === expected;
            }, [value, before[value] + step], { timeout: 5000 }).catch(async () => {
              throw new Error(`panel ${panel || "none"}, button ${index + 1}, ${dy} px: ${JSON.stringify(before)} -> ` +
                              JSON.stringify(await values()));
            });
          }
        }
        // The mouse in the gap between the object's and the camera's buttons: nothing.
        const larger = await page.locator("#buttons button").nth(4).boundingBox();
        const shorter = await page.locator("#buttons button").nth(5).boundingBox();
        const before = await values();
        await page.mouse.click((larger.x + larger.width + shorter.x) / 2, larger.y + larger.height / 2);
        await page.waitForTimeout(400);
        if (JSON.stringify(await values()) !== JSON.stringify(before)) throw new Error("a mouse click in the gap acted");
        if (panel) await page.locator("#" + panel).tap();
      }
      await context.close();
    });
}

await Check("the page requests nothing but itself", async () => {
  const others = requests.filter((url) => url !== pageUrl && !url.startsWith(pageUrl + "?") &&
                                          !url.startsWith(pageUrl + "#"));
  if (others.length) throw new Error(others.join(", "));
});

await browser.close();
const size = statSync(pagePath).size;
console.log(`page: ${(size / 1024).toFixed(0)} KB`);
Finish();
