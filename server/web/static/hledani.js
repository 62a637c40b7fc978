// Search as one types: the list below the form is fetched again a moment after the
// last key and put in place of the old one; a changed choice does the same. Without
// this script the form's button sends the same request.
(function () {
  "use strict";
  var form = document.getElementById("filtr");
  var results = document.getElementById("vysledky");
  if (!form || !results || !window.fetch || !window.DOMParser) return;
  var timer = null;
  var asked = 0;
  function refresh() {
    var query = new URLSearchParams(new FormData(form)).toString();
    var url = form.getAttribute("action") + "?" + query;
    var mine = ++asked;
    fetch(url, { credentials: "same-origin" })
      .then(function (r) { return r.ok ? r.text() : null; })
      .then(function (text) {
        if (text === null || mine !== asked) return;
        var doc = new DOMParser().parseFromString(text, "text/html");
        var fresh = doc.getElementById("vysledky");
        if (!fresh) return;
        results.replaceChildren.apply(results, Array.prototype.slice.call(fresh.childNodes));
        history.replaceState(null, "", url);
      })
      .catch(function () {});
  }
  form.addEventListener("input", function (e) {
    if (e.target.id !== "q") return;
    clearTimeout(timer);
    timer = setTimeout(refresh, 250);
  });
  form.addEventListener("change", function (e) {
    if (e.target.tagName === "SELECT") refresh();
  });
})();
