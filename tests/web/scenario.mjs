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
import { createRequire } from "node:module";
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { inflateSync } from "node:zlib";
import { TempFolder } from "./temp_folder.mjs";

const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

export const states = ["first", "200,120,82", "200,120,80", "200,120,78", "200,122,78", "200,121,78", "198,121,78",
                       "200,120,84", "200,120,86", "first@250,150,100", "first@300,200,120,B", "150,100,130",
                       "first@250,150,100,B", "en:first", "en:200,120,78", "a10,kreis,3,0@first",
                       "a10,dreieck,1,0@200,120,80", "a10,dreieck,3,0@200,120,80", "a20,dreieck,3,0@200,120,80",
                       "a15,dreieck,3,0@200,120,80", "a15,dreieck,3,120@200,120,80", "a10,dreieck,3,0@first",
                       "paper:200,120,78", "en:first@300,200,120,B", "paper:en:first@300,200,120,B"];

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
  const directory = TempFolder("spektrolin-frames-");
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

// Where the picture must lie on a canvas of width x height device pixels, by
// the fitting rule alone: as large as the aspect allows, the limiting side
// filled exactly and the other rounded to whole pixels, never below 1:1,
// centred (halves of an odd margin go to the right and bottom).
export function ExpectedView(width, height) {
  let shownWidth = width, shownHeight = height;
  if (width * 480 <= height * 640) shownHeight = Math.floor((width * 2 * 480 + 640) / (2 * 640));
  else shownWidth = Math.floor((height * 2 * 640 + 480) / (2 * 480));
  if (shownWidth < 640 || shownHeight < 480) { shownWidth = 640; shownHeight = 480; }
  return { left: Math.trunc((width - shownWidth) / 2), top: Math.trunc((height - shownHeight) / 2),
           width: shownWidth, height: shownHeight };
}

// The canvas's size in device pixels as the page's layout gives it (the
// whole window, or what the series panel leaves), and the picture's place
// from that size: nothing of the page's own idea of its view.
export async function ExpectedPlace(driver) {
  const [cssWidth, cssHeight, ratio] = await driver.evaluate(
    "function () { const canvas = document.getElementById('screen');" +
    " return [canvas.clientWidth, canvas.clientHeight, window.devicePixelRatio || 1]; }", null);
  const width = Math.round(cssWidth * ratio), height = Math.round(cssHeight * ratio);
  return { canvasWidth: width, canvasHeight: height, ...ExpectedView(width, height) };
}

// Runs in the page: how many canvas pixels break the rule for the expected
// frame shown at the expected place, plus every canvas pixel of a margin
// strip around the picture that is not the page's dark background, plus one
// for a canvas of another size than expected.
export const breachesInPage = `function ([expected, place]) {
  const rgb = Uint8Array.from(atob(expected), (c) => c.charCodeAt(0));
  const canvas = document.getElementById("screen"), context = canvas.getContext("2d");
  const view = place;
  let breaches = 0;
  if (canvas.width !== place.canvasWidth || canvas.height !== place.canvasHeight) ++breaches;
  const shown = context.getImageData(view.left, view.top, view.width, view.height).data;
  const scaleX = view.width / 640, scaleY = view.height / 480;
  const overlap = (at, i, scale) => Math.max(0, Math.min(at + 1, (i + 1) * scale) - Math.max(at, i * scale));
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
  // The margins left and right (or above and below) are the background.
  const strips = [[0, 0, view.left, canvas.height], [view.left + view.width, 0, canvas.width - view.left - view.width, canvas.height],
                  [0, 0, canvas.width, view.top], [0, view.top + view.height, canvas.width, canvas.height - view.top - view.height]];
  for (const [x, y, w, h] of strips) {
    if (w <= 0 || h <= 0) continue;
    const margin = context.getImageData(x, y, w, h).data;
    for (let i = 0; i < margin.length; i += 4)
      if (margin[i] !== 0x20 || margin[i + 1] !== 0x20 || margin[i + 2] !== 0x20) ++breaches;
  }
  return breaches;
}`;

export async function WaitForFrame(driver, frames, state, timeout = 8000) {
  const start = Date.now();
  let breaches = -1;
  while (Date.now() - start < timeout) {
    breaches = await driver.evaluate(breachesInPage, [frames[state], await ExpectedPlace(driver)]);
    if (breaches === 0) return;
    await driver.wait(50);
  }
  throw new Error(`${breaches} canvas pixels break the rule for the frame of ${state} at its expected place`);
}

// A page pixel's middle, in CSS pixels of the page, from the expected place.
export async function CssPointOf(driver, x, y) {
  const place = await ExpectedPlace(driver);
  const ratio = await driver.evaluate("function () { return window.devicePixelRatio || 1; }", null);
  return [(place.left + (x + 0.5) * place.width / 640) / ratio, (place.top + (y + 0.5) * place.height / 480) / ratio];
}

// The middle of a page element, in CSS pixels.
function MiddleOf(driver, selector) {
  return driver.evaluate(`function () {
    const box = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
    return [box.left + box.width / 2, box.top + box.height / 2];
  }`, null);
}

// Waits up to 5 s for test() to give true; fails with `what` and its last answer.
async function WaitUntil(driver, what, test) {
  const start = Date.now();
  for (;;) {
    const value = await test();
    if (value === true) return;
    if (Date.now() - start > 5000) throw new Error(what + ": " + value);
    await driver.wait(50);
  }
}

// The scenario; `check(name, body)` records each step.
export async function RunPixelScenario(driver, frames, check) {
  await check("the first frame equals the desktop's first frame, drawn by the vector kernel", async () => {
    await WaitForFrame(driver, frames, "first");
    const kernel = await driver.evaluate(`function () {
      const at = Module._WebScalerKernel();
      let name = "";
      for (let i = at; HEAPU8[i]; ++i) name += String.fromCharCode(HEAPU8[i]);
      return name;
    }`, null);
    if (kernel !== "sse2") throw new Error(`the scaler runs its ${kernel} kernel`);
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
    // The picture gives way to the dark end screen with its white text in
    // the middle, and the live region says how to start again.
    const endScreen = `function (place) {
      const canvas = document.getElementById("screen"), context = canvas.getContext("2d");
      const dark = (x, y) => { const p = context.getImageData(x, y, 1, 1).data; return p[0] === 0x20 && p[1] === 0x20 && p[2] === 0x20; };
      const corners = dark(place.left + 1, place.top + 1) && dark(place.left + place.width - 2, place.top + place.height - 2);
      const band = context.getImageData(0, Math.floor(canvas.height / 2 - canvas.height / 8), canvas.width,
                                        Math.floor(canvas.height / 4)).data;
      let white = 0;
      for (let i = 0; i < band.length; i += 4) white += band[i] > 200 && band[i + 1] > 200 && band[i + 2] > 200;
      return corners && white > 50 && document.getElementById("status").textContent.startsWith("spektrolin ist beendet");
    }`;
    const place = await ExpectedPlace(driver);
    const start = Date.now();
    while (!(await driver.evaluate(endScreen, place))) {
      if (Date.now() - start > 5000) throw new Error("the end screen did not show");
      await driver.wait(50);
    }
  });
}

