// The page of the real-engine bridge test, as a data: URL. Its script reports what it sees
// through queries whose request begins "report:" (see bridge_client.h): the bridge's event,
// and the answers its queries get. A sub-frame reports the page functions it has, and asks
// (frameAsk) from its own context.
#pragma once

#include <cstdio>
#include <string>

namespace real_test {

inline const char kBridgePage[] = R"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Br&uuml;cke</title>
<script>
window.enabledEvents = 0;
function report() {
  JSBridgeKz_query({request: 'report:' + JSON.stringify(Array.prototype.slice.call(arguments))});
}
window.addEventListener('jsBridgeEnabled', function () {
  window.enabledEvents++;
  report('event', window.jsBridgeEnabled);
});
function ask(request, persistent) {
  return JSBridgeKz_query({request: request, persistent: !!persistent,
    onSuccess: function (response) { report('success', request, response); },
    onFailure: function (code, message) { report('failure', request, code, message); }});
}
</script></head>
<body style="font-family: 'DejaVu Sans'"><p>Br&uuml;cke &#x4E2D;</p>
<iframe srcdoc="<script>
function frameReport(list) { JSBridgeKz_query({request: 'report:' + JSON.stringify(list)}); }
function frameAsk(request) {
  JSBridgeKz_query({request: request, onSuccess: function (response) {
    frameReport(['frame-success', response, window !== window.parent]); }});
}
frameReport(['frame', typeof JSBridgeKz_query, typeof JSBridgeKz_cancel, typeof JSBridgeKz_getContent]);
</script>"></iframe>
</body></html>
)html";

// `html` as a data: URL (UTF-8, every byte outside [A-Za-z0-9] percent-encoded).
inline std::string DataUrl(const std::string& html) {
  std::string url = "data:text/html;charset=utf-8,";
  for (unsigned char c : html) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      url.push_back(static_cast<char>(c));
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      url += buf;
    }
  }
  return url;
}

}  // namespace real_test
