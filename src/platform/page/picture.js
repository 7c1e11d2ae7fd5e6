// The picture on the page: a canvas of device pixels that the program's
// scaled rows are drawn on, its fit to the window, the end of the program,
// and the page buttons that lie over the picture's buttons.
import { ended, MarkEnded, Wake } from "./program.js";
import { SetStatus } from "./spoken.js";
import { Text } from "./texts.js";

export const canvas = document.getElementById("screen");
const context = canvas.getContext("2d", { alpha: false });
const buttonLayer = document.getElementById("buttons");
export let view = { left: 0, top: 0, width: 640, height: 480 };  // the picture on the canvas
export let wholePictureAt = null;  // when the first whole picture was drawn, from navigation on
const buttonPlaces = [];           // page places of the picture's buttons

// The canvas takes the page's size in device pixels; the program fits the
// picture into it and draws it anew.
export function Fit(deviceWidth, deviceHeight) {
  const ratio = window.devicePixelRatio || 1;
  const width = deviceWidth || Math.round(canvas.clientWidth * ratio);
  const height = deviceHeight || Math.round(canvas.clientHeight * ratio);
  if (width < 1 || height < 1) return;
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  context.fillStyle = "#202020";
  context.fillRect(0, 0, width, height);
  if (ended) { ShowEnd(); return; }
  Module._WebSetCanvasSize(width, height);
  view = { left: Module._WebViewLeft(), top: Module._WebViewTop(),
           width: Module._WebViewWidth(), height: Module._WebViewHeight() };
  PlaceButtons();
  Wake();
}

// One size observer for the page's life; a new device pixel ratio (each
// browser zoom step) only re-arms the watch for the next one.
let sizeObserver = null;

export function WatchSize() {
  if (!sizeObserver) {
    // Exact device pixels where the engine tells them; else the CSS size times the ratio.
    // (Emulated device pixel ratios are not in the box: then the ratio decides.)
    sizeObserver = new ResizeObserver((entries) => {
      const box = entries[0].devicePixelContentBoxSize;
      const ratio = window.devicePixelRatio || 1;
      const near = box && box[0] && Math.abs(box[0].inlineSize - canvas.clientWidth * ratio) <= 1 &&
                   Math.abs(box[0].blockSize - canvas.clientHeight * ratio) <= 1;
      if (near) Fit(box[0].inlineSize, box[0].blockSize);
      else Fit();
    });
    try { sizeObserver.observe(canvas, { box: "device-pixel-content-box" }); }
    catch (error) { sizeObserver.observe(canvas); }
  }
  const query = window.matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
  query.addEventListener("change", () => { Fit(); WatchSize(); }, { once: true });
}

// Rows come in groups from the top down (neighbouring groups may share the
// row that blends their border); a whole picture is there once the groups of
// one pass have reached from its top row to its bottom row.
let rowsFromTop = 0;

export function PutRows(bytes, left, top, width, count) {
  if (ended) return;
  context.putImageData(new ImageData(new Uint8ClampedArray(bytes), width, count), left, top);
  if (top === view.top) rowsFromTop = count;
  else if (top > view.top && top <= view.top + rowsFromTop) rowsFromTop = Math.max(rowsFromTop, top - view.top + count);
  else rowsFromTop = 0;
  if (rowsFromTop >= view.height && wholePictureAt === null) wholePictureAt = performance.now();
}

export function ShowEnd() {
  MarkEnded();
  const ratio = window.devicePixelRatio || 1;
  context.fillStyle = "#202020";
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.fillStyle = "#ffffff";
  context.textAlign = "center";
  context.font = (24 * ratio) + "px sans-serif";
  context.fillText(Text("ended"), canvas.width / 2, canvas.height / 2 - 20 * ratio);
  context.font = (18 * ratio) + "px sans-serif";
  context.fillText(Text("restart"), canvas.width / 2, canvas.height / 2 + 20 * ratio);
  buttonLayer.replaceChildren();
  SetStatus(Text("ended") + " " + Text("restart"));
}

// A button of the panel, from the program: its place on the page and its name.
export function SetButton(index, x, y, width, height, name) {
  let button = buttonLayer.children[index];
  if (!button) {
    button = document.createElement("button");
    button.type = "button";
    button.addEventListener("click", () => ClickButton(index));
    buttonLayer.appendChild(button);
  }
  button.textContent = name;
  buttonPlaces[index] = { x, y, width, height };
  PlaceButtons();
}

// The page buttons lie over the picture's buttons, in CSS pixels.
function PlaceButtons() {
  const perDevicePixel = canvas.clientWidth / canvas.width;
  buttonPlaces.forEach((place, index) => {
    const style = buttonLayer.children[index].style;
    style.left = ((view.left + place.x * view.width / 640) * perDevicePixel) + "px";
    style.top = ((view.top + place.y * view.height / 480) * perDevicePixel) + "px";
    style.width = (place.width * view.width / 640 * perDevicePixel) + "px";
    style.height = (place.height * view.height / 480 * perDevicePixel) + "px";
  });
}

// A finger's target is at least this many CSS pixels tall, as tablets' guidelines ask.
const fingerTarget = 44;

// For a finger: the middle of the picture's button whose share of the button
// bar holds (x, y), in picture pixels, or null. The gaps between buttons
// count to the nearer one, the bar's ends as far as half its widest gap,
// and a band above and below makes each target at least fingerTarget CSS
// pixels tall. A mouse keeps the exact hit test.
export function FingerTarget(x, y) {
  const places = buttonPlaces.filter(Boolean);
  if (!places.length || !canvas.width) return null;
  const perPicturePixel = view.height / 480 * canvas.clientWidth / canvas.width;  // CSS pixels
  const top = Math.min(...places.map((p) => p.y)), bottom = Math.max(...places.map((p) => p.y + p.height));
  const half = Math.max(fingerTarget / 2 / perPicturePixel, (bottom - top) / 2);
  if (Math.abs(y - (top + bottom) / 2) > half) return null;
  const sorted = [...places].sort((a, b) => a.x - b.x);
  let widestGap = 0;
  for (let i = 1; i < sorted.length; ++i)
    widestGap = Math.max(widestGap, sorted[i].x - (sorted[i - 1].x + sorted[i - 1].width));
  let nearest = null, distance = Infinity;
  for (const place of sorted) {
    const off = x < place.x ? place.x - x : x > place.x + place.width ? x - place.x - place.width : 0;
    if (off < distance) { nearest = place; distance = off; }
  }
  if (distance > widestGap / 2) return null;
  return [nearest.x + (nearest.width >> 1), nearest.y + (nearest.height >> 1)];
}

// Enter or Space on a page button (or a screen reader's activation): a left
// click in the middle of the picture's button, through the program's input.
function ClickButton(index) {
  const place = buttonPlaces[index];
  if (ended || !place) return;
  Module._WebPagePointer(place.x + (place.width >> 1), place.y + (place.height >> 1));
  Module._WebButton(1, 1);
  Module._WebButton(1, 0);
  Wake();
}