// The measurement series in any engine: recorded with the panel's button
// and the key "m", shown in the table, the picture unchanged beside the
// panel, and the rows kept over a reload. The driver also gives reload().
export async function RunSeriesScenario(driver, frames, check) {
  const cssMiddle = (id) => MiddleOf(driver, "#" + id);
  const cells = () => driver.evaluate(`function () {
    return [...document.querySelectorAll("#series-table tbody tr")].map((row) => [...row.children].map((cell) => cell.textContent).join(" "));
  }`, null);
  const waitForRows = async (count) => {
    const start = Date.now();
    while ((await cells()).length !== count) {
      if (Date.now() - start > 5000) throw new Error(`the table has ${(await cells()).length} rows, not ${count}`);
      await driver.wait(50);
    }
  };
  await check("Messreihe: the button and the key record, the table shows the rows, the picture stays beside the panel",
    async () => {
      await driver.reload();
      await WaitForFrame(driver, frames, "first");
      await driver.evaluate("function () { localStorage.removeItem('spektrolin-messreihe'); }", null);
      await driver.reload();
      await WaitForFrame(driver, frames, "first");
      await driver.click(...(await cssMiddle("series-toggle")));
      await driver.click(...(await cssMiddle("series-record")));
      await waitForRows(1);
      const [x, y] = await CssPointOf(driver, 20, 300);  // the picture takes the keys again
      await driver.click(x, y);
      await driver.press("l");
      await driver.press("m");
      await waitForRows(2);
      const shown = await cells();
      if (shown.join("|") !== "1 300 200 120 80 0,667 0,667|2 302 200 120 79 0,658 0,662")
        throw new Error("table: " + shown.join(" | "));
      await WaitForFrame(driver, frames, "200,120,78");
      // g changed between the rows: over b and over G no line fits them
      // both (0,3975 and 0,6625 would hold for neither); the quotients' line
      // B : G = b : g does.
      const diagram = () => driver.evaluate(`function () {
        const law = document.querySelector("#series-diagram .law");
        return (law ? law.textContent : "") + "|" + document.querySelectorAll("#series-diagram .point").length;
      }`, null);
      const none = "Keine Gerade passt zu allen Punkten|2";
      for (const [axis, law] of [["1", none], ["2", none], ["3", "B : G = b : g|2"], ["0", "|2"], ["1", none]]) {
        await driver.click(...(await MiddleOf(driver, `input[name=series-axis][value="${axis}"]`)));
        await WaitUntil(driver, "the law over " + axis, async () => (await diagram()) === law || await diagram());
      }
    });
  await check("Messreihe: a reload keeps the rows", async () => {
    await driver.reload();
    await WaitForFrame(driver, frames, "first");
    await waitForRows(2);
  });
  // Waits for a value the page sets when a promise in it settles (not every
  // driver awaits promises itself).
  const settled = async (start, read, what) => {
    await driver.evaluate(start, null);
    const begin = Date.now();
    for (;;) {
      const value = await driver.evaluate(read, null);
      if (value !== null && value !== undefined) return value;
      if (Date.now() - begin > 15000) throw new Error(what + " did not settle");
      await driver.wait(100);
    }
  };
  await check("Messreihe: the saved file's bytes, and axe with the panel open", async () => {
    await driver.click(...(await cssMiddle("series-toggle")));
    // The file as the browser saves it: the object handed to the download.
    await driver.evaluate(`function () {
      window.savedFiles = [];
      const make = URL.createObjectURL;
      URL.createObjectURL = function (blob) { savedFiles.push(blob); return make.call(URL, blob); };
    }`, null);
    await OpenSeriesMore(driver);
    await driver.click(...(await cssMiddle("series-download")));
    const bytes = await settled(`function () {
      window.savedBytes = null;
      const wait = () => savedFiles.length ? savedFiles[0].arrayBuffer().then((data) => {
        window.savedBytes = btoa(String.fromCharCode(...new Uint8Array(data)));
      }) : setTimeout(wait, 50);
      wait();
    }`, "function () { return window.savedBytes; }", "the saved file");
    const expected = "\uFEFFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n1;300;200;120;80;0,667;0,667\r\n" +
                     "2;302;200;120;79;0,658;0,662\r\n";
    if (Buffer.from(bytes, "base64").toString("utf8") !== expected || !Buffer.from(bytes, "base64").subarray(0, 3).equals(Buffer.from([0xEF, 0xBB, 0xBF])))
      throw new Error("the file holds " + JSON.stringify(Buffer.from(bytes, "base64").toString("utf8")));
    await driver.evaluate(`function (source) {
      const script = document.createElement("script");
      script.textContent = source;
      document.head.appendChild(script);
    }`, axeSource);
    const violations = await settled(
      "function () { window.axeFound = null; axe.run().then((r) => { window.axeFound = r.violations.map((v) => v.id).join(', '); }); }",
      "function () { return window.axeFound; }", "axe");
    if (violations) throw new Error("axe finds " + violations);
  });
}

// Sets fields of the teacher's view ({id: value}) as typing or choosing does,
// each with its input event; returns the link the view then shows.
function SetTeacherFields(driver, fields) {
  return driver.evaluate(`function (fields) {
    for (const [id, value] of Object.entries(fields)) {
      document.getElementById(id).value = value;
      document.getElementById(id).dispatchEvent(new Event("input", { bubbles: true }));
    }
    return document.getElementById("teacher-link").textContent;
  }`, fields);
}

// A lesson's settings in the address. The driver also gives open(query),
// which opens the page with that query.
export async function RunLessonScenario(driver, frames, check) {
  const status = () => driver.evaluate("function () { return document.getElementById('status').textContent; }", null);
  const visible = (id) => driver.evaluate(`function () { return !document.getElementById("${id}").hidden; }`, null);
  await check("a link with start values gives the first frame of those values; Startwerte returns to them",
    async () => {
      await driver.open("?g=250&b=150&G=100");
      await WaitForFrame(driver, frames, "first@250,150,100");
      await driver.press("l");
      const [x, y] = await CssPointOf(driver, 385, 465);
      await driver.click(x, y);
      await WaitForFrame(driver, frames, "150,100,130");
      if (await visible("settings-note")) throw new Error("a note, though every setting was good");
    });
  await check("verdeckt=B shows ? and keeps B out of the live region until it is revealed", async () => {
    await driver.open("?verdeckt=B");
    await WaitForFrame(driver, frames, "first@300,200,120,B");
    const said = await status();
    if (said !== "Gegenstandsweite g = 300 cm, Bildweite b = 200 cm, Gegenstandsgröße G = 120 cm")
      throw new Error("the live region says " + said);
    if (!(await visible("reveal"))) throw new Error("no button to reveal the values");
    const [x, y] = await driver.evaluate(`function () {
      const box = document.getElementById("reveal").getBoundingClientRect();
      return [box.left + box.width / 2, box.top + box.height / 2];
    }`, null);
    await driver.click(x, y);
    await WaitForFrame(driver, frames, "200,120,80");
    const start = Date.now();
    while (!(await status()).endsWith("Bildgröße B = 80 cm")) {
      if (Date.now() - start > 5000) throw new Error("revealed, the live region says " + (await status()));
      await driver.wait(50);
    }
    const switchText = await driver.evaluate("function () { return document.getElementById('reveal').textContent; }", null);
    if (!(await visible("reveal")) || switchText !== "Werte verdecken")
      throw new Error("after revealing, the switch says " + switchText);
  });
  await check("the teacher's view makes a link of its settings; its QR code decodes to it; the link opens them",
    async () => {
      await driver.open("#lehrkraft");
      const start = Date.now();
      while (await driver.evaluate("function () { return document.getElementById('teacher-range-g').textContent; }",
                                   null) !== "50 bis 370") {
        if (Date.now() - start > 8000) throw new Error("the teacher's view never learnt the ranges");
        await driver.wait(50);
      }
      await SetTeacherFields(driver, { "teacher-g": "250", "teacher-b": "150", "teacher-G": "100" });
      const [link, base, code] = await driver.evaluate(`function () {
        const box = document.querySelector("#teacher-hidden input[value=B]");
        box.checked = true;
        box.dispatchEvent(new Event("input", { bubbles: true }));
        return [document.getElementById("teacher-link").textContent, location.href.split(/[?#]/)[0],
                document.getElementById("teacher-qr").toDataURL("image/png")];
      }`, null);
      if (link !== base + "?g=250&b=150&G=100&verdeckt=B&sprache=de") throw new Error("the link is " + link);
      const file = join(TempFolder("spektrolin-qr-"), "code.png");
      writeFileSync(file, Buffer.from(code.slice(code.indexOf(",") + 1), "base64"));
      const decoded = execFileSync("zbarimg", ["--raw", "--quiet", "--nodbus", file], { encoding: "utf8" }).trim();
      if (decoded !== link) throw new Error("the QR code says " + decoded);
      await driver.open("?g=250&b=150&G=100&verdeckt=B");
      await WaitForFrame(driver, frames, "first@250,150,100,B");
    });
  await check("a bad setting shows a note naming it and what it accepts, and the default frame", async () => {
    await driver.open("?g=abc&verdeckt=X");
    await WaitForFrame(driver, frames, "first");
    const note = await driver.evaluate("function () { return document.getElementById('settings-note').textContent; }",
                                       null);
    if (!note.includes("g=abc") || !note.includes("50 bis 370") || !note.includes("verdeckt=X"))
      throw new Error("the note says: " + note);
    await driver.open("");
    await WaitForFrame(driver, frames, "first");
    if (await visible("settings-note") || await visible("reveal")) throw new Error("without a query the page is not as before");
  });
}

// axe-core's violations on the page as it is, by name ("" for none).
async function AxeViolations(driver) {
  await driver.evaluate(`function (source) {
    const script = document.createElement("script");
    script.textContent = source;
    document.head.appendChild(script);
    window.axeFound = null;
    axe.run().then((r) => { window.axeFound = r.violations.map((v) => v.id).join(", "); });
  }`, axeSource);
  const start = Date.now();
  for (;;) {
    const found = await driver.evaluate("function () { return window.axeFound; }", null);
    if (found !== null && found !== undefined) return found;
    if (Date.now() - start > 15000) throw new Error("axe did not settle");
    await driver.wait(100);
  }
}

// The page's two languages, in a German browser. The driver also gives
// open(query).
export async function RunLanguageScenario(driver, frames, check) {
  const read = (source) => driver.evaluate(source, null);
  const status = () => read("function () { return document.getElementById('status').textContent; }");
  const waitFor = (what, test) => WaitUntil(driver, what, test);
  const middleOf = (id) => MiddleOf(driver, "#" + id);
  await check("a German browser gets German; ?sprache=en gives the English picture, buttons, live region and lang",
    async () => {
      await driver.open("");
      await WaitForFrame(driver, frames, "first");
      if ((await read("function () { return document.documentElement.lang; }")) !== "de") throw new Error("lang is not de");
      await driver.open("?sprache=en");
      await WaitForFrame(driver, frames, "en:first");
      await waitFor("the live region", async () => (await status()).startsWith("object distance u = 300 cm") || await status());
      const page = await read(`function () {
        return [document.documentElement.lang, document.title, [...document.querySelectorAll("#buttons button")].map((b) => b.textContent).join("|"),
                document.getElementById("series-toggle").textContent, document.getElementById("language-en").getAttribute("aria-pressed")];
      }`);
      if (page[0] !== "en" || page[1] !== "spektrolin – pinhole camera simulation" || !page[2].endsWith("|Reset|End") ||
          page[3] !== "Series" || page[4] !== "true")
        throw new Error("the page says " + JSON.stringify(page));
      const violations = await AxeViolations(driver);
      if (violations) throw new Error("in English, axe finds " + violations);
    });
  await check("the switch changes the language of the picture, the buttons and the live region, keeping the state and " +
              "the series; the choice is remembered", async () => {
    await driver.open("?sprache=en");
    await WaitForFrame(driver, frames, "en:first");
    const [px, py] = await CssPointOf(driver, 20, 300);
    await driver.click(px, py);
    await driver.press("m");
    await driver.press("l");
    await WaitForFrame(driver, frames, "en:200,120,78");
    const rows = await read("function () { return document.querySelectorAll('#series-table tbody tr').length; }");
    await driver.click(...(await middleOf("language-de")));
    await WaitForFrame(driver, frames, "200,120,78");
    await waitFor("the live region", async () => (await status()).startsWith("Gegenstandsweite g = 302 cm") || await status());
    const after = await read(`function () {
      return [document.documentElement.lang, document.querySelectorAll("#series-table tbody tr").length,
              document.getElementById("series-record").textContent];
    }`);
    if (after.join("|") !== `de|${rows}|Messwert übernehmen` || rows < 1)
      throw new Error(`after the switch (${rows} rows before): ` + after.join(", "));
    await driver.click(...(await middleOf("language-en")));
    await WaitForFrame(driver, frames, "en:200,120,78");
    // Without ?sprache=, the learner's own choice beats the browser's German.
    await driver.open("");
    await WaitForFrame(driver, frames, "en:first");
    await driver.click(...(await middleOf("language-de")));
    await WaitForFrame(driver, frames, "first");
    await driver.open("");
    await WaitForFrame(driver, frames, "first");
  });
  await check("an unknown ?sprache= gives a short note and German", async () => {
    await driver.open("?sprache=fr");
    await WaitForFrame(driver, frames, "first");
    const note = await read("function () { return document.getElementById('settings-note').textContent; }");
    if (!note.includes("sprache=fr") || !note.includes("de oder en")) throw new Error("the note says " + note);
    await driver.open("");
    await WaitForFrame(driver, frames, "first");
  });
}

