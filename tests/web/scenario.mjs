// The pixel checks every browser engine runs on the page: the first frame,
// then clicks and keys giving the frames of the expected states, and the end.
// The picture on the canvas is compared with the frames the desktop build
// draws, by the scaling rule (a canvas pixel wholly inside one picture pixel
// has exactly its colour, a straddling one the area-weighted average within
// one unit), so it holds at any size and device pixel ratio.
//
// A driver gives: evaluate(functionSource, argument) -> result,
// click(cssX, cssY), press(key), wait(ms).
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { inflateSync } from "node:zlib";

export const states = ["first", "200,120,82", "200,120,80", "200,120,78", "200,122,78", "200,121,78", "198,121,78",
                       "200,120,84", "200,120,86"];

// A PNG file's pixels: 8-bit RGB or RGBA, not interlaced, any row filters.
export function DecodePng(file) {
  const width = file.readUInt32BE(16), height = file.readUInt32BE(20);
  const channels = file[25] === 6 ? 4 : 3;
  const chunks = [];
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at);
    if (file.toString("latin1", at + 4, at + 8) === "IDAT") chunks.push(file.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + x] = (value + predictor) & 0xFF;
    }
  }
  return { width, height, channels, pixels };
}

// The frames, drawn by the desktop build's own code; base64 RGB by state.
export function DrawFrames(framesTool) {
  const directory = mkdtempSync(join(tmpdir(), "spektrolin-frames-"));
  execFileSync(framesTool, [directory, ...states]);
  const frames = {};
  for (const state of states) {
    const file = readFileSync(join(directory, (state === "first" ? state : state.replaceAll(",", "_")) + ".png"));
    frames[state] = DecodePng(file).pixels.toString("base64");
  }
  return frames;
}

// Named checks of one engine, counted; Finish prints the count and ends the
// process with the right status.
export function Checker(engine) {
  let passed = 0;
  let failed = 0;
  return {
    check: async (name, body) => {
      try {
        await body();
        ++passed;
        console.log(`ok   ${engine}: ${name}`);
      } catch (error) {
        ++failed;
        console.log(`FAIL ${engine}: ${name}: ${error.message}`);
      }
    },
    Finish: () => {
      console.log(`${engine}: ${passed} passed, ${failed} failed`);
      process.exit(failed === 0 ? 0 : 1);
    },
  };
}

// Runs in the page: how many canvas pixels of the picture break the rule for
// the expected frame, and the picture's place (the page's spektrolinView).
export const breachesInPage = `function (expected) {
  const rgb = Uint8Array.from(atob(expected), (c) => c.charCodeAt(0));
  const view = spektrolinView;
  const shown = context.getImageData(view.left, view.top, view.width, view.height).data;
  const scaleX = view.width / 640, scaleY = view.height / 480;
  const overlap = (at, i, scale) => Math.max(0, Math.min(at + 1, (i + 1) * scale) - Math.max(at, i * scale));
  let breaches = 0;
  for (let y = 0; y < view.height; ++y) {
    const row = Math.floor(y / scaleY);
    for (let x = 0; x < view.width; ++x) {
      const column = Math.floor(x / scaleX);
      const sum = [0, 0, 0];
      let whole = false;
      for (let j = Math.max(0, row - 1); j <= Math.min(479, row + 1); ++j) {
        const areaY = overlap(y, j, scaleY);
        if (areaY <= 0) continue;
        for (let i = Math.max(0, column - 1); i <= Math.min(639, column + 1); ++i) {
          const area = overlap(x, i, scaleX) * areaY;
          if (area <= 0) continue;
          if (area > 1 - 1e-9) whole = true;
          for (let c = 0; c < 3; ++c) sum[c] += area * rgb[(j * 640 + i) * 3 + c];
        }
      }
      const at = (y * view.width + x) * 4;
      for (let c = 0; c < 3; ++c) {
        const difference = Math.abs(shown[at + c] - sum[c]);
        if (whole ? difference > 1e-6 : difference > 1 + 1e-6) { ++breaches; break; }
      }
    }
  }
  return breaches;
}`;

export async function WaitForFrame(driver, frames, state, timeout = 8000) {
  const start = Date.now();
  let breaches = -1;
  while (Date.now() - start < timeout) {
    breaches = await driver.evaluate(breachesInPage, frames[state]);
    if (breaches === 0) return;
    await driver.wait(50);
  }
  throw new Error(`${breaches} canvas pixels break the rule for the frame of ${state}`);
}

// A page pixel's middle, in CSS pixels of the page.
export async function CssPointOf(driver, x, y) {
  return driver.evaluate(`function (point) {
    const box = canvas.getBoundingClientRect();
    const perDevicePixel = box.width / canvas.width;
    const view = spektrolinView;
    return [box.left + (view.left + (point[0] + 0.5) * view.width / 640) * perDevicePixel,
            box.top + (view.top + (point[1] + 0.5) * view.height / 480) * perDevicePixel];
  }`, [x, y]);
}

// The scenario; `check(name, body)` records each step.
export async function RunPixelScenario(driver, frames, check) {
  await check("the first frame equals the desktop's first frame", async () => {
    await WaitForFrame(driver, frames, "first");
  });
  await check("buttons and the keys l, g and k show the frames of their states", async () => {
    const steps = [
      ["click", 209, "200,120,82"], ["click", 184, "200,120,80"], ["key", "l", "200,120,78"],
      ["key", "g", "200,122,78"], ["key", "k", "200,121,78"], ["click", 290, "198,121,78"],
      ["click", 385, "200,120,80"],
    ];
    for (const [kind, what, state] of steps) {
      if (kind === "click") {
        const [x, y] = await CssPointOf(driver, what, 465);
        await driver.click(x, y);
      } else {
        await driver.press(what);
      }
      await WaitForFrame(driver, frames, state);
    }
  });
  await check("e ends the program and shows the end screen", async () => {
    await driver.press("e");
    const start = Date.now();
    while (!(await driver.evaluate("function () { return spektrolinEnded; }", null))) {
      if (Date.now() - start > 5000) throw new Error("the page did not end");
      await driver.wait(50);
    }
  });
}
