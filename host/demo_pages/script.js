document.addEventListener("DOMContentLoaded", function () {
  var p = document.createElement("p");
  p.className = "script-note";
  p.textContent = "Script ran at " + new Date().toISOString();
  document.body.appendChild(p);
});