// The aperture lesson ("Blende") in any engine: its settings in the
// address, its panel's controls by pointer, keys and the way assistive
// technology sets a select, the frames they give beside the panel, the
// values it shows and says, a measured row with its columns, and axe with
// the panel open. The driver also gives open(query).
export async function RunApertureScenario(driver, frames, check) {
  const read = (source) => driver.evaluate(source, null);
  const middleOf = (selector) => MiddleOf(driver, selector);
  const waitFor = (what, test) => WaitUntil(driver, what, test);
  await check("Blende: ?blende=10&loecher=3 gives that first frame; bad settings a note and the ideal pinhole", async () => {
    await driver.open("?blende=10&loecher=3");
    await WaitForFrame(driver, frames, "a10,kreis,3,0@first");
    await driver.open("?blende=7&form=oval&linse=90");
    await WaitForFrame(driver, frames, "first");
    const note = await read("function () { return document.getElementById('settings-note').textContent; }");
    for (const part of ["blende=7", "30 oder 40", "form=oval", "kreis, quadrat oder dreieck", "linse=90"])
      if (!note.includes(part)) throw new Error("the note says: " + note);
  });
  await check("Blende: the teacher's view puts the aperture into the link, which opens it", async () => {
    await driver.open("#lehrkraft");
    await waitFor("the teacher's view learns the steps", () => read(`function () {
      return document.getElementById("teacher-blende").options.length === 13 ||
             document.getElementById("teacher-blende").options.length; }`));
    const link = await SetTeacherFields(driver, { "teacher-blende": "10", "teacher-form": "dreieck",
                                                  "teacher-loecher": "3" });
    if (!link.endsWith("?blende=10&form=dreieck&loecher=3&sprache=de")) throw new Error("the link is " + link);
    await driver.open(link.slice(link.indexOf("?")));
    await WaitForFrame(driver, frames, "a10,dreieck,3,0@first");
  });
  await check("Blende: the panel's controls give the frames of their apertures, the picture beside the panel",
    async () => {
      await driver.open("");
      await WaitForFrame(driver, frames, "first");
      await driver.click(...(await middleOf("#aperture-toggle")));
      await waitFor("the panel opens with the focus on D", () => read(`function () {
        return !document.getElementById("aperture").hidden && document.activeElement.id === "aperture-diameter" ||
               document.activeElement.id; }`));
      await driver.click(...(await middleOf("input[name=aperture-shape][value='2']")));
      await WaitForFrame(driver, frames, "200,120,80");  // a shape alone changes nothing
      // As a screen reader sets a select: its value, then the change event.
      const choose = (id, value) => driver.evaluate(`function () {
        const select = document.getElementById("${id}");
        select.value = "${value}";
        select.dispatchEvent(new Event("change", { bubbles: true }));
      }`, null);
      await choose("aperture-diameter", 8);  // the ninth step: 10 cm
      await WaitForFrame(driver, frames, "a10,dreieck,1,0@200,120,80");
      await driver.click(...(await middleOf("input[name=aperture-holes][value='3']")));
      await WaitForFrame(driver, frames, "a10,dreieck,3,0@200,120,80");
      // The keys, wherever the focus is: - makes the hole smaller, s takes the next lens.
      await choose("aperture-diameter", 10);
      await WaitForFrame(driver, frames, "a20,dreieck,3,0@200,120,80");
      const [x, y] = await CssPointOf(driver, 20, 300);
      await driver.click(x, y);
      await driver.press("-");
      await WaitForFrame(driver, frames, "a15,dreieck,3,0@200,120,80");
      await choose("aperture-lens", 6);  // f = 120 cm: sharp at b = 120 * 300 / 180 = 200 cm
      await WaitForFrame(driver, frames, "a15,dreieck,3,120@200,120,80");
    });
  await check("Blende: the panel shows and the live region says S and the brightness, and asks where it is sharp", async () => {
    const [values, said, controls] = await read(`function () {
      return [document.getElementById("aperture-values").textContent, document.getElementById("status").textContent,
              [document.getElementById("aperture-diameter").selectedOptions[0].text,
               document.querySelector("input[name=aperture-shape]:checked").value,
               document.querySelector("input[name=aperture-holes]:checked").value,
               document.getElementById("aperture-lens").selectedOptions[0].text].join("|")]; }`);
    // Values and units are held together by no-break spaces.
    const [shown, heard] = [values, said].map((text) => text.replace(/\u00A0/g, " "));
    // The learner finds the sharp place on the ground glass: the panel neither names it nor says S.
    for (const part of ["Lichtfleck S = ? cm", "Helligkeit: 225-mal so hell wie D = 1 cm bei b = 200 cm",
                        "Im Bild: volle Farben, nicht heller.", "f = 120 cm. Wo ist das Bild scharf? Sieh auf die Mattscheibe."])
      if (!shown.includes(part) || !heard.includes(part)) throw new Error("the panel: " + values + "; said: " + said);
    for (const answer of ["200,0", "Das Bild ist scharf", "Unscharf"])
      if (shown.includes(answer) || heard.includes(answer)) throw new Error("gives the sharp place away: " + values);
    if (controls !== "15 cm|2|3|f = 120 cm") throw new Error("the controls show " + controls);
  });
  await check("Blende: a measured row has the aperture's columns; axe finds nothing with the panel open", async () => {
    await driver.evaluate("function () { localStorage.removeItem('spektrolin-messreihe'); }", null);
    // The panel scrolls on a small window: the button is brought into view, as a learner would.
    await driver.evaluate("function () { document.getElementById('aperture-record').scrollIntoView({ block: 'center' }); }",
                          null);
    await driver.click(...(await middleOf("#aperture-record")));
    await waitFor("the row", () => read(`function () {
      const row = document.querySelector("#series-table tbody tr:last-child");
      return row && [...row.children].slice(7).map((cell) => cell.textContent).join(" ") ===
               "15 Dreieck 3 ? ? 225 120 ? 0,333 0,500 120,0" &&
             document.getElementById("series-table").classList.contains("with-aperture") ||
             (row ? row.textContent : "no row"); }`));
    const violations = await AxeViolations(driver);
    if (violations) throw new Error("with the aperture panel open, axe finds " + violations);
    // Half of each hole covered is a row of its own, with the light of the
    // part left open (a triangle's lower 5/9: 225 * 5/9 = 125) and its cover.
    const clickInView = async (selector) => {
      await driver.evaluate(`function () { document.querySelector("${selector}").scrollIntoView({ block: "center" }); }`,
                            null);
      await driver.click(...(await middleOf(selector)));
    };
    await clickInView("input[name=aperture-cover][value='1']");
    await clickInView("#aperture-record");
    await waitFor("the covered row beside the open one", () => read(`function () {
      const cells = [...document.querySelectorAll("#series-table tbody tr")].slice(-2)
        .map((row) => [...row.children].slice(7).map((cell) => cell.textContent).join(" ")).join("|");
      const heading = document.querySelector("#series-table th[data-role=cover]");
      // S, S : D and "scharf" stay open while the learner finds the sharp place.
      return cells === "15 Dreieck 3 ? ? 225 120 ? 0,333 0,500 120,0 keine|" +
                       "15 Dreieck 3 ? ? 125 120 ? 0,333 0,500 120,0 oben" &&
             getComputedStyle(heading).display !== "none" || cells; }`));
    await clickInView("input[name=aperture-cover][value='0']");
    await driver.press("b");
    await waitFor("b closes the panel", () => read("function () { return document.getElementById('aperture').hidden; }"));
    await driver.evaluate("function () { localStorage.removeItem('spektrolin-messreihe'); }", null);
  });
}

