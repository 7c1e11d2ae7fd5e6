// Where the series' text is kept: in a learning platform's package the
// platform keeps it for the learner (window.spektrolinStore, read and keep,
// set by the package's script before this one); else the browser does.
const seriesKey = "spektrolin-messreihe";
const store = window.spektrolinStore || null;

// The kept text, or null when nothing is kept; throws when the storage
// cannot be read at all (then it is left alone).
export function ReadSeries() {
  if (store) return store.read();
  return localStorage.getItem(seriesKey);
}

export function KeepSeries(text) {
  if (store) return store.keep(text) ? 1 : 0;
  try { localStorage.setItem(seriesKey, text); return 1; } catch (error) { return 0; }
}

// What cannot be read is kept in the browser under a new name, never
// overwritten; "" when the storage refuses (then the program keeps nothing
// over the old text in this visit).
export function PutSeriesAside() {
  // A platform's copy belongs to the learner wherever they log in next: put
  // on this device and erased there, it would be lost to them. It stays,
  // and nothing is kept in this visit.
  if (store) return "";
  try {
    const text = ReadSeries();
    let name = seriesKey + ".bak";
    for (let number = 2; localStorage.getItem(name) !== null; ++number) name = seriesKey + "." + number + ".bak";
    localStorage.setItem(name, text);
    if (localStorage.getItem(name) !== text) return "";
    localStorage.removeItem(seriesKey);
    return name;
  } catch (error) { return ""; }
}
