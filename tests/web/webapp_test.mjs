// The web app folder (build-web/spektrolin-web) as a school's server gives it
// out, from a local HTTP server on 127.0.0.1, in Debian's headless Chromium:
// its manifest is valid, nothing keeps it from being installed, its service
// worker takes over after one visit, and with the network gone a reload, and
// a link with a lesson's settings, still open the program.
//
// Usage: node webapp_test.mjs FOLDER FRAMES_TOOL
import { resolve } from "node:path";
import { chromium } from "playwright-core";
import { Checker, DrawFrames, WaitForFrame } from "./scenario.mjs";
import { Serve } from "./serve.mjs";
import { TempFolder } from "./temp_folder.mjs";

const [folder, framesTool] = process.argv.slice(2);
const frames = DrawFrames(framesTool);
const { check: Check, Finish } = Checker("chromium web app");

function DriverOf(page) {
  return {
    evaluate: (source, argument) => page.evaluate(([source, argument]) => (0, eval)("(" + source + ")")(argument),
                                                  [source, argument]),
    wait: (ms) => page.waitForTimeout(ms),
  };
}

const server = await Serve({ "/spektrolin/": resolve(folder) });
const appUrl = server.base + "/spektrolin/";
// A profile of its own, as a learner's browser has: an incognito context
// could never install the app.
const profile = TempFolder("spektrolin-profile-");
const context = await chromium.launchPersistentContext(profile, {
  executablePath: "/usr/bin/chromium",
  headless: true,
  viewport: { width: 1024, height: 768 },
  locale: "de-DE",
  args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});
const page = context.pages()[0] || await context.newPage();
const cdp = await context.newCDPSession(page);

await Check("the first visit shows the first frame; the manifest is valid and names the app in German", async () => {
  await page.goto(appUrl);
  await WaitForFrame(DriverOf(page), frames, "first");
  const manifest = await cdp.send("Page.getAppManifest");
  if (!manifest.url.endsWith("/spektrolin/manifest.webmanifest")) throw new Error("manifest at " + manifest.url);
  if (manifest.errors.length) throw new Error("manifest errors: " + JSON.stringify(manifest.errors));
  const data = JSON.parse(manifest.data);
  if (data.name !== "spektrolin – Lochkamera-Simulation" || data.display !== "standalone" ||
      data.orientation !== "landscape" || data.lang !== "de")
    throw new Error("manifest: " + manifest.data);
});

await Check("an audit of installability finds nothing missing", async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  if (installabilityErrors.length) throw new Error(JSON.stringify(installabilityErrors));
});

await Check("after one visit the service worker controls the page", async () => {
  await page.reload();
  await WaitForFrame(DriverOf(page), frames, "first");
  const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null &&
                                               navigator.serviceWorker.controller.scriptURL);
  if (!controlled || !controlled.endsWith("/spektrolin/offline.js")) throw new Error("controlled by " + controlled);
});

await Check("with the network cut, a reload and a link with settings still open the program", async () => {
  await context.setOffline(true);
  const before = server.requests.length;
  await page.reload();
  await WaitForFrame(DriverOf(page), frames, "first");
  await page.goto(appUrl + "index.html?g=250&b=150&G=100&verdeckt=B");
  await WaitForFrame(DriverOf(page), frames, "first@250,150,100,B");
  await page.goto(appUrl + "?g=250&b=150&G=100");
  await WaitForFrame(DriverOf(page), frames, "first@250,150,100");
  if (server.requests.length !== before) throw new Error("offline, the server got " + server.requests.slice(before));
  await context.setOffline(false);
});

await context.close();
await server.close();
Finish();