// Nothing lost, nothing given away, as a learner acts: keys on the picture
// never delete rows (only the panel's buttons and its question do), and a
// hidden B stays out of the table, the diagram, what is saved and copied and
// what is said, until the switch reveals it and after it hides it again.
export async function RunKeepingScenario(driver, frames, check) {
  const read = (source) => driver.evaluate(source, null);
  const waitFor = (what, test) => WaitUntil(driver, what, test);
  const middleOf = (id) => MiddleOf(driver, "#" + id);
  const rows = () => read(`function () {
    return [...document.querySelectorAll("#series-table tbody tr")].map((row) => [...row.children].map((cell) => cell.textContent).join(" ")).join("|");
  }`);
  const keptRows = () => read(`function () {
    return (localStorage.getItem("spektrolin-messreihe") || "").split("\\r\\n").filter((line) => /^[0-9]/.test(line)).length;
  }`);
  const onPicture = async () => driver.click(...(await CssPointOf(driver, 20, 300)));
  const fresh = async (query) => {
    await driver.open(query);
    await read("function () { localStorage.removeItem('spektrolin-messreihe'); }");
    await driver.open(query);
  };
  // Two rows recorded with the picture's keys, and the table showing them.
  const measureTwo = async () => {
    await onPicture();
    for (const key of ["m", "l", "m"]) {
      await driver.press(key);
      await driver.wait(150);
    }
    await waitFor("two rows", async () => (await rows()).split("|").length === 2 || await rows());
  };
  await check("Messreihe: Backspace and Delete on the picture delete nothing, the panel's buttons and question do",
    async () => {
      await fresh("");
      await WaitForFrame(driver, frames, "first");
      await measureTwo();
      for (const open of [false, true]) {
        if (!open) await driver.click(...(await middleOf("series-close")));
        await onPicture();
        for (const key of ["Backspace", "Delete", "Delete"]) {
          await driver.press(key);
          await driver.wait(400);
        }
        if (!open) await driver.click(...(await middleOf("series-toggle")));
        await driver.wait(300);
        if ((await rows()).split("|").length !== 2 || (await keptRows()) !== 2)
          throw new Error(`with the panel ${open ? "open" : "closed"} the keys left: ${await rows()}`);
      }
      await driver.click(...(await middleOf("series-remove")));
      await waitFor("one row", async () => (await keptRows()) === 1 || await rows());
      await OpenSeriesMore(driver);
      await driver.click(...(await middleOf("series-clear")));
      await waitFor("the question", async () => !(await read("function () { return document.getElementById('series-confirm').hidden; }")));
      if ((await keptRows()) !== 1) throw new Error("the question alone deleted rows");
      await driver.click(...(await middleOf("series-clear-yes")));
      await waitFor("no row", async () => (await rows()) === "" && (await keptRows()) === 0 || await rows());
    });
  await check("Neue Stunde: its question cancels, and yes brings back the link's start with no panel and no row",
    async () => {
      await fresh("?g=250&b=150&G=100");
      await WaitForFrame(driver, frames, "first@250,150,100");
      await measureTwo();
      const hidden = (id) => read(`function () { return document.getElementById("${id}").hidden; }`);
      await OpenSeriesMore(driver);
      await driver.click(...(await middleOf("new-lesson")));
      await waitFor("the question", async () => !(await hidden("new-lesson-confirm")));
      await driver.click(...(await middleOf("new-lesson-no")));
      await waitFor("the question gone", async () => await hidden("new-lesson-confirm"));
      if ((await keptRows()) !== 2) throw new Error("cancelled, the series kept " + (await keptRows()) + " rows");
      if (await read("function () { return document.getElementById('series-more').open; }"))
        throw new Error("the folded row stayed open after its question was answered");
      await OpenSeriesMore(driver);
      await driver.click(...(await middleOf("new-lesson")));
      await waitFor("the question again", async () => !(await hidden("new-lesson-confirm")));
      await driver.click(...(await middleOf("new-lesson-yes")));
      await waitFor("no panel", async () => (await hidden("series")) && (await hidden("aperture")));
      await WaitForFrame(driver, frames, "first@250,150,100");
      if ((await keptRows()) !== 0) throw new Error("a new lesson kept " + (await keptRows()) + " rows");
    });
  const shownB = () => read(`function () {
    const said = document.getElementById("status").textContent + " " + document.getElementById("series-status").textContent;
    return { rows: [...document.querySelectorAll("#series-table tbody tr")].map((row) => [...row.children].map((cell) => cell.textContent).join(" ")).join("|"),
             points: document.querySelectorAll("#series-diagram .point").length,
             saved: spektrolinSeriesText, copied: spektrolinTabText(), said: said,
             aperture: document.getElementById("aperture-values").textContent,
             button: document.getElementById("reveal").textContent };
  }`).then((shown) => {
    // Values and units are held together by no-break spaces: read them as spaces.
    for (const key of ["said", "aperture"]) shown[key] = shown[key].replace(/\u00A0/g, " ");
    return shown;
  });
  const giveAway = (shown) => /B = [0-9]|B \+ S = [0-9]|;79;|;80;|\t79\t|\t80\t/.test(shown.said + shown.saved + shown.copied + shown.aperture);
  await check("verdeckt=B: no table, diagram, saved or copied text, panel or live region holds B until the switch reveals it," +
              " and none after it hides it again", async () => {
    await fresh("?verdeckt=B&blende=10");
    await measureTwo();
    let shown = await shownB();
    if (!shown.rows.startsWith("1 300 200 120 ? ? 0,667 10") || shown.points !== 0 || giveAway(shown) ||
        shown.button !== "Werte aufdecken")
      throw new Error("hidden: " + JSON.stringify(shown));
    await driver.click(...(await middleOf("series-close")));
    await driver.click(...(await middleOf("aperture-toggle")));
    shown = await shownB();
    if (!shown.aperture.includes("B = ? cm") || !shown.aperture.includes("B + S = ? cm") || giveAway(shown))
      throw new Error("the aperture panel: " + JSON.stringify(shown));
    await driver.click(...(await middleOf("reveal")));
    await waitFor("revealed", async () => (await shownB()).button === "Werte verdecken" || JSON.stringify(await shownB()));
    await waitFor("B in the panel", async () => (await shownB()).aperture.includes("B = 79 cm") || (await shownB()).aperture);
    await driver.click(...(await middleOf("aperture-close")));
    await driver.click(...(await middleOf("series-toggle")));
    shown = await shownB();
    if (!shown.rows.startsWith("1 300 200 120 80 0,667 0,667 10") || shown.points !== 2 || !giveAway(shown))
      throw new Error("revealed: " + JSON.stringify(shown));
    await driver.click(...(await middleOf("reveal")));
    await waitFor("hidden again", async () => (await shownB()).button === "Werte aufdecken" || JSON.stringify(await shownB()));
    shown = await shownB();
    if (!shown.rows.startsWith("1 300 200 120 ? ?") || shown.points !== 0 || giveAway(shown))
      throw new Error("hidden again: " + JSON.stringify(shown));
  });
}

