// The side place beside the picture, which the series panel and the aperture
// panel take in turn (opening one closes the other).

// Where a drawer over the picture ends: above the button bar's captions, in picture pixels.
const drawerEndsAt = 436;

// Beside the picture in landscape (380 px wide, 520 with the predictions'
// columns, 620 with the aperture's, 780 with both), below it in portrait, as long as the picture keeps at least its
// own 640 x 480 device pixels there; on a window too small for that, the
// panel (380 px, its table scrolling) lies over the picture's right part.
export function PlacePanel() {
  const panel = document.getElementById(document.getElementById("series").hidden ? "aperture" : "series");
  const stage = document.getElementById("stage").style;
  const ratio = window.devicePixelRatio || 1;
  const width = window.innerWidth, height = window.innerHeight;
  const place = (top, right, bottom, left, w, h) => {
    panel.style.top = top; panel.style.right = right; panel.style.bottom = bottom; panel.style.left = left;
    panel.style.width = w; panel.style.height = h;
  };
  stage.right = stage.bottom = "0px";
  const switches = document.getElementById("top-right").style;
  switches.right = "4px";
  ShowPageNote();
  if (panel.hidden) return;
  // The table with the aperture's or the predictions' columns needs more
  // room than the rest, and with both the most.
  const table = document.getElementById("series-table").classList;
  const aperture = panel.id === "series" && table.contains("with-aperture");
  const predictions = panel.id === "series" && table.contains("with-predictions");
  const side = Math.min(aperture ? (predictions ? 780 : 620) : predictions ? 520 : 380, width - 640 / ratio);
  const below = Math.min(Math.round(0.46 * height), height - 480 / ratio);
  // On a touch screen in landscape the picture keeps its size, so that its
  // buttons stay large enough for a finger: the panel is a drawer over the
  // picture's right side, ending above the button bar (its table scrolls).
  const drawer = window.matchMedia("(pointer: coarse)").matches && width >= height && width - 640 / ratio >= 240;
  if (drawer) {
    const scale = Math.min(width / 640, height / 480);
    const barTop = (height - 480 * scale) / 2 + drawerEndsAt * scale;
    place("0px", "0px", Math.max(0, Math.round(height - barTop)) + "px", "auto",
          Math.min(side, 380, Math.round(0.4 * width)) + "px", "auto");
  } else if (height > width && below >= 200) {
    stage.bottom = below + "px";
    place("auto", "0px", "0px", "0px", "auto", below + "px");
  } else if (side >= 240) {
    stage.right = side + "px";
    place("0px", "0px", "0px", "auto", side + "px", "auto");
  } else {
    place("0px", "0px", "0px", "auto", Math.min(380, width) + "px", "auto");  // leaves the switches top left free
  }
  // The switches beside a panel on the right, never under it.
  if (panel.style.top === "0px") switches.right = panel.offsetWidth + 4 + "px";
  // A table wider than its panel scrolls; its caption wraps within the panel
  // instead of running out of sight with the table.
  const style = getComputedStyle(panel);
  const inner = panel.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  panel.style.setProperty("--caption-width", Math.max(0, inner) + "px");
}

// The program's last note ("" for none), and what it said of the series'
// last change (a recorded row, which the series panel shows as its row):
// both in the aperture panel; with no panel open, under the switches top
// left until the next note or a few seconds.
let pageNote = null, noteTimer = 0;
const noteShownFor = 8000;

export function ShowNote(note, said) {
  document.getElementById("series-note").textContent = note;
  const shown = note || said || "";
  if (shown === pageNote) return;
  pageNote = shown;
  const inPanel = document.getElementById("aperture-said");
  inPanel.textContent = shown;
  // In a drawer that scrolls, the note comes into view.
  if (shown && !document.getElementById("aperture").hidden) inPanel.scrollIntoView({ block: "nearest" });
  clearTimeout(noteTimer);
  const element = document.getElementById("page-note");
  element.textContent = shown;
  element.dataset.fresh = shown ? "1" : "";
  if (shown) noteTimer = setTimeout(() => { element.dataset.fresh = ""; ShowPageNote(); }, noteShownFor);
  ShowPageNote();
}

function ShowPageNote() {
  const element = document.getElementById("page-note");
  element.hidden = !element.dataset.fresh || !document.getElementById("series").hidden ||
                   !document.getElementById("aperture").hidden;
}

export function OpenSeries(open) {
  const panel = document.getElementById("series");
  if (panel.hidden === !open) return;
  if (open) OpenAperture(false, true);
  panel.hidden = !open;
  document.body.classList.toggle("series-open", open);
  PlacePanel();
  document.getElementById("series-toggle").setAttribute("aria-expanded", open ? "true" : "false");
  if (open) document.getElementById("series-record").focus();
  else document.getElementById("series-toggle").focus();
}

// `quietly` leaves the focus where it is (the other panel takes it).
export function OpenAperture(open, quietly) {
  const panel = document.getElementById("aperture");
  if (panel.hidden === !open) return;
  if (open) OpenSeries(false);
  panel.hidden = !open;
  document.body.classList.toggle("aperture-open", open);
  PlacePanel();
  document.getElementById("aperture-toggle").setAttribute("aria-expanded", open ? "true" : "false");
  if (quietly) return;
  if (open) document.getElementById("aperture-diameter").focus();
  else document.getElementById("aperture-toggle").focus();
}

export function IsOpen(id) {
  return !document.getElementById(id).hidden;
}
