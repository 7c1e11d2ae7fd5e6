// The SCORM 1.2 package (build-web/spektrolin-scorm.zip) in a test platform:
// a page that hosts the package in a frame, as Moodle, ILIAS, itslearning or
// IServ do, with scorm-again's LMS-side SCORM 1.2 runtime as its API. Each
// visit is a fresh browser context, so the series comes back only through the
// platform. Served from 127.0.0.1 in Debian's headless Chromium.
//
// Usage: node scorm_test.mjs PACKAGE.zip FRAMES_TOOL
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join, resolve } from "node:path";
import { chromium } from "playwright-core";
import { Checker, DrawFrames, WaitForFrame } from "./scenario.mjs";
import { Serve } from "./serve.mjs";
import { TempFolder } from "./temp_folder.mjs";

const [zip, framesTool] = process.argv.slice(2);
const frames = DrawFrames(framesTool);
const { check: Check, Finish } = Checker("chromium SCORM");

const unpacked = TempFolder("spektrolin-scorm-");
execFileSync("cmake", ["-E", "tar", "xf", resolve(zip)], { cwd: unpacked });
// The package for "predict first", beside it: its item's parameters start the page with B hidden.
const predicting = TempFolder("spektrolin-scorm-vorhersage-");
execFileSync("cmake", ["-E", "tar", "xf", resolve(zip.replace(/\.zip$/, "-vorhersage.zip"))], { cwd: predicting });
// A platform launches a package's item with the item's parameters after the page's address.
const ParametersOf = (folder) => {
  const found = /<item [^>]*parameters="([^"]*)"/.exec(readFileSync(join(folder, "imsmanifest.xml"), "utf8"));
  return found ? found[1] : "";
};
const parameters = ParametersOf(predicting);

// The platform's page. `start` is what the platform kept of this learner, or
// null; `refuse` finishes the runtime before the package starts, so that it
// refuses LMSInitialize; `breakRead` makes reading suspend_data fail outright,
// as a platform that lost its connection does; `failRead` makes it fail as
// SCORM 1.2 says a read fails: "" and an error code.
const platform = TempFolder("spektrolin-platform-");
writeFileSync(join(platform, "lms.html"), `<!doctype html>
<html lang="de"><head><meta charset="utf-8"><title>Testplattform</title>
<script src="/runtime/scorm12.js"></script>
<script>
  var options = JSON.parse(decodeURIComponent(location.hash.slice(1)) || "{}");
  window.API = new Scorm12API({ autocommit: false, logLevel: 5 });
  if (options.start) window.API.loadFromJSON(options.start, "");
  if (options.refuse) { window.API.LMSInitialize(""); window.API.LMSFinish(""); }
  if (options.breakRead) {
    var get = window.API.LMSGetValue;
    window.API.LMSGetValue = function (element) {
      if (element === "cmi.suspend_data") throw new Error("the platform cannot be reached");
      return get.call(window.API, element);
    };
  }
  // The first read of suspend_data works, every later one throws.
  if (options.throwAfterFirstRead) {
    var firstGet = window.API.LMSGetValue, reads = 0;
    window.API.LMSGetValue = function (element) {
      if (element === "cmi.suspend_data" && ++reads > 1) throw new Error("the platform went away");
      return firstGet.call(window.API, element);
    };
  }
  // As SCORM 1.2 reports a failed read: "" and an error code, no throw.
  if (options.failRead) {
    var plainGet = window.API.LMSGetValue, plainError = window.API.LMSGetLastError, failed = false;
    window.API.LMSGetValue = function (element) {
      failed = element === "cmi.suspend_data";
      return failed ? "" : plainGet.call(window.API, element);
    };
    window.API.LMSGetLastError = function () { return failed ? "101" : plainError.call(window.API); };
  }
  window.finished = false;
  var finish = window.API.LMSFinish;
  window.API.LMSFinish = function (value) { var result = finish.call(window.API, value); window.finished = true; return result; };
</script></head>
<body><iframe id="package" title="spektrolin" style="width: 1000px; height: 700px"></iframe>
<script>
  // As a platform launches the item: the resource's page, then the item's parameters.
  document.getElementById("package").src = options.src ? options.src : (options.predicting ? "/predicting/" : "/package/") + "index.html" +
                                           (options.predicting ? ${JSON.stringify(parameters)} : ${JSON.stringify(ParametersOf(unpacked))});
</script>
</body></html>
`);
const runtime = dirname(createRequire(import.meta.url).resolve("scorm-again/scorm12"));
// The package the teacher's view writes, unpacked once it is made.
const made = TempFolder("spektrolin-scorm-made-");
const server = await Serve({ "/platform/": platform, "/runtime/": runtime, "/package/": unpacked,
                             "/predicting/": predicting, "/made/": made });