// Predicting a hidden B: the field in the series panel, typed into and
// checked with Enter; the result said and noted; B shown for that state
// alone, in the picture and the row; the next state hides it again and
// takes a new prediction; axe finds nothing with the field shown.
export async function RunPredictionScenario(driver, frames, check) {
  const read = (source) => driver.evaluate(source, null);
  const waitFor = (what, test) => WaitUntil(driver, what, test);
  const middleOf = (id) => MiddleOf(driver, "#" + id);
  const shown = () => read(`function () {
    return { rows: [...document.querySelectorAll("#series-table tbody tr")]
               .map((row) => [...row.children].map((cell) => cell.textContent).join(" ")).join("|"),
             heads: [...document.querySelectorAll("#series-table thead tr:first-child th")]
               .filter((cell) => getComputedStyle(cell).display !== "none")
               .map((cell) => cell.textContent.replace(/\u00AD/g, "")).join(" "),
             field: !document.getElementById("prediction").hidden,
             readOnly: document.getElementById("prediction-value").readOnly,
             symbol: document.getElementById("prediction-symbol").textContent,
             said: document.getElementById("series-status").textContent,
             note: document.getElementById("series-note").textContent,
             status: document.getElementById("status").textContent,
             predicted: document.querySelectorAll("#series-diagram .predicted").length };
  }`);
  const typeInto = async (keys) => {
    await driver.click(...(await middleOf("prediction-value")));
    for (const key of keys) await driver.press(key);
  };
  await check("verdeckt=B: a prediction typed into the field and checked with Enter is said, shows B for that state, " +
              "and is a row; the next state hides B again", async () => {
    await driver.open("?verdeckt=B&toleranz=10");
    await read("function () { localStorage.removeItem('spektrolin-messreihe'); }");
    await driver.open("?verdeckt=B&toleranz=10");
    await WaitForFrame(driver, frames, "first@300,200,120,B");
    await driver.click(...(await middleOf("series-toggle")));
    await waitFor("the field offered", async () => {
      const now = await shown();
      return now.field && !now.readOnly && now.symbol === "B" || JSON.stringify(now);
    });
    const violations = await AxeViolations(driver);
    if (violations) throw new Error("with the prediction field, axe finds " + violations);
    // Typed as typed, or refused with a note: never another number ("80,5" is not 805, "-5" not 5).
    const field = () => read(`function () {
      return [document.getElementById("prediction-value").value, document.getElementById("prediction-problem").textContent];
    }`);
    for (const [keys, problem] of [[["8", "0", ",", "5"], "Bitte in ganzen Zentimetern, ohne Komma: Das Bild zeigt ganze cm."],
                                   [["-", "5"], "Bitte eine ganze Zahl von 0 bis 9999 eingeben."],
                                   [["1", "2", "3", "4", "5"], "Bitte eine ganze Zahl von 0 bis 9999 eingeben."],
                                   [["8", "m", "7"], "Bitte eine ganze Zahl von 0 bis 9999 eingeben."]]) {
      await typeInto([...keys, "Enter"]);
      const [value, said] = await field();
      if (value !== keys.join("") || said !== problem) throw new Error(`"${keys.join("")}" gave "${value}": ${said}`);
      for (let i = 0; i < keys.length; ++i) await driver.press("Backspace");
    }
    if ((await shown()).rows !== "") throw new Error("a refused prediction was checked: " + (await shown()).rows);
    await typeInto(["8", "7", "Enter"]);
    const result = "Vorhersage 87\u00A0cm, im Bild 80\u00A0cm: 7\u00A0cm zu gro\u00DF (9\u00A0%), erlaubt 8\u00A0cm: stimmt.";
    await waitFor("the result said", async () => (await shown()).said === result || JSON.stringify(await shown()));
    let now = await shown();
    if (now.note !== result || !now.readOnly || now.rows !== "1 300 200 120 80 0,667 0,667 87 7" ||
        !now.heads.endsWith("b : g B vorhergesagt Abweichung") || now.predicted !== 1)
      throw new Error("checked: " + JSON.stringify(now));
    await WaitForFrame(driver, frames, "200,120,80");  // B shown in the picture for this state
    // The picture's key l: g + 2 cm, another state.
    await driver.click(...(await CssPointOf(driver, 20, 300)));
    await driver.press("l");
    await waitFor("offered again", async () => !(await shown()).readOnly || JSON.stringify(await shown()));
    now = await shown();
    if (/B = [0-9]/.test(now.status)) throw new Error("B is said in the next state: " + now.status);
    await typeInto(["9", "9", "Enter"]);
    await waitFor("the second row", async () => (await shown()).rows.split("|").length === 2 || JSON.stringify(await shown()));
    now = await shown();
    if (now.rows.split("|")[1] !== "2 302 200 120 79 0,658 0,662 99 20" ||
        now.said !== "Vorhersage 99\u00A0cm, im Bild 79\u00A0cm: 20\u00A0cm zu gro\u00DF (25\u00A0%), erlaubt 7\u00A0cm: stimmt nicht.")
      throw new Error("the second: " + JSON.stringify(now));
  });
  await check("keys held down on the picture: l repeats, m's and t's repeats do nothing", async () => {
    const keyOnPicture = (key, repeat) => read(`function () {
      document.getElementById("screen").focus();
      document.getElementById("screen").dispatchEvent(new KeyboardEvent("keydown", { key: ${JSON.stringify(key)},
                                                                                    repeat: ${repeat}, bubbles: true }));
    }`);
    const rowsNow = async () => (await shown()).rows.split("|").filter((row) => row).length;
    const before = await rowsNow();
    for (let i = 0; i < 3; ++i) await keyOnPicture("l", true);
    await waitFor("g 308", async () => (await shown()).status.includes("g = 308") || (await shown()).status);
    for (let i = 0; i < 5; ++i) await keyOnPicture("m", true);
    for (let i = 0; i < 5; ++i) await keyOnPicture("t", true);
    await driver.wait(300);
    const panelOpen = await read(`function () { return !document.getElementById("series").hidden; }`);
    if ((await rowsNow()) !== before || !panelOpen) throw new Error(`repeats acted: rows ${await rowsNow()}, panel ${panelOpen}`);
    await keyOnPicture("m", false);
    await waitFor("a press records", async () => (await rowsNow()) === before + 1 || JSON.stringify(await shown()));
  });
}

// The series panel's folded row of buttons used now and then, opened as a
// learner does: by its summary.
export async function OpenSeriesMore(driver) {
  if (!(await driver.evaluate("function () { return document.getElementById('series-more').open; }", null)))
    await driver.click(...(await MiddleOf(driver, "#series-more > summary")));
}

// The printed worksheet's PDF (Chromium's or Firefox's): one A4 page in
// portrait that holds each of `wanted` (the heading, the fields for name,
// class and date, the task, rows, the diagram's words and ticks) and no
// button, and the picture for paper (`paperBase64`, 680 x 400) in whole
// blocks: white where the window is grey, no button bar. Needs
// poppler-utils. `onWholeDots`: pdftoppm's picture of the page is checked
// as well (with Firefox's page of 596 x 842 points it blends every block's
// edges, while the image in the PDF itself is exact).
export function CheckPrintedPage(pdf, paperBase64, onWholeDots, wanted) {
  const folder = dirname(pdf);
  const text = execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" });
  const pages = execFileSync("pdfinfo", [pdf], { encoding: "utf8" });
  if (!/Pages:\s+1\n/.test(pages) || !/Page size:.*\(A4\)/.test(pages)) throw new Error("pdfinfo: " + pages);
  for (const words of wanted)
    if (!text.replace(/\s+/g, " ").includes(words)) throw new Error(`"${words}" is not in the PDF: ${text}`);
  for (const button of ["Messwert übernehmen", "Drucken", "Startwerte in cm", "Messreihe schließen", "Record", "Print"])
    if (text.includes(button)) throw new Error(`"${button}" is printed`);
  // The PDF holds the picture as an image of 1360 x 800, each of its
  // pixels a block of 2 x 2 of its colour (within 1 of 255: the PDF's sRGB
  // profile), drawn at 192 per inch. Rendered by pdftoppm at 192 dots per
  // inch, the half-inch margin and the 144 CSS pixels of heading, fields
  // and task put each block's first dot on (96 + 2x, 384 + 2y): whole dots.
  // (pdftoppm blends a block's other dots with its neighbours': the page's
  // scale is 0.23999999, not 0.24, and that is its own smoothing, not the PDF's.)
  const paper = Buffer.from(paperBase64, "base64");
  const width = 680, height = 400;
  const off = (image, left, top, step, dx, dy) => {
    let count = 0;
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x)
        for (let c = 0; c < 3; ++c)
          if (Math.abs(image.pixels[((top + step * y + dy) * image.width + left + step * x + dx) * image.channels + c] -
                       paper[(y * width + x) * 3 + c]) > 1) ++count;
    return count;
  };
  const list = execFileSync("pdfimages", ["-list", pdf], { encoding: "utf8" }).trim().split("\n");
  if (list.length !== 3 || !/^\s*1\s+0\s+image\s+1360\s+800 .* 192\s+192 /.test(list[2])) throw new Error("images: " + list.join("\n"));
  execFileSync("pdfimages", ["-png", pdf, join(folder, "image")]);
  const image = DecodePng(readFileSync(join(folder, "image-000.png")));
  // Paper, not the window: white corners and backdrop, not one pixel of the
  // grey 220 or of the "Ende" button's magenta (250, 0, 220).
  const colourCount = (r, g, b) => {
    let count = 0;
    for (let i = 0; i < paper.length; i += 3) if (paper[i] === r && paper[i + 1] === g && paper[i + 2] === b) ++count;
    return count;
  };
  if (colourCount(220, 220, 220) || colourCount(250, 0, 220)) throw new Error("the picture has the window's backdrop or buttons");
  for (const [x, y] of [[0, 0], [679, 0], [0, 399], [679, 399], [20, 300]])
    if (paper.readUIntBE((y * width + x) * 3, 3) !== 0xFFFFFF) throw new Error(`the picture is not white at ${x}, ${y}`);
  execFileSync("pdftoppm", ["-r", "192", "-png", "-singlefile", pdf, join(folder, "page")]);
  const sheet = DecodePng(readFileSync(join(folder, "page.png")));
  const wrong = off(image, 0, 0, 2, 0, 0) + off(image, 0, 0, 2, 1, 0) + off(image, 0, 0, 2, 0, 1) +
                off(image, 0, 0, 2, 1, 1) + (onWholeDots ? off(sheet, 96, 384, 2, 0, 0) : 0);
  if (wrong) throw new Error(`${wrong} dots of the printed picture are not their pixel's colour`);
}

