import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking"] });
const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, locale: "de-DE" });
const page = await context.newPage();
await page.goto("file:///work/main/build-web/spektrolin.html?g=250");
await page.waitForTimeout(1500);
await page.focus("#screen");
for (const k of ["m","l","m"]) await page.keyboard.press(k);
await page.waitForTimeout(300);
await page.pdf({ path: "/tmp/shots/print.pdf", preferCSSPageSize: true });
console.log(await page.evaluate(() => document.getElementById("print-heading").textContent));
await browser.close();
execFileSync("pdftoppm", ["-r", "192", "-png", "/tmp/shots/print.pdf", "/tmp/shots/print"]);
console.log(execFileSync("pdftotext", ["-layout", "/tmp/shots/print.pdf", "-"], { encoding: "utf8" }));
