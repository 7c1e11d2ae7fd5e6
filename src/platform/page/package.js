// The teacher's view hands out the learning package (SCORM 1.2) with the
// lesson's settings: it takes the package file the teacher picks
// (spektrolin-scorm.zip), sets its item's parameters, which a platform puts
// after the page's address at launch, to the link's settings, and saves it
// anew. Nothing leaves the browser.
import { strFromU8, strToU8, unzipSync, Zip, ZipPassThrough } from "fflate";
import { Download, DownloadName } from "./series.js";
import { Text } from "./texts.js";

function Said(text) {
  document.getElementById("package-status").textContent = text;
}

function XmlEscaped(text) {
  return text.replace(/&/g, "&amp;").replace(/"/g, "&quot;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
}

// The package's files with the manifest's item starting at `query`; null
// for a file that is no spektrolin package.
export function PackageWith(bytes, query) {
  let files;
  try { files = unzipSync(bytes); } catch (error) { return null; }
  const manifest = files["imsmanifest.xml"] ? strFromU8(files["imsmanifest.xml"]) : "";
  const item = /<item [^>]*identifierref="seite"[^>]*>/.exec(manifest);
  if (!item || !files["index.html"] || manifest.indexOf('identifier="org.spektrolin.Spektrolin"') < 0) return null;
  const bare = item[0].replace(/\s+parameters="[^"]*"/, "");
  const set = bare.replace(/>$/, ' parameters="' + XmlEscaped(query) + '">');
  let made = manifest.replace(item[0], set);
  // A lens lesson's package says so in the platform's list.
  if (/(^|[?&])linse=(?!aus)/.test(query))
    made = made.replace(/(identifierref="seite"[^>]*>\s*<title>)[^<]*(<\/title>)/, "$1" + XmlEscaped(Text("packageLensTitle")) + "$2");
  files["imsmanifest.xml"] = strToU8(made);
  // Stored as they are, not packed again: the page needs no packer for a
  // package a platform unpacks once.
  const chunks = [];
  const zip = new Zip((error, chunk) => { if (error) throw error; chunks.push(chunk); });
  Object.keys(files).forEach((name) => {
    const entry = new ZipPassThrough(name);
    zip.add(entry);
    entry.push(files[name], true);
  });
  zip.end();
  return new Blob(chunks, { type: "application/zip" });
}

async function MakePackage(query) {
  const chosen = document.getElementById("package-template").files[0];
  if (!chosen) {
    Said(Text("packageNeedsTemplate"));
    document.getElementById("package-template").focus();
    return;
  }
  const made = PackageWith(new Uint8Array(await chosen.arrayBuffer()), query());
  if (!made) {
    Said(Text("packageNotPackage", chosen.name));
    return;
  }
  const name = DownloadName(new Date(), "spektrolin-lernpaket", ".zip");
  Download(made, name);
  Said(Text("packageMade", name, SettingsOf(query())));
}

// The link's settings but the language, as the package will carry them.
function SettingsOf(query) {
  // Shown as a teacher wrote them: a task's words, not its percent codes.
  const readable = (part) => { try { return decodeURIComponent(part.replace(/\+/g, " ")); } catch (error) { return part; } };
  const settings = query.slice(1).split("&").filter((part) => part && !part.startsWith("sprache=")).map(readable);
  return settings.length ? settings.join(", ") : Text("packageStandard");
}

export function ShowPackageSettings(query) {
  document.getElementById("package-settings").textContent = Text("packageSettings", SettingsOf(query));
}

export function WatchPackage(query) {
  document.getElementById("package-make").addEventListener("click", () => MakePackage(query));
  document.getElementById("package-template").addEventListener("change", () => Said(""));
}