const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});

function DriverOf(frame) {
  return {
    evaluate: (source, argument) => frame.evaluate(([source, argument]) => (0, eval)("(" + source + ")")(argument),
                                                   [source, argument]),
    wait: (ms) => new Promise((done) => setTimeout(done, ms)),
  };
}

const errors = [];

// Opens the platform's page; resolves to the page, its context and the frame
// of the package with the first frame drawn.
// `fullStorage` fills the browser's storage before the package starts.
// `state`: the frame to wait for; null waits for the program alone.
async function Visit(options, url = server.base + "/platform/lms.html#" + encodeURIComponent(JSON.stringify(options)),
                     fullStorage = false, state = undefined) {
  const context = await browser.newContext({ viewport: { width: 1100, height: 800 }, locale: "de-DE" });
  if (fullStorage) {
    await context.addInitScript(() => {
      if (!location.pathname.startsWith("/package/")) return;
      for (let size = 1 << 20, n = 0; size >= 1; size >>= 1)
        for (;;) {
          try { localStorage.setItem("f" + n++, "x".repeat(size)); } catch (error) { break; }
        }
    });
  }
  const page = await context.newPage();
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    // The program's own notes on its standard error ("spektrolin: ...") are said on purpose.
    if (message.type() === "error" && !message.text().startsWith("Failed to load resource") &&
        !message.text().startsWith("spektrolin: ")) errors.push(message.text());
  });
  page.on("response", (response) => {
    if (response.status() >= 400 && !response.url().endsWith("/favicon.ico")) errors.push(response.url() + " failed");
  });
  await page.goto(url);
  const frame = url.includes("/platform/") ? page.frame({ url: /\/(package|predicting)\/index\.html/ }) : page.mainFrame();
  const hidden = options.predicting || url.includes("verdeckt=B");
  if (state === null) await frame.waitForFunction(() => window.spektrolinWholePictureAt && window.Module && Module.calledRun);
  else await WaitForFrame(DriverOf(frame), frames, state || (hidden ? "first@300,200,120,B" : "first"));
  return { page, context, frame };
}