// The worksheet as a teacher prints it, through `printPdf(path)` (the
// engine's own PDF of the page as it prints): in German after m, l, m, a
// series whose g changed, so that no line is fitted and the panel offers
// B : G over b : g; in English with B hidden, a task of the teacher's own
// and no row yet, its diagram spanning the camera's b and half its height.
export async function RunPrintScenario(driver, frames, check, printPdf, onWholeDots) {
  // The empty rows that only paper shows, by their numbers.
  const blankRows = () => driver.evaluate(`function () {
    return [...document.querySelectorAll("#series-table tfoot tr")].map((row) => row.textContent).join(" "); }`, null);
  await check("Drucken: the worksheet, German, a series whose g changed: fields, task, picture for paper, no line fitted",
              async () => {
    await driver.open("?sprache=de");
    await driver.evaluate("function () { localStorage.removeItem('spektrolin-messreihe'); }", null);
    await driver.open("?sprache=de");
    await WaitForFrame(driver, frames, "first");
    await driver.click(...(await CssPointOf(driver, 20, 300)));
    for (const key of ["m", "l", "m"]) await driver.press(key);
    await WaitForFrame(driver, frames, "200,120,78");
    await WaitUntil(driver, "two rows", () => driver.evaluate(
      "function () { return document.querySelectorAll('#series-table tbody tr').length === 2 || 'not yet'; }", null));
    const offered = await driver.evaluate(`function () {
      return { shown: !document.getElementById("series-mixed").hidden,
               said: document.getElementById("series-mixed-text").textContent,
               line: document.querySelectorAll("#series-diagram .fit").length }; }`, null);
    if (!offered.shown || !offered.said.includes("g oder G") || offered.line)
      throw new Error("the mixed series: " + JSON.stringify(offered));
    // Paper has room for ten rows: the eight not recorded are empty, numbered.
    if ((await blankRows()) !== "3 4 5 6 7 8 9 10") throw new Error("the empty rows: " + (await blankRows()));
    const pdf = join(TempFolder("spektrolin-print-"), "page.pdf");
    await printPdf(pdf);
    CheckPrintedPage(pdf, frames["paper:200,120,78"], onWholeDots,
                     ["spektrolin – Lochkamera, Messreihe vom", "ohne Einstellungen", "Name:", "Klasse:", "Datum:",
                      "Aufgabe: Verändere g, G und b nacheinander und beobachte B.", "2 302 200 120 79 0,658 0,662",
                      "Keine Gerade passt zu allen Punkten", "Ergebnis:"]);
  });
  await check("Drucken: the worksheet, English, h' hidden, the teacher's task, no row: axes for the lesson's range",
              async () => {
    await driver.open("?sprache=en&verdeckt=B&aufgabe=" + encodeURIComponent("Measure h' for three values of v. What do you notice?"));
    await driver.evaluate("function () { localStorage.removeItem('spektrolin-messreihe'); }", null);
    await driver.open("?sprache=en&verdeckt=B&aufgabe=" + encodeURIComponent("Measure h' for three values of v. What do you notice?"));
    await WaitForFrame(driver, frames, "en:first@300,200,120,B");
    if ((await blankRows()) !== "1 2 3 4 5 6 7 8 9 10") throw new Error("the empty rows: " + (await blankRows()));
    const pdf = join(TempFolder("spektrolin-print-"), "page.pdf");
    await printPdf(pdf);
    // h' up to half the camera, 125 cm; v up to the longest camera, 258 cm: ticks of 25 and 60.
    CheckPrintedPage(pdf, frames["paper:en:first@300,200,120,B"], onWholeDots,
                     ["spektrolin – pinhole camera, series of", "settings: h' hidden, prediction ± 5 %", "Name:", "Class:",
                      "Date:", "Task: Measure h' for three values of v. What do you notice?",
                      "125", "100", "75", "60 120 180 240 300", "Result:"]);
  });
}

// "Bild speichern": the file the browser is handed is a PNG of the picture
// for paper, each of its pixels a block of 2 x 2 of its colour, read
// back by this test's own decoder (the page writes with the browser's).
export async function RunPictureScenario(driver, frames, check) {
  await check("Bild speichern: a PNG of the picture for paper, its pixels in whole blocks of 2 x 2", async () => {
    await driver.open("");
    await WaitForFrame(driver, frames, "first");
    await driver.click(...(await CssPointOf(driver, 20, 300)));
    await driver.press("l");
    await WaitForFrame(driver, frames, "200,120,78");
    await driver.click(...(await MiddleOf(driver, "#series-toggle")));
    await OpenSeriesMore(driver);
    await driver.evaluate(`function () {
      window.savedFiles = [];
      window.savedNames = [];
      const make = URL.createObjectURL;
      URL.createObjectURL = function (blob) { savedFiles.push(blob); return make.call(URL, blob); };
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function () { savedNames.push(this.download); };
    }`, null);
    await driver.click(...(await MiddleOf(driver, "#series-save-picture")));
    await driver.evaluate(`function () {
      window.savedBytes = null;
      const wait = () => savedFiles.length ? savedFiles[0].arrayBuffer().then((data) => {
        let text = "";
        for (const byte of new Uint8Array(data)) text += String.fromCharCode(byte);
        window.savedBytes = btoa(text);
      }) : setTimeout(wait, 50);
      wait();
    }`, null);
    let bytes = null;
    for (const start = Date.now(); bytes === null && Date.now() - start < 10000;) {
      bytes = await driver.evaluate("function () { return window.savedBytes; }", null);
      if (bytes === null) await driver.wait(100);
    }
    if (bytes === null) throw new Error("no file was handed to the browser");
    const name = await driver.evaluate("function () { return window.savedNames[0]; }", null);
    if (!/^spektrolin-bild-\d{4}-\d\d-\d\d-\d{4}\.png$/.test(name)) throw new Error("file name " + name);
    const image = DecodePng(Buffer.from(bytes, "base64"));
    const frame = Buffer.from(frames["paper:200,120,78"], "base64");
    if (image.width !== 1360 || image.height !== 800) throw new Error(`the picture is ${image.width} x ${image.height}`);
    let wrong = 0;
    for (let y = 0; y < 800; ++y)
      for (let x = 0; x < 1360; ++x)
        for (let c = 0; c < 3; ++c)
          if (image.pixels[(y * 1360 + x) * image.channels + c] !== frame[((y >> 1) * 680 + (x >> 1)) * 3 + c]) ++wrong;
    if (wrong) throw new Error(`${wrong} values of the saved picture are not their pixel's`);
    await driver.click(...(await MiddleOf(driver, "#series-close")));
  });
}

// The class's series files of the scenario below: ten learners, each with
// five rows of B = b · G : g rounded; Dora's third row typed 20 cm too
// large; Emil's file in English; and a file that is no series.
export function ClassFiles() {
  const names = ["Anna", "Ben", "Cem", "Dora", "Emil", "Fatma", "Gero", "Hanna", "Ilja", "Jana"];
  const files = names.map((name, index) => {
    const g = 200 + 10 * index, G = 60 + 4 * index, english = name === "Emil";
    const rows = [1, 2, 3, 4, 5].map((number) => {
      const b = 50 + 30 * number;
      return { number, g, b, G, B: Math.round(b * G / g) + (name === "Dora" && number === 3 ? 20 : 0) };
    });
    const header = english ? "No.,u in cm,v in cm,h in cm,h' in cm,h' : h,v : u" : "Nr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g";
    const separator = english ? "," : ";";
    const text = "\uFEFF" + header + "\r\n" +
      rows.map((r) => [r.number, r.g, r.b, r.G, r.B, "", ""].join(separator) + "\r\n").join("");
    return { name: "messreihe-2026-12-14-0945-" + name + ".csv", learner: name, rows, text };
  });
  return files;
}

// B : G over b : g by least squares through the origin, the same rounded.
function QuotientSlopeText(rows) {
  let xy = 0, xx = 0;
  rows.forEach((r) => { xy += (r.b / r.g) * (r.B / r.G); xx += (r.b / r.g) ** 2; });
  return (Math.floor(100 * xy / xx + 0.5) / 100).toFixed(2).replace(".", ",");
}


