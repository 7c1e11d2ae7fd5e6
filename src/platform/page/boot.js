// The page's first script, the only one not packed: it checks that the
// browser can run the program, gives the program its start (the lesson's
// settings, the language), and unpacks the rest of the page's script and
// then the program, both gzipped in the page (cmake/pack_page_script.cmake,
// cmake/pack_page_wasm.cmake), with the browser's own DecompressionStream.
import { simd } from "wasm-feature-detect";
import { LessonArguments } from "./start.js";

// A browser without WebAssembly SIMD (Safari before iPadOS 16.4, say) cannot
// run the program: it says so rather than showing an empty page.
function ShowTooOld() {
  document.getElementById("too-old").hidden = false;
  document.getElementById("stage").hidden = true;
}
// So does one without DecompressionStream (Firefox before 113), which
// unpacks the program.
if (typeof WebAssembly !== "object" || typeof DecompressionStream !== "function") ShowTooOld();
else simd().then((runs) => { if (!runs) ShowTooOld(); }, ShowTooOld);

function Unpacked(base64) {
  const packed = Uint8Array.from(atob(base64), (character) => character.charCodeAt(0));
  return new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip")));
}

// The page's script runs as its own inline script would, before the program
// starts: it sets the spektrolin* functions that the program calls.
function RunPageScript(text) {
  const script = document.createElement("script");
  script.textContent = text;
  document.body.appendChild(script);
}

window.Module = {
  arguments: LessonArguments(),
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  // Both unpacked at once, the program compiled meanwhile; the page's script
  // runs before the program starts.
  instantiateWasm: (imports, receive) => {
    const compiled = Unpacked(window.spektrolinPackedWasm).arrayBuffer().then((binary) => WebAssembly.compile(binary));
    Unpacked(window.spektrolinPackedScript).text()
      .then((text) => {
        RunPageScript(text);
        return compiled;
      })
      .then((module) => WebAssembly.instantiate(module, imports).then((instance) => [instance, module]))
      .then(([instance, module]) => receive(instance, module), ShowTooOld);
    return {};
  },
};
