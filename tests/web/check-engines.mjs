// Fails when a locked npm package declares that it needs a newer Node.js than
// Debian 12's own (18.20.4): a fresh Debian could not run the browser tests,
// even where this machine's newer Node.js hides it.
// Usage: node check-engines.mjs package-lock.json
import { readFileSync } from "node:fs";

const debianNode = [18, 20, 4];
const lock = JSON.parse(readFileSync(process.argv[2], "utf8"));

// Lowest version that one ">=X.Y.Z", "^X.Y.Z", "~X.Y.Z" or "X" range admits;
// null when the range is wider than that (an "||" or "*").
function LowestAdmitted(range) {
  if (range.includes("||") || range.trim() === "*") return null;
  const match = /^\s*(>=|\^|~)?\s*v?(\d+)(?:\.(\d+))?(?:\.(\d+))?/.exec(range);
  return match ? [Number(match[2]), Number(match[3] ?? 0), Number(match[4] ?? 0)] : null;
}

function IsNewer(a, b) {
  for (let i = 0; i < 3; i++) if (a[i] !== b[i]) return a[i] > b[i];
  return false;
}

const refused = [];
for (const [path, info] of Object.entries(lock.packages ?? {})) {
  const range = info.engines?.node;
  const lowest = range ? LowestAdmitted(range) : null;
  if (lowest && IsNewer(lowest, debianNode)) refused.push(`${path || "(root)"} needs node ${range}`);
}
if (refused.length) {
  console.error(`These npm packages cannot run on Debian 12's Node.js ${debianNode.join(".")}:\n  ${refused.join("\n  ")}`);
  process.exit(1);
}
console.log(`every locked npm package runs on Node.js ${debianNode.join(".")}`);
