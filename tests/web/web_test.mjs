// Opens build-web/spektrolin.html from file:// in Debian's headless Chromium
// and uses it as a learner would, comparing the canvas with the frames the
// desktop build draws for the same states.
//
// Usage: node web_test.mjs PAGE.html FRAMES_TOOL
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { inflateSync } from "node:zlib";
import { chromium } from "playwright-core";

const [page_, framesTool] = process.argv.slice(2);
const pagePath = resolve(page_);
const frameDirectory = mkdtempSync(join(tmpdir(), "spektrolin-frames-"));

// The frames, drawn by the desktop build's own code.
const states = ["first", "200,120,82", "200,120,80", "200,120,78", "200,122,78", "200,121,78", "198,121,78"];
execFileSync(framesTool, [frameDirectory, ...states]);

// Reads what the frames tool writes: 8-bit RGB, filter 0 on every row.
function ReadFrame(state) {
  const file = readFileSync(join(frameDirectory, (state === "first" ? state : state.replaceAll(",", "_")) + ".png"));
  const chunks = [];
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at);
    if (file.toString("latin1", at + 4, at + 8) === "IDAT") chunks.push(file.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(chunks));
  const rgb = Buffer.alloc(640 * 480 * 3);
  for (let y = 0; y < 480; ++y) raw.copy(rgb, y * 1920, y * 1921 + 1, y * 1921 + 1921);
  return rgb.toString("base64");
}

let passed = 0;
let failed = 0;
async function Check(name, body) {
  try {
    await body();
    ++passed;
    console.log("ok   " + name);
  } catch (error) {
    ++failed;
    console.log("FAIL " + name + ": " + error.message);
  }
}

// How many canvas pixels differ from the frame; the canvas is read back at
// its own 640 x 480, whatever the page's scale.
async function Differences(page, state) {
  return page.evaluate((expected) => {
    const rgb = Uint8Array.from(atob(expected), (c) => c.charCodeAt(0));
    const shown = context.getImageData(0, 0, 640, 480).data;
    let count = 0;
    for (let i = 0, j = 0; i < rgb.length; i += 3, j += 4)
      if (shown[j] !== rgb[i] || shown[j + 1] !== rgb[i + 1] || shown[j + 2] !== rgb[i + 2]) ++count;
    return count;
  }, ReadFrame(state));
}

async function WaitForFrame(page, state, timeout = 5000) {
  const start = Date.now();
  let differences = -1;
  while (Date.now() - start < timeout) {
    differences = await Differences(page, state);
    if (differences === 0) return Date.now() - start;
    await page.waitForTimeout(20);
  }
  throw new Error(`${differences} pixels differ from the frame of ${state}`);
}

// A click at a page pixel, through the canvas's scale.
async function ClickAt(page, x, y) {
  const box = await page.locator("#screen").boundingBox();
  await page.mouse.click(box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 480);
}

async function Pixel(page, x, y) {
  return page.evaluate(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)), [x, y]);
}

async function OpenPage(browser, options) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  await page.goto("file://" + pagePath);
  await WaitForFrame(page, "first");
  // The first frame is the last whole picture the page drew before any input;
  // performance.now() counts from navigation.
  return { page, context, firstFrameMs: await page.evaluate(() => spektrolinWholePictureAt) };
}

const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});

let firstFrameMs = -1;
await Check("the first frame equals the desktop's first frame", async () => {
  const opened = await OpenPage(browser, { viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 });
  firstFrameMs = opened.firstFrameMs;
  await opened.context.close();
});

const { page, context } = await OpenPage(browser, { viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 });

await Check("buttons and the keys l, g and k show the frames of their states", async () => {
  const steps = [
    ["click", 209, "200,120,82"], ["click", 184, "200,120,80"], ["key", "l", "200,120,78"],
    ["key", "g", "200,122,78"], ["key", "k", "200,121,78"], ["click", 290, "198,121,78"],
    ["click", 385, "200,120,80"],
  ];
  for (const [kind, what, state] of steps) {
    if (kind === "click") await ClickAt(page, what, 465);
    else await page.keyboard.press(what);
    await WaitForFrame(page, state);
  }
});

await Check("the info knob shows the panel and a key removes it", async () => {
  await ClickAt(page, 156, 465);
  await page.waitForFunction(() => {
    const p = context.getImageData(100, 100, 1, 1).data;
    return p[0] === 0 && p[1] === 0 && p[2] === 255;
  }, null, { timeout: 3000 });
  const inside = await Pixel(page, 110, 200);
  if (inside.join() !== "255,255,170") throw new Error("the panel's inside is " + inside);
  await page.keyboard.press("x");
  await WaitForFrame(page, "200,120,80");
});

await Check("an instant click acts exactly once", async () => {
  await page.evaluate(() => {
    const box = canvas.getBoundingClientRect();
    const at = { clientX: box.left + 209.5 * box.width / 640, clientY: box.top + 465.5 * box.height / 480,
                 button: 0, buttons: 1, pointerId: 1, bubbles: true };
    canvas.dispatchEvent(new PointerEvent("pointerdown", at));
    canvas.dispatchEvent(new PointerEvent("pointerup", { ...at, buttons: 0 }));
  });
  await WaitForFrame(page, "200,120,82");
  await page.waitForTimeout(300);
  if ((await Differences(page, "200,120,82")) !== 0) throw new Error("the click acted more than once");
});

await Check("e ends the program and shows the end screen", async () => {
  await page.keyboard.press("e");
  await page.waitForFunction(() => spektrolinEnded === true, null, { timeout: 3000 });
  const corner = await Pixel(page, 5, 5);
  if (corner.join() !== "32,32,32") throw new Error("the end screen's background is " + corner);
});
await context.close();

await Check("at devicePixelRatio 2 in a large window the picture is scaled by a whole factor", async () => {
  const opened = await OpenPage(browser, { viewport: { width: 1600, height: 1200 }, deviceScaleFactor: 2 });
  const box = await opened.page.locator("#screen").boundingBox();
  // 3200 x 2400 device pixels hold the picture five times: 1600 x 1200 CSS pixels.
  if (box.width !== 1600 || box.height !== 1200) throw new Error(`shown at ${box.width} x ${box.height}`);
  await ClickAt(opened.page, 209, 465);
  await WaitForFrame(opened.page, "200,120,82");
  // 2000 x 1600 device pixels hold it three times: 960 x 720 CSS pixels.
  await opened.page.setViewportSize({ width: 1000, height: 800 });
  await opened.page.waitForFunction(() => canvas.getBoundingClientRect().width === 960, null, { timeout: 3000 });
  await ClickAt(opened.page, 184, 465);
  await WaitForFrame(opened.page, "200,120,80");
  await opened.context.close();
});

await browser.close();
const size = statSync(pagePath).size;
console.log(`page: ${(size / 1024).toFixed(0)} KB; first frame ${firstFrameMs.toFixed(0)} ms after navigation`);
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
