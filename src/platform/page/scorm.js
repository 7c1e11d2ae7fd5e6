// In a learning platform (a SCORM 1.2 "Lernpaket"): the learner's measurement
// series is kept in the platform's cmi.suspend_data, so it is there again the
// next time that learner opens the package, and the lesson counts as
// completed once the series has three rows. Where the platform's API is
// missing or refuses to start, nothing is set and the page keeps the series
// in the browser, as it always does.
"use strict";
var spektrolinStore = (function () {
  // The API object on a parent window (walking up), else on the opener's.
  function FindApi(start) {
    for (var view = start, steps = 0; view && steps < 20; ++steps) {
      try {
        if (view.API && typeof view.API.LMSInitialize === "function") return view.API;
      } catch (error) {
        return null;  // another site's window
      }
      if (view.parent === view) break;
      view = view.parent;
    }
    return null;
  }
  var api = FindApi(window.parent !== window ? window.parent : null) || FindApi(window.opener);
  if (!api) return null;
  var Call = function (name, a, b) {
    try { return String(api[name](a, b)) === "true"; } catch (error) { return false; }
  };
  var Get = function (element) {
    try { return String(api.LMSGetValue(element)); } catch (error) { return ""; }
  };
  if (!Call("LMSInitialize", "")) return null;

  // Line ends become "|": SCORM 1.2's strings hold no line breaks.
  var rowsOf = function (text) { return text.split("\r\n").slice(1).filter(function (line) { return line; }).length; };
  var status = Get("cmi.core.lesson_status");
  var completed = status === "completed" || status === "passed";
  // Started, not done: a platform must not take a closed package as completed.
  if (!completed && status !== "incomplete") Call("LMSSetValue", "cmi.core.lesson_status", "incomplete");
  // "suspend": the platform keeps suspend_data for this learner's next visit.
  Call("LMSSetValue", "cmi.core.exit", "suspend");
  Call("LMSCommit", "");

  var finished = false;
  window.addEventListener("pagehide", function () {
    if (finished) return;
    finished = true;
    Call("LMSCommit", "");
    Call("LMSFinish", "");
  });

  return {
    // A platform whose call fails outright has the series still: the page
    // then leaves it alone (it throws on to the page).
    read: function () {
      var kept = String(api.LMSGetValue("cmi.suspend_data"));
      return kept === "" ? null : kept.split("|").join("\r\n");
    },
    keep: function (text) {
      if (finished) return false;
      if (!Call("LMSSetValue", "cmi.suspend_data", text.split("\r\n").join("|"))) return false;
      if (!completed && rowsOf(text) >= 3) completed = Call("LMSSetValue", "cmi.core.lesson_status", "completed");
      return Call("LMSCommit", "");
    },
  };
})();