async function Rows(frame, count) {
  const start = Date.now();
  for (;;) {
    const rows = await frame.evaluate(() => [...document.querySelectorAll("#series-table tbody tr")]
      .map((row) => row.children[1].textContent));
    if (rows.length === count) return rows;
    if (Date.now() - start > 5000) throw new Error(`the series shows ${rows.length} rows, not ${count}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

// Keys on the picture: "l" moves the tree away (g + 2 cm), "m" records.
async function Keys(visit, keys) {
  await visit.frame.focus("#screen");
  for (const key of keys) await visit.page.keyboard.press(key);
}

// The learner closes the package: the platform keeps what the runtime holds.
async function Close(visit) {
  await visit.page.evaluate(() => document.getElementById("package").remove());
  await visit.page.waitForFunction(() => window.finished, null, { timeout: 5000 });
  const kept = await visit.page.evaluate(() => {
    const cmi = JSON.parse(window.API.renderCMIToJSONString()).cmi;  // as the platform stores it
    return { suspend_data: cmi.suspend_data, lesson_status: cmi.core.lesson_status, exit: cmi.core.exit,
             score: cmi.core.score, interactions: cmi.interactions };
  });
  await visit.context.close();
  return kept;
}

await Check("the package holds imsmanifest.xml and the page, a SCORM 1.2 SCO", async () => {
  const files = readdirSync(unpacked).sort().join(" ");
  if (files !== "imsmanifest.xml index.html") throw new Error("the package holds " + files);
  const manifest = readFileSync(join(unpacked, "imsmanifest.xml"), "utf8");
  if (!/<schemaversion>1\.2<\/schemaversion>/.test(manifest) ||
      !/adlcp:scormtype="sco" href="index\.html"/.test(manifest)) throw new Error(manifest);
});

await Check("rows recorded in the platform come back at the next visit; three rows report completed", async () => {
  const first = await Visit({});
  await Keys(first, ["m", "l", "m"]);
  await Rows(first.frame, 2);
  const afterFirst = await Close(first);
  if (afterFirst.lesson_status !== "incomplete" || afterFirst.exit !== "suspend")
    throw new Error("after two rows: " + JSON.stringify(afterFirst));
  if (afterFirst.suspend_data.includes("\n")) throw new Error("a line break in suspend_data");
  const start = { cmi: { suspend_data: afterFirst.suspend_data, core: { lesson_status: afterFirst.lesson_status } } };
  const second = await Visit({ start });
  if ((await Rows(second.frame, 2)).join() !== "300,302") throw new Error("the rows did not come back");
  await Keys(second, ["l", "l", "m"]);
  await Rows(second.frame, 3);
  const afterSecond = await Close(second);
  if (afterSecond.lesson_status !== "completed") throw new Error("after three rows: " + JSON.stringify(afterSecond));
  const third = await Visit({ start: { cmi: { suspend_data: afterSecond.suspend_data,
                                              core: { lesson_status: afterSecond.lesson_status } } } });
  if ((await Rows(third.frame, 3)).join() !== "300,302,304") throw new Error("the three rows did not come back");
  await third.context.close();
});

// A prediction typed into the series panel's field and checked.
async function Predict(visit, value) {
  if (await visit.frame.evaluate(() => document.getElementById("series").hidden)) await visit.frame.click("#series-toggle");
  await visit.frame.fill("#prediction-value", String(value));
  await visit.frame.press("#prediction-value", "Enter");
}

// All a learner can see, hear or carry away of a lesson (the picture's and
// the loupe's pixels aside: they are the experiment), after each of the
// same inputs: rows recorded in three states, every diagram, the
// construction's key, the copied table, the downloaded file and the printed
// page, each step's page text, diagrams' SVG and live regions.
async function LearnerOutputs(visit) {
  const { frame, page } = visit;
  await frame.evaluate(() => {
    // What the clipboard and the download get.
    window.carried = [];
    navigator.clipboard.writeText = (text) => { window.carried.push("clipboard: " + text); return Promise.resolve(); };
    const made = URL.createObjectURL;
    URL.createObjectURL = (blob) => { blob.text().then((text) => window.carried.push("file: " + text)); return made(blob); };
  });
  const outputs = [];
  const look = async (step) => {
    await new Promise((done) => setTimeout(done, 300));  // the program's frame and the page's answer to it
    outputs.push(step + "\n" + await frame.evaluate(() => [
      document.body.innerText, ...[...document.querySelectorAll("svg")].map((svg) => svg.outerHTML),
      ...["status", "panel", "series-status"].map((id) => document.getElementById(id).textContent)].join("\n")));
  };
  const press = async (keys) => {
    await frame.focus("#screen");
    for (const key of keys) await page.keyboard.press(key);
  };
  await frame.click("#series-toggle");
  await look("series");
  for (const keys of [[], ["l", "l"], ["k"]]) {
    await press(keys);
    await frame.click("#series-record");
    await look("recorded after " + keys.join(""));
  }
  for (const axis of ["0", "1", "2", "3", "4"]) {
    await frame.evaluate((value) => {
      const input = document.querySelector(`input[name=series-axis][value='${value}']`);
      input.checked = true;
      input.dispatchEvent(new Event("change", { bubbles: true }));
    }, axis);
    await look("diagram " + axis);
  }
  const click = (id) => frame.evaluate((element) => document.getElementById(element).click(), id);
  await click("series-close");
  await click("aperture-toggle");
  await look("aperture");
  await press(["x"]);
  await look("construction's key");
  await click("aperture-close");
  await click("series-toggle");
  await frame.evaluate(() => { document.getElementById("series-more").open = true; });
  await click("series-copy");
  await click("series-download");
  await page.emulateMedia({ media: "print" });
  await frame.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
  // The printed heading's time is the minute's, not the lesson's.
  outputs.push("printed\n" + (await frame.evaluate(() => document.body.innerText)).replace(/\b\d{1,2}:\d{2}\b/g, "hh:mm"));
  await page.emulateMedia({ media: "screen" });
  await look("carried away");
  outputs.push(...await frame.evaluate(() => window.carried));
  return outputs;
}

// The interactions as the platform keeps them, in their order.
function InteractionsOf(kept) {
  const list = kept.interactions && kept.interactions.childArray ? kept.interactions.childArray
                                                                 : Object.values(kept.interactions || {});
  return list.filter((item) => item && typeof item === "object" && "id" in item);
}

await Check("rows and checked predictions are the platform's interactions, the share of right ones the score; " +
            "a second visit numbers on and counts on", async () => {
  if (parameters !== "?verdeckt=B" || ParametersOf(unpacked) !== "")
    throw new Error(`the packages' items have "${ParametersOf(unpacked)}" and "${parameters}"`);
  const launch = { predicting: true };
  const first = await Visit({ ...launch, start: { cmi: { core: { student_name: "Muster, Max" } } } });
  await Predict(first, 87);   // B 80: 9 % off, wrong at 5 %
  await Rows(first.frame, 1);
  await Keys(first, ["l"]);    // g 302, B 79
  await first.frame.waitForFunction(() => document.getElementById("status").textContent.includes("302") &&
                                          !document.getElementById("prediction-value").readOnly);
  await Predict(first, 80);   // 1 cm off: right
  await Rows(first.frame, 2);
  const name = await first.frame.evaluate(() => window.spektrolinStore.learner);
  if (name !== "Muster, Max") throw new Error("the learner's name reads " + name);
  // The series panel's "Name oder Gruppe" starts with it, as people write it.
  const field = await first.frame.evaluate(() => document.getElementById("series-name").value);
  if (field !== "Max Muster") throw new Error("Name oder Gruppe reads " + field);
  const afterFirst = await Close(first);
  const items = InteractionsOf(afterFirst);
  const expected = [
    { id: "messung-1", type: "fill-in", student_response: "g=300;b=200;G=120;B=80" },
    { id: "vorhersage-1-B", type: "numeric", student_response: "87", pattern: "80", result: "wrong" },
    { id: "messung-2", type: "fill-in", student_response: "g=302;b=200;G=120;B=79" },
    { id: "vorhersage-2-B", type: "numeric", student_response: "80", pattern: "79", result: "correct" },
  ];
  const seen = items.map((item) => ({
    id: item.id, type: item.type, student_response: item.student_response,
    ...(item.type === "numeric" ? { pattern: (Object.values(item.correct_responses.childArray || item.correct_responses)[0] ||
                                              {}).pattern, result: item.result } : {}),
  }));
  if (JSON.stringify(seen) !== JSON.stringify(expected)) throw new Error("interactions: " + JSON.stringify(items));
  for (const item of items) {
    if (!/^\d\d:\d\d:\d\d$/.test(item.time)) throw new Error("time " + item.time);
    if (item.type === "numeric" && !/^\d{2,4}:\d\d:\d\d(\.\d{1,2})?$/.test(item.latency)) throw new Error("latency " + item.latency);
  }
  if (afterFirst.score.raw !== "50" || afterFirst.score.min !== "0" || afterFirst.score.max !== "100")
    throw new Error("score " + JSON.stringify(afterFirst.score));
  if (afterFirst.suspend_data.length > 4096 || !afterFirst.suspend_data.startsWith("#1/2/2/0/0|"))
    throw new Error("suspend_data " + afterFirst.suspend_data);
  // The next visit: the platform's count of interactions, and the counts in suspend_data.
  const second = await Visit({ ...launch, start: { cmi: { suspend_data: afterFirst.suspend_data,
    core: { lesson_status: afterFirst.lesson_status }, interactions: afterFirst.interactions } } });
  if ((await Rows(second.frame, 2)).join() !== "300,302") throw new Error("the rows did not come back");
  await Keys(second, ["l", "l"]);   // g 304, B 79
  await second.frame.waitForFunction(() => document.getElementById("status").textContent.includes("304"));
  await Predict(second, 79);
  await Rows(second.frame, 3);
  const afterSecond = await Close(second);
  const ids = InteractionsOf(afterSecond).map((item) => item.id).join();
  if (ids !== "messung-1,vorhersage-1-B,messung-2,vorhersage-2-B,messung-3,vorhersage-3-B") throw new Error("ids " + ids);
  if (afterSecond.score.raw !== "67" || afterSecond.lesson_status !== "completed")
    throw new Error("after the second visit: " + JSON.stringify(afterSecond.score) + " " + afterSecond.lesson_status);
});

await Check("where the platform's runtime refuses to start, or there is none, the page keeps the series itself",
  async () => {
    const refused = await Visit({ refuse: true });
    await Keys(refused, ["m"]);
    await Rows(refused.frame, 1);
    const kept = await refused.frame.evaluate(() => localStorage.getItem("spektrolin-messreihe"));
    if (!kept || !kept.includes("1;300;200;120;80")) throw new Error("the browser keeps " + kept);
    await refused.context.close();
    // Without a platform a checked prediction is the page's alone.
    const alone = await Visit({}, server.base + "/package/index.html?verdeckt=B");
    await Predict(alone, 80);
    await Rows(alone.frame, 1);
    await alone.context.close();
  });

await Check("suspend_data that can be neither read nor put aside, or not read at all, is never written over", async () => {
  // Unreadable, and the browser's storage full: nowhere to put it aside.
  const start = { cmi: { suspend_data: "kaputt", core: { lesson_status: "incomplete" } } };
  const full = await Visit({ start }, undefined, true);
  const note = await full.frame.evaluate(() => document.getElementById("series-note").textContent);
  if (!note.includes("nicht lesbar und bleibt unverändert")) throw new Error("the note says: " + note);
  await Keys(full, ["m"]);
  await Rows(full.frame, 1);
  const afterFull = await Close(full);
  if (afterFull.suspend_data !== "kaputt") throw new Error("suspend_data became " + afterFull.suspend_data);
  // A platform whose read fails outright: the learner's series stays as the platform has it.
  const rows = "Nr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g|1;300;200;120;80;0,667;0,667|";
  const broken = await Visit({ start: { cmi: { suspend_data: rows, core: { lesson_status: "incomplete" } } }, breakRead: true });
  await Keys(broken, ["l", "m"]);
  await Rows(broken.frame, 1);
  const afterBroken = await Close(broken);
  if (afterBroken.suspend_data !== rows) throw new Error("suspend_data became " + afterBroken.suspend_data);
  // A read answered with "" and an error code is no empty series: nothing is written over it, and it is said.
  const failing = await Visit({ start: { cmi: { suspend_data: rows, core: { lesson_status: "incomplete" } } }, failRead: true });
  const failNote = await failing.frame.evaluate(() => document.getElementById("series-note").textContent);
  if (!failNote.includes("bleibt unverändert")) throw new Error("the note says: " + failNote);
  await Keys(failing, ["l", "m"]);
  await Rows(failing.frame, 1);
  const afterFailing = await Close(failing);
  if (afterFailing.suspend_data !== rows) throw new Error("suspend_data became " + afterFailing.suspend_data);
  // Unreadable with room in the browser: the platform's copy stays the platform's, not this device's.
  const unreadable = await Visit({ start: { cmi: { suspend_data: "kaputt", core: { lesson_status: "incomplete" } } } });
  await Keys(unreadable, ["m"]);
  await Rows(unreadable.frame, 1);
  const aside = await unreadable.frame.evaluate(() => Object.keys(localStorage).join());
  const afterUnreadable = await Close(unreadable);
  if (afterUnreadable.suspend_data !== "kaputt") throw new Error("suspend_data became " + afterUnreadable.suspend_data);
  if (aside.includes("spektrolin-messreihe")) throw new Error("put on this device: " + aside);
});

await Check("ids are unique within an attempt: a new lesson, a cleared series and a full one number on", async () => {
  const first = await Visit({ predicting: true });
  await Predict(first, 80);
  await Rows(first.frame, 1);
  await first.frame.click("#series-more > summary");  // the folded row: "Alle löschen", and yes
  await first.frame.click("#series-clear");
  await first.frame.click("#series-clear-yes");
  await Rows(first.frame, 0);
  await Keys(first, ["l"]);
  await first.frame.waitForFunction(() => !document.getElementById("prediction-value").readOnly);
  await Predict(first, 79);
  await Rows(first.frame, 1);
  const afterFirst = await Close(first);
  const ids = InteractionsOf(afterFirst).map((item) => item.id);
  if (ids.join() !== "messung-1,vorhersage-1-B,messung-2,vorhersage-2-B") throw new Error("ids " + ids.join());
  // The next visit numbers on, from the counts kept with the series.
  const second = await Visit({ predicting: true, start: { cmi: { suspend_data: afterFirst.suspend_data,
    core: { lesson_status: afterFirst.lesson_status }, interactions: afterFirst.interactions } } });
  await Rows(second.frame, 1);
  await Keys(second, ["l", "l", "m"]);  // g 304: a row of its own
  await Rows(second.frame, 2);
  const all = InteractionsOf(await Close(second)).map((item) => item.id);
  if (new Set(all).size !== all.length || all[all.length - 1] !== "messung-3") throw new Error("ids " + all.join());
});

await Check("a reveal is an interaction of its own; a check after it is reported as neutral and not scored", async () => {
  const visit = await Visit({ predicting: true });
  await visit.frame.click("#reveal");   // "Werte aufdecken", and hidden again
  await visit.frame.waitForFunction(() => document.getElementById("reveal").dataset.text === "hideValues");
  await visit.frame.click("#reveal");
  await visit.frame.waitForFunction(() => document.getElementById("reveal").dataset.text === "reveal");
  await Predict(visit, 80);
  await Rows(visit.frame, 1);
  const kept = await Close(visit);
  const items = InteractionsOf(kept).map((item) => item.id + " " + (item.result || ""));
  if (items.join() !== "aufgedeckt-1 neutral,messung-1 ,vorhersage-1-B neutral")
    throw new Error("interactions: " + items.join());
  if (kept.score.raw !== "" && kept.score.raw !== undefined) throw new Error("scored: " + JSON.stringify(kept.score));
  if (!kept.suspend_data.startsWith("#0/0/1/1/1|")) throw new Error("suspend_data " + kept.suspend_data);
});

await Check("counts from an earlier visit survive: a reveal before the first row is counted and no id repeats; " +
            "a read that throws after the first one leaves the page working", async () => {
  const header = "Nr.;g in cm;b in cm;G in cm;B in cm;B : G;b : g";
  const stored = "#1/1/2/1/0|" + header + "|1;300;200;120;80;;|2;302;200;120;79;;|";
  const visit = await Visit({ predicting: true, start: { cmi: { suspend_data: stored, core: { lesson_status: "incomplete" } } } });
  await Rows(visit.frame, 2);
  const reveal = async (state) => {
    await visit.frame.click("#reveal");
    await visit.frame.waitForFunction((text) => document.getElementById("reveal").dataset.text === text, state);
  };
  await reveal("hideValues");
  await reveal("reveal");
  await Keys(visit, ["l", "l", "m"]);  // g 304: a state not recorded yet
  await Rows(visit.frame, 3);
  await reveal("hideValues");
  const kept = await Close(visit);
  const ids = InteractionsOf(kept).map((item) => item.id);
  if (ids.join() !== "aufgedeckt-2,messung-3,aufgedeckt-3") throw new Error("ids: " + ids.join());
  if (!kept.suspend_data.startsWith("#1/1/3/3/0|")) throw new Error("suspend_data " + kept.suspend_data);

  const failing = await Visit({ start: { cmi: { suspend_data: stored, core: { lesson_status: "incomplete" } } },
                                throwAfterFirstRead: true });
  await Rows(failing.frame, 2);
  await Keys(failing, ["l", "l", "m"]);
  await Rows(failing.frame, 3);
  await failing.context.close();
});

await Check("the teacher's view writes the package with the link's settings, and it launches with them in " +
            "scorm-again; another zip is refused with a note", async () => {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, locale: "de-DE", acceptDownloads: true });
  const page = await context.newPage();
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(server.base + "/package/index.html#lehrkraft");
  await page.waitForFunction(() => document.getElementById("teacher-range-g").textContent === "50 bis 370");
  await page.fill("#teacher-g", "250");
  await page.fill("#teacher-b", "150");
  await page.fill("#teacher-G", "100");
  await page.check("#teacher-hidden input[value=B]");
  await page.check("#teacher-aufdecken");
  await page.click("#teacher-parts [data-part=package]");
  // A zip that is no package of this program first.
  const photos = TempFolder("spektrolin-other-"), other = join(photos, "fotos.zip");
  writeFileSync(join(photos, "foto.txt"), "kein Lernpaket");
  execFileSync("cmake", ["-E", "tar", "cf", other, "--format=zip", "foto.txt"], { cwd: photos });
  await page.setInputFiles("#package-template", other);
  await page.click("#package-make");
  await page.waitForFunction(() => document.getElementById("package-status").textContent.includes("kein Lernpaket"));
  await page.setInputFiles("#package-template", resolve(zip));
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#package-make")]);
  const saved = join(TempFolder("spektrolin-download-"), download.suggestedFilename());
  await download.saveAs(saved);
  if (!/^spektrolin-lernpaket-\d{4}-\d\d-\d\d-\d{4}\.zip$/.test(download.suggestedFilename()))
    throw new Error("saved as " + download.suggestedFilename());
  await context.close();
  execFileSync("cmake", ["-E", "tar", "xf", saved], { cwd: made });
  const manifest = readFileSync(join(made, "imsmanifest.xml"), "utf8");
  if (!manifest.includes('parameters="?g=250&amp;b=150&amp;G=100&amp;verdeckt=B&amp;aufdecken=nein&amp;sprache=de"'))
    throw new Error(manifest);
  if (readFileSync(join(made, "index.html"), "utf8") !== readFileSync(join(unpacked, "index.html"), "utf8"))
    throw new Error("the page in the package changed");
  // Launched as a platform launches it: the item's parameters, unescaped, after the page.
  const parameters = ParametersOf(made).replace(/&amp;/g, "&");
  const visit = await browser.newContext({ viewport: { width: 1100, height: 800 }, locale: "en-GB" });
  const platformPage = await visit.newPage();
  platformPage.on("pageerror", (error) => errors.push(error.message));
  await platformPage.goto(server.base + "/platform/lms.html#" + encodeURIComponent(JSON.stringify({ src: "/made/index.html" + parameters })));
  const frame = platformPage.frame({ url: /\/made\/index\.html/ });
  // German on an English device, B hidden from 250, 150, 100, and no reveal.
  await WaitForFrame(DriverOf(frame), frames, "first@250,150,100,B");
  if (!(await frame.evaluate(() => document.getElementById("reveal").hidden))) throw new Error("Werte aufdecken is offered");
  await visit.close();
});

