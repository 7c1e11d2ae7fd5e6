// In a learning platform (a SCORM 1.2 "Lernpaket"): the learner's measurement
// series is kept in the platform's cmi.suspend_data, so it is there again the
// next time that learner opens the package, and the lesson counts as
// completed once the series has three rows. Every recorded row and every
// checked prediction is an interaction in the platform's report, and the
// share of right predictions is the score. Where the platform's API is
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

  // The score's counts lead suspend_data as
  // "#right/checked/rows/reveals/unscored|", before the series' text (rows,
  // reveals and checks made after a reveal: those reported in this attempt);
  // older packages kept "#right/checked|", or the text alone.
  // The counts are taken from the platform once a visit, at its first read;
  // what this visit did adds to them, and a later read (before each save)
  // must not put them back.
  var right = 0, checked = 0, reportedRows = null, reveals = 0, neutralChecks = 0, keptText = null;
  var countsTaken = false;
  var TakeScore = function (kept) {
    var score = /^#(\d+(?:\/\d+)*)\|/.exec(kept);
    if (!score) return kept;
    if (countsTaken) return kept.slice(score[0].length);
    var counts = score[1].split("/").map(Number);
    right = counts[0];
    checked = counts[1] || 0;
    if (counts.length > 2) reportedRows = counts[2];
    reveals = counts[3] || 0;
    neutralChecks = counts[4] || 0;
    return kept.slice(score[0].length);
  };
  var Suspended = function (text) {
    var counts = checked || reportedRows || reveals || neutralChecks
      ? "#" + right + "/" + checked + "/" + (reportedRows || 0) + "/" + reveals + "/" + neutralChecks + "|" : "";
    return counts + text.split("\r\n").join("|");
  };
  // The program numbers a row by its place in the series, and a check by
  // its row; an attempt outlives a series (Neue Stunde, clearing, a full
  // series), so the platform's ids count on through the attempt instead:
  // rows as reported, checks as made, reveals as revealed. An older
  // package's rows were numbered by place, so as many as it kept are taken.
  var checksMade = function () { return checked + neutralChecks; };
  var AttemptId = function (id) {
    var row = /^messung-\d+$/.exec(id), check = /^vorhersage-\d+-(.+)$/.exec(id);
    if (row) return "messung-" + (reportedRows + 1);
    if (check) return "vorhersage-" + (checksMade() + 1) + "-" + check[1];
    if (/^aufgedeckt-\d+$/.test(id)) return "aufgedeckt-" + (reveals + 1);
    return id;
  };
  // Interactions are write-only: the next index is the platform's count, and
  // never one this visit has written.
  var nextInteraction = 0;
  // SCORM 1.2's times: "HH:MM:SS" of the day, and "HHHH:MM:SS.SS" spans.
  var two = function (n) { return (n < 10 ? "0" : "") + n; };
  var Span = function (ms) {
    var hundredths = Math.max(0, Math.round(ms / 10));
    var seconds = Math.floor(hundredths / 100);
    return String(Math.floor(seconds / 3600)).padStart(4, "0") + ":" + two(Math.floor(seconds / 60) % 60) + ":" +
           two(seconds % 60) + "." + two(hundredths % 100);
  };

  var finished = false;
  window.addEventListener("pagehide", function () {
    if (finished) return;
    finished = true;
    Call("LMSCommit", "");
    Call("LMSFinish", "");
  });

  return {
    // The learner's name as the platform has it ("Muster, Max"), for the
    // downloaded file's name.
    learner: Get("cmi.core.student_name"),
    // A read that fails is not an empty read: a call that throws, or SCORM
    // 1.2's "" with an error set, throws on to the page, which then leaves
    // the platform's copy alone.
    read: function () {
      var value = String(api.LMSGetValue("cmi.suspend_data"));
      var error = "0";
      try { error = String(api.LMSGetLastError()); } catch (failure) { error = "101"; }
      if (error !== "0") throw new Error("the platform cannot read suspend_data (error " + error + ")");
      var kept = TakeScore(value);
      countsTaken = true;
      if (reportedRows === null) reportedRows = kept === "" ? 0 : rowsOf(kept.split("|").join("\r\n"));
      // Nothing kept yet: the counts may go alone, before the first row.
      // A series kept is written again only by the program's own save, which
      // leaves one it cannot read alone; the counts go with that save.
      if (kept === "" && keptText === null) keptText = "";
      return kept === "" ? null : kept.split("|").join("\r\n");
    },
    keep: function (text) {
      if (finished) return false;
      if (!Call("LMSSetValue", "cmi.suspend_data", Suspended(text))) return false;
      keptText = text;
      if (!completed && rowsOf(text) >= 3) completed = Call("LMSSetValue", "cmi.core.lesson_status", "completed");
      return Call("LMSCommit", "");
    },
    // An interaction: a row recorded ("fill-in") or a prediction checked
    // ("numeric", with the right value and the result, which counts).
    report: function (id, type, response, correct, result, latencyMs) {
      if (finished) return;
      var count = Number(Get("cmi.interactions._count"));
      var n = Math.max(nextInteraction, isFinite(count) ? count : 0);
      var at = "cmi.interactions." + n + ".";
      if (reportedRows === null) reportedRows = 0;
      if (!Call("LMSSetValue", at + "id", AttemptId(id))) return;
      nextInteraction = n + 1;
      if (/^messung-/.test(id)) reportedRows += 1;
      if (/^aufgedeckt-/.test(id)) reveals += 1;
      var now = new Date();
      Call("LMSSetValue", at + "type", type);
      Call("LMSSetValue", at + "time", two(now.getHours()) + ":" + two(now.getMinutes()) + ":" + two(now.getSeconds()));
      Call("LMSSetValue", at + "student_response", response);
      if (correct !== "") Call("LMSSetValue", at + "correct_responses.0.pattern", correct);
      if (result !== "") Call("LMSSetValue", at + "result", result);
      if (latencyMs >= 0) Call("LMSSetValue", at + "latency", Span(latencyMs));
      // A check made after a reveal ("neutral") is reported, not scored.
      if (type === "numeric" && result === "neutral") neutralChecks += 1;
      if (type === "numeric" && result !== "neutral") {
        checked += 1;
        if (result === "correct") right += 1;
        Call("LMSSetValue", "cmi.core.score.min", "0");
        Call("LMSSetValue", "cmi.core.score.max", "100");
        Call("LMSSetValue", "cmi.core.score.raw", String(Math.round(100 * right / checked)));
      }
      // The counts go with the series, for the next visit's score and ids,
      // before the first row too, once the platform's copy has been read.
      if (keptText !== null) Call("LMSSetValue", "cmi.suspend_data", Suspended(keptText));
      Call("LMSCommit", "");
    },
  };
})();
