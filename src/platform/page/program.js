// The running program, as the page sees it: whether it has ended, and the
// wait in which it sleeps until the page has an event for it.
export let ended = false;
let wake = null;

export function MarkEnded() {
  ended = true;
}

// The program's wait for an event: `resolve` ends it.
export function WaitForWake(resolve) {
  wake = resolve;
}

export function Wake() {
  const resolve = wake;
  wake = null;
  if (resolve) resolve();
}

// A key typed for the program, as the page's buttons send theirs.
export function SendKey(key) {
  Module._WebCharacter(key.codePointAt(0), 0);
  Wake();
}