await Check("the one gate: lessons that differ only in hidden values show, say, print, copy, save and report " +
            "the same, and lessons that hide nothing do not", async () => {
  const shown = async (query) => {
    const visit = await Visit({ src: "/package/index.html" + query }, undefined, false, null);
    const outputs = await LearnerOutputs(visit);
    const kept = await Close(visit);
    // Each row the platform was told of, as the learner could read it there.
    return outputs.concat(InteractionsOf(kept).map((item) => [item.id, item.type, item.student_response, item.result].join(" ")));
  };
  const pairs = [
    ["?linse=50&verdeckt=f&g=200&b=100&G=50", "?linse=60&verdeckt=f&g=200&b=100&G=50"],
    ["?linse=50&verdeckt=f&g=200&b=100&G=50&sprache=en", "?linse=60&verdeckt=f&g=200&b=100&G=50&sprache=en"],
    ["?G=90&verdeckt=G,B", "?G=100&verdeckt=G,B"],
    ["?g=250&verdeckt=g,B", "?g=260&verdeckt=g,B"],
    ["?b=150&verdeckt=b,B", "?b=160&verdeckt=b,B"],
    ["?b=150&verdeckt=b,B&linse=80", "?b=160&verdeckt=b,B&linse=80"],
  ];
  // Every line in which the two differ, with the step it follows: each leak shows.
  const Differences = (a, b) => {
    const found = new Set();
    for (let i = 0; i < Math.max(a.length, b.length); ++i) {
      const one = String(a[i]).split("\n"), other = String(b[i]).split("\n");
      for (let k = 0; k < Math.max(one.length, other.length); ++k)
        if (one[k] !== other[k]) found.add(`${one[0]}: ${one[k]} | ${other[k]}`);
    }
    return [...found];
  };
  const leaks = [];
  for (const [a, b] of pairs) {
    const differences = Differences(await shown(a), await shown(b));
    if (differences.length) leaks.push(a + " against " + b + ":\n  " + differences.join("\n  "));
  }
  if (leaks.length) throw new Error(leaks.join("\n"));
  // The control: nothing hidden, and the outputs tell the lessons apart.
  if (!Differences(await shown("?G=90"), await shown("?G=100")).length) throw new Error("the control pair shows the same");
});

await Check("no error in any page", async () => {
  if (errors.length) throw new Error(errors.join(" | "));
});

await browser.close();
await server.close();
Finish();