// The teacher's view's class results: files dropped in, read by the
// program's reader, drawn and listed; the export's bytes.
export async function RunClassScenario(driver, check) {
  const files = ClassFiles();
  const damaged = { name: "kaputt.csv", text: "\uFEFFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n1;300;200\r\n" };
  await check("Klassenauswertung: ten files dropped in; every point drawn, the class's and each learner's slope " +
              "least squares, Dora's mistyped row flagged, the damaged file named, the export's bytes right",
              async () => {
    await driver.open("?sprache=de#lehrkraft");
    await WaitUntil(driver, "the view's texts", () => driver.evaluate(
      "function () { return document.getElementById('teacher-range-g').textContent === '50 bis 370' || 'not yet'; }", null));
    const shown = await driver.evaluate(`async function (files) {
      document.querySelector("#teacher-parts [data-part=class]").click();
      const transfer = new DataTransfer();
      files.forEach((file) => transfer.items.add(new File([file.text], file.name, { type: "text/csv" })));
      const drop = new DragEvent("drop", { bubbles: true, cancelable: true, dataTransfer: transfer });
      document.getElementById("class-take").dispatchEvent(drop);
      for (let i = 0; i < 100 && !document.getElementById("class-status").textContent; ++i)
        await new Promise((resolve) => setTimeout(resolve, 50));
      // The export, as the button saves it.
      let saved = null;
      const plain = URL.createObjectURL;
      URL.createObjectURL = (blob) => { saved = blob; return plain.call(URL, blob); };
      document.getElementById("class-save").click();
      URL.createObjectURL = plain;
      const bytes = saved ? Array.from(new Uint8Array(await saved.arrayBuffer())) : [];
      return {
        status: document.getElementById("class-status").textContent,
        problems: document.getElementById("class-problems").textContent,
        points: document.querySelectorAll("#class-diagram g.learner path").length,
        lawOverB: document.querySelectorAll("#class-diagram .law").length,
        notes: document.getElementById("class-notes").textContent,
        law: (document.querySelector("input[name=class-axis][value='3']").click(),
              document.querySelector("#class-diagram .law").textContent),
        lines: [...document.querySelectorAll("#class-table tbody tr")].map((row) =>
          [...row.children].map((cell) => cell.textContent.trim())),
        named: [...document.querySelectorAll("#class-diagram g.learner")].map((g) => g.getAttribute("aria-label")),
        bytes };
    }`, files.concat([damaged]));
    const all = [].concat(...files.map((file) => file.rows));
    const problems = [];
    if (shown.status !== "10 Messreihen, 50 Messwerte.") problems.push("status " + shown.status);
    if (shown.problems !== "Nicht gelesen: kaputt.csv (beschädigt: eine Zeile passt nicht zur Messreihe)")
      problems.push("problems " + shown.problems);
    if (shown.points !== 50) problems.push(shown.points + " points");
    // Each learner has their own g and G: no line through all points over b,
    // and the class's law is B : G over b : g, which holds for every g and G.
    if (shown.lawOverB !== 0 || !shown.notes.includes("verschiedenen g oder G")) problems.push("over b: " + shown.notes);
    if (shown.law !== "B : G = " + QuotientSlopeText(all) + " \u00B7 b : g") problems.push("law " + shown.law);
    files.forEach((file, index) => {
      const line = shown.lines[index] || [];
      if (line[0] !== file.learner || line[1] !== "5" || line[2] !== QuotientSlopeText(file.rows))
        problems.push("line " + JSON.stringify(line) + " for " + file.learner + " " + QuotientSlopeText(file.rows));
      if (shown.named[index] !== file.learner + ": Steigung " + QuotientSlopeText(file.rows)) problems.push("named " + shown.named[index]);
      const flagged = file.learner === "Dora" ? "1Zeilen 3" : "0";
      if (line[6].replace(/\s/g, "") !== flagged.replace(/\s/g, "")) problems.push(file.learner + " far off: " + line[6]);
    });
    // One file for German spreadsheets: the learner first, the series file's cells after.
    const quotient = (n, d) => (Math.floor((2000 * n + d) / (2 * d)) / 1000).toFixed(3).replace(".", ",");
    const expected = "\uFEFFLernende;Nr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g\r\n" + files.map((file) =>
      file.rows.map((r) => [file.learner, r.number, r.g, r.b, r.G, r.B, quotient(r.B, r.G), quotient(r.b, r.g)].join(";") +
                           "\r\n").join("")).join("");
    const bytes = Buffer.from(shown.bytes).toString("utf8");
    if (bytes !== expected) problems.push("export " + JSON.stringify(bytes.slice(0, 200)) + " expected " + JSON.stringify(expected.slice(0, 200)));
    if (problems.length) throw new Error(problems.join("; "));
  });
  await check("Klassenauswertung: a learner's predictions, checked and right by the view's tolerance, and their mean " +
              "deviation", async () => {
    // B predicted 82 (80 measured: 2 cm off, right within 5 %) and 60 (70: 10 cm off, wrong).
    const kim = { name: "Kim.csv", text: "\uFEFFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g;B vorhergesagt;Abweichung\r\n" +
                  "1;300;200;120;80;;;82;\r\n2;300;175;120;70;;;60;\r\n3;300;150;120;60;;;;\r\n" };
    const line = await driver.evaluate(`async function (file) {
      const transfer = new DataTransfer();
      transfer.items.add(new File([file.text], file.name, { type: "text/csv" }));
      document.getElementById("class-take").dispatchEvent(new DragEvent("drop", { bubbles: true, cancelable: true, dataTransfer: transfer }));
      for (let i = 0; i < 100 && !document.getElementById("class-status").textContent.startsWith("11"); ++i)
        await new Promise((resolve) => setTimeout(resolve, 50));
      const rows = [...document.querySelectorAll("#class-table tbody tr")];
      return [...rows[rows.length - 1].children].map((cell) => cell.textContent.trim());
    }`, kim);
    if (line[0] !== "Kim" || line[1] !== "3" || line[4] !== "2, 1" || line[5] !== "6,0 cm") throw new Error(JSON.stringify(line));
  });
  // The platform's report of a class of ten (tests/data/reports, written from
  // the download's format), as the teacher downloads it: tab-separated, ODS
  // and Excel, from a German and an English site, with the responses alone
  // or with the questions, right answers and results.
  const reports = join(dirname(new URL(import.meta.url).pathname), "../data/reports");
  for (const name of ["report-de-full.txt", "report-en-responses.txt", "report-de-responses.ods", "report-en-full.ods",
                      "report-de-full.xlsx", "report-en-responses.xlsx"]) {
    await check("Klassenauswertung: the platform's report " + name + " names every learner, draws every row and " +
                "states the class's law, the lens's f and the checks it tells", async () => {
      const bytes = Array.from(readFileSync(join(reports, name)));
      const shown = await driver.evaluate(`async function (file) {
        document.getElementById("class-clear").click();
        document.querySelector("input[name=class-axis][value='1']").click();
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(file.bytes)], file.name));
        document.getElementById("class-take").dispatchEvent(new DragEvent("drop", { bubbles: true, cancelable: true, dataTransfer: transfer }));
        for (let i = 0; i < 100 && !document.getElementById("class-status").textContent; ++i)
          await new Promise((resolve) => setTimeout(resolve, 50));
        const lines = [...document.querySelectorAll("#class-table tbody tr")];
        // A learner chosen by a tap shows their own line; one of mixed rows has none.
        const ownLine = (index) => { lines[index].click(); return document.querySelectorAll("#class-own-line line").length; };
        return {
          status: document.getElementById("class-status").textContent,
          problems: document.getElementById("class-problems").textContent,
          points: document.querySelectorAll("#class-diagram g.learner path").length,
          law: document.querySelector("#class-diagram .law").textContent,
          lines: lines.map((row) => [...row.children].map((cell) => cell.textContent.trim())),
          own: [ownLine(0), ownLine(4)],
        };
      }`, { name, bytes });
      const full = name.includes("full");
      const problems = [];
      if (shown.status !== "10 Messreihen, 30 Messwerte." || shown.problems) problems.push(shown.status + " " + shown.problems);
      // Every row with a point: all but Ida's (B hidden) and Dana's (the lens's own diagram).
      if (shown.points !== 24) problems.push(shown.points + " points");
      if (shown.law !== "B = 0,40 \u00B7 b") problems.push("law " + shown.law);
      const expected = [["Ada Lovelace (Versuch 1)", "5", "0,40"], ["Ben Okafor (Versuche 1, 2)", "5", "0,40"],
                        ["Clara Schmidt", "0", "kein Versuch"], ["Dana Ionescu (Versuch 1)", "4", "f = 50 cm", "–", full ? "1, 1" : "1, ?"],
                        ["Emil Brandt (Versuch 1)", "3", "g oder G verschieden"], ["Fatma Y\u0131lmaz (Versuch 1)", "3", "0,40"],
                        ["Greta Berg (Versuch 1)", "2", "0,40"], ["Hans M\u00FCller (Versuch 1)", "4", "0,40"],
                        ["Ida Nowak (Versuch 1)", "2", "–", "–", full ? "2, 1" : "2, ?"], ["Jonas Weber (Versuch 1)", "2", "0,40"]];
      expected.forEach((want, index) => {
        const line = (shown.lines[index] || []).map((cell) => cell.replace(/\s+/g, " "));
        if (want.some((cell, column) => line[column] !== cell)) problems.push(JSON.stringify(line) + " for " + JSON.stringify(want));
      });
      if (shown.own[0] !== 1 || shown.own[1] !== 0) problems.push("own lines " + shown.own);
      if (problems.length) throw new Error(problems.join("; "));
    });
  }
  await check("Klassenauswertung: the report's table put into the paste field reads as the download", async () => {
    const text = readFileSync(join(reports, "report-de-full.txt"), "utf8");
    const status = await driver.evaluate(`async function (text) {
      document.getElementById("class-clear").click();
      const field = document.getElementById("class-paste");
      field.value = text;
      field.dispatchEvent(new Event("change", { bubbles: true }));
      return document.getElementById("class-status").textContent;
    }`, text);
    if (status !== "10 Messreihen, 30 Messwerte.") throw new Error(status);
  });
}

// The teacher's locks and the buttons' reach, in the address.
export async function RunTeacherLockScenario(driver, frames, check) {
  const read = (source) => driver.evaluate(source, null);
  await check("aufdecken=nein: no button and no key reveals B, and a checked prediction still shows it", async () => {
    await driver.open("?verdeckt=B&aufdecken=nein");
    await WaitForFrame(driver, frames, "first@300,200,120,B");
    await driver.press("a");
    await driver.wait(300);
    await WaitForFrame(driver, frames, "first@300,200,120,B", 500);
    if (!(await read("function () { return document.getElementById('reveal').hidden; }")))
      throw new Error("Werte aufdecken is offered");
    await read(`function () {
      document.getElementById("series-toggle").click();
      const field = document.getElementById("prediction-value");
      field.value = "80";
      field.dispatchEvent(new Event("input", { bubbles: true }));
      document.getElementById("prediction-check").click();
    }`);
    await WaitUntil(driver, "the check shows B", () => read(
      "function () { return document.getElementById('status').textContent.includes('B = 80 cm') || document.getElementById('status').textContent; }"));
  });
  await check("gesetz=verdeckt: the diagram states no law until Gesetz zeigen", async () => {
    await driver.open("?gesetz=verdeckt");
    await read("function () { localStorage.removeItem('spektrolin-messreihe'); }");
    await driver.open("?gesetz=verdeckt");
    await WaitForFrame(driver, frames, "first");
    const law = () => read(`function () {
      const text = document.querySelector("#series-diagram .law");
      return [text ? text.textContent : "", document.getElementById("series-diagram-title").textContent,
              document.getElementById("series-law").hidden];
    }`);
    await read("function () { document.getElementById('series-toggle').click(); document.getElementById('series-record').click(); }");
    await WaitUntil(driver, "a row", () => read("function () { return document.querySelectorAll('#series-table tbody tr').length > 0 || 'none'; }"));
    const before = await law();
    if (before[0] !== "" || before[1].includes("B =") || before[2]) throw new Error("before: " + JSON.stringify(before));
    await read("function () { document.querySelector('input[name=series-axis][value=\"3\"]').click(); }");
    if ((await law())[0] !== "") throw new Error("the line of equality is labelled");
    await read("function () { document.querySelector('input[name=series-axis][value=\"1\"]').click(); document.getElementById('series-law').click(); }");
    await WaitUntil(driver, "the law shown", async () => { const now = await law(); return now[0].startsWith("B = 0,40") || JSON.stringify(now); });
  });
  await check("start values beyond the buttons' reach: the page refuses them with a note, the teacher's view too", async () => {
    await driver.open("?g=100&b=250");
    await WaitForFrame(driver, frames, "first");
    const note = await read("function () { return document.getElementById('settings-note').textContent; }");
    if (!note.includes("g = 100 cm, b = 250 cm, G = 120 cm") || !note.includes("300 cm")) throw new Error("the note: " + note);
    await driver.open("?sprache=de#lehrkraft");
    await WaitUntil(driver, "the view's texts", () => read(
      "function () { return document.getElementById('teacher-range-g').textContent === '50 bis 370' || 'not yet'; }"));
    const [link, said] = await driver.evaluate(`function (fields) {
      for (const [id, value] of Object.entries(fields)) {
        document.getElementById(id).value = value;
        document.getElementById(id).dispatchEvent(new Event("input", { bubbles: true }));
      }
      return [document.getElementById("teacher-link").textContent, document.getElementById("teacher-note").textContent];
    }`, { "teacher-g": "100", "teacher-b": "250" });
    if (/[?&](g|b)=/.test(link) || !said.includes("300 cm")) throw new Error(link + " / " + said);
  });
}

// The lens lesson as a class does it: rows recorded at the sharp distance
// for several g (each from its link), the lens columns and 1/b over 1/g with
// the law and f; the construction switch and the loupe beside the picture;
// then verdeckt=f: f hidden everywhere, a prediction of f checked.
export async function RunLensScenario(driver, frames, check) {
  const read = (source) => driver.evaluate(source, null);
  const waitFor = (what, test) => WaitUntil(driver, what, test);
  const rowsShown = (count) => waitFor(count + " rows", () => read(`function () {
    return document.querySelectorAll('#series-table tbody tr').length === ${count} || 'rows: ' +
           document.querySelectorAll('#series-table tbody tr').length; }`));
  await check("Linse: a series at the sharp distances gives 1/g, 1/b, gb/(g+b) and the law f = 50 cm", async () => {
    await driver.open("?linse=50&g=150&b=75&G=50");
    await read("function () { localStorage.removeItem('spektrolin-messreihe'); }");
    // f = 50 cm: b = 50 g / (g - 50) is 75, 100, 150 and 60 at g = 150, 100, 75 and 300.
    const starts = [[150, 75], [100, 100], [75, 150], [300, 60]];
    for (const [index, [g, b]] of starts.entries()) {
      await driver.open(`?linse=50&g=${g}&b=${b}&G=50`);
      await waitFor("the program", () => read("function () { return !!window.spektrolinWholePictureAt && !!window.Module && !!Module._WebApertureRequest || 'not yet'; }"));
      // The rows kept so far are in the table before the next is recorded.
      await rowsShown(index);
      await read("function () { if (document.getElementById('series').hidden) document.getElementById('series-toggle').click(); }");
      await read("function () { document.getElementById('series-record').click(); }");
      await rowsShown(index + 1);
    }
    const table = await read(`function () {
      return [...document.querySelectorAll("#series-table tbody tr:last-child td")]
        .filter((cell) => getComputedStyle(cell).display !== "none").map((cell) => cell.textContent).join(" "); }`);
    // "scharf" stays open while the learner finds the place by eye; the law does not need it.
    if (!table.endsWith("50 ? 0,333 1,667 50,0")) throw new Error("the last row: " + table);
    await read("function () { document.querySelector('input[name=series-axis][value=\"4\"]').click(); }");
    const law = await read(`function () {
      return [...document.querySelectorAll("#series-diagram .law")].map((text) => text.textContent).join(" | ") +
             " | " + document.querySelectorAll("#series-diagram .point").length + " | " +
             document.querySelectorAll("#series-diagram .fit").length; }`);
    if (law !== "1/g + 1/b = 1/f | f = 50\u00A0cm ± 0\u00A0cm (4 Messungen) | 4 | 1") throw new Error("the diagram: " + law);
  });
  await check("Linse: the construction switch and the loupe, beside an unchanged panel", async () => {
    await driver.open("?linse=50&g=150&b=90&scharf=zeigen");
    await waitFor("the program", () => read("function () { return !!window.spektrolinWholePictureAt && !!window.Module && !!Module._WebApertureRequest || 'not yet'; }"));
    await read("function () { document.getElementById('aperture-toggle').click(); }");
    const state = () => read(`function () {
      const button = document.getElementById("aperture-construction");
      const loupe = document.getElementById("aperture-loupe-canvas").getContext("2d").getImageData(66, 40, 1, 1).data;
      return [button.hidden, button.getAttribute("aria-pressed"), document.getElementById("aperture-loupe").hidden,
              loupe[3] === 255, document.getElementById("aperture-values").textContent.replace(/\u00A0/g, " ")]; }`);
    await waitFor("the loupe shows", async () => { const now = await state(); return !now[0] && !now[2] && now[3] || JSON.stringify(now); });
    if (!(await state())[4].includes("f = 50 cm: scharf bei b = 75,0 cm")) throw new Error("the values: " + (await state())[4]);
    await read("function () { document.getElementById('aperture-construction').click(); }");
    await waitFor("the construction on", async () => (await state())[1] === "true" || JSON.stringify(await state()));
  });
  await check("Linse, class results: two learners' lens series give 1/b over 1/g with the class's f and each one's", async () => {
    const header = "\uFEFFNr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g;D in cm;Form;Lochzahl;S in cm;S : D;" +
                   "Helligkeit;f in cm;scharf;1/g in 1/m;1/b in 1/m;gb/(g+b) in cm\r\n";
    const row = (n, g, b, B) => `${n};${g};${b};50;${B};;;10;Kreis;1;;;;50;;;;\r\n`;
    const files = [{ name: "messreihe-2026-12-14-0900-Anna.csv", text: header + row(1, 150, 75, 25) + row(2, 100, 100, 50) },
                   { name: "messreihe-2026-12-14-0900-Ben.csv", text: header + row(1, 75, 150, 100) + row(2, 300, 60, 10) }];
    await driver.open("?sprache=de#lehrkraft");
    await WaitUntil(driver, "the view's texts", () => driver.evaluate(
      "function () { return document.getElementById('teacher-range-g').textContent === '50 bis 370' || 'not yet'; }", null));
    const shown = await driver.evaluate(`async function (files) {
      document.querySelector("#teacher-parts [data-part=class]").click();
      document.getElementById("class-clear") && document.getElementById("class-clear").click();
      const transfer = new DataTransfer();
      files.forEach((file) => transfer.items.add(new File([file.text], file.name, { type: "text/csv" })));
      document.getElementById("class-take").dispatchEvent(new DragEvent("drop", { bubbles: true, cancelable: true, dataTransfer: transfer }));
      for (let i = 0; i < 100 && !document.getElementById("class-status").textContent; ++i)
        await new Promise((resolve) => setTimeout(resolve, 50));
      document.querySelector("input[name=class-axis][value='4']").click();
      return [...document.querySelectorAll("#class-diagram .law")].map((text) => text.textContent).join(" | ") + " | " +
             [...document.querySelectorAll("#class-diagram g.learner")].map((g) => g.getAttribute("aria-label")).join(" | ");
    }`, files);
    if (shown !== "1/g + 1/b = 1/f, f = 50\u00A0cm ± 0\u00A0cm (4 Messungen) | " +
                 "Anna: 1/g + 1/b = 1/f, f = 50\u00A0cm ± 0\u00A0cm (2 Messungen) | " +
                 "Ben: 1/g + 1/b = 1/f, f = 50\u00A0cm ± 0\u00A0cm (2 Messungen)") throw new Error("the class: " + shown);
  });
  await check("Linse, verdeckt=f: nothing shows f, and a prediction of f is checked", async () => {
    await driver.open("?linse=60&verdeckt=f&g=200&b=100&G=50");
    await read("function () { localStorage.removeItem('spektrolin-messreihe'); }");
    await driver.open("?linse=60&verdeckt=f&g=200&b=100&G=50");
    await waitFor("the program", () => read("function () { return !!window.spektrolinWholePictureAt && !!window.Module && !!Module._WebApertureRequest || 'not yet'; }"));
    await read("function () { document.getElementById('aperture-toggle').click(); }");
    // The lens's choice shows once the program has sent its state.
    await waitFor("the lens's choice", () => read(`function () {
      return document.getElementById("aperture-lens").selectedOptions.length > 0 || "not yet"; }`));
    const values = await read(`function () {
      return [document.getElementById("aperture-values").textContent, document.getElementById("aperture-lens").disabled,
              document.getElementById("aperture-lens").selectedOptions[0].text, document.getElementById("status").textContent]
        .join(" | ").replace(/\u00A0/g, " "); }`);
    for (const secret of ["60 cm", "85,7", "scharf bei", "Unscharf"])
      if (values.includes(secret)) throw new Error("gives f away: " + values);
    if (!values.includes("| true | f = ? cm")) throw new Error("the lens control: " + values);
    await read(`function () {
      document.getElementById("aperture-toggle").click();
      document.getElementById("series-toggle").click();
      const field = document.getElementById("prediction-value");
      field.value = "62";
      field.dispatchEvent(new Event("input", { bubbles: true }));
      document.getElementById("prediction-check").click();
    }`);
    await waitFor("the checked row", () => read(`function () {
      const row = document.querySelector("#series-table tbody tr");
      const symbol = document.getElementById("prediction-symbol").textContent;
      const text = row ? [...row.children].map((cell) => cell.textContent).join(" ") : "no row";
      return symbol === "f" && / 60 \\? .* 62 2$/.test(text) || symbol + ": " + text; }`));
  });
}
