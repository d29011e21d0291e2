// The component's side of the engine benchmark: a host as the demo host is one (host_app,
// component_loader) that loads the component from the real component folder, makes a web-area
// document with its view in the host's window and loads a page, then a second one.
//
//   component_embedder.exe URL SECOND_URL
//
// Prints one line in the bare embedder's form: the time from this process's creation to the
// first page's load end, and from the request for SECOND_URL to its load end, in milliseconds.
// The host learns of a load end as it can: the document reports the page's URL and no longer
// loads (CEF's loading state turns false in the same pass as its load end), tested after every
// turn of the host's loop.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "bench/engine/bench_clock.h"
#include "component/area_plugin.h"
#include "component_loader.h"
#include "host_app.h"
#include "host_text.h"
#include "include/surfpane_document.h"

namespace {

using bench::NowMs;
using bench::SinceProcessCreation;

bool Shows(CSurfpaneCEF* document, const std::string& url) {
  zorv::VURL* current = document->GetURL();
  const bool same = current != nullptr && host::ToUTF8(current->GetAbsoluteURL()) == url;
  delete current;
  return same && !document->IsLoading();
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc < 3) {
    std::fprintf(stderr, "usage: component_embedder URL SECOND_URL\n");
    return 2;
  }
  const std::string first = host::ToUTF8(std::wstring(argv[1])), second = host::ToUTF8(std::wstring(argv[2]));

  host::HostApp app;
  if (!app.Start(GetModuleHandleW(nullptr))) return 1;
  host::ComponentLoader loader;
  if (!loader.Load() || loader.Register() != 0) {
    std::fprintf(stderr, "component_embedder: cannot load the component\n");
    return 1;
  }
  auto* plugin = static_cast<CSurfpaneComponentCEF*>(
      static_cast<zorv::CAreaPlugin*>(loader.CreateComponent(0x77656263, 0x61726561)));
  CSurfpaneCEF* document = plugin != nullptr ? plugin->CreateAreaDocument() : nullptr;
  if (document == nullptr || !document->CreateView()) return 1;
  RECT client;
  GetClientRect(app.GetHwnd(), &client);
  app.PlaceView(document->GetView(), zorv::VRect(0, 0, client.right, client.bottom), true);
  // The view keeps a URL given before its browser exists and loads it when the browser comes.
  document->LoadURL(zorv::VURL(zorv::VString(host::FromUTF8(first).c_str()), true));

  int rc = 0;
  if (!app.PumpUntil([&] { return Shows(document, first); }, 30000)) {
    std::fprintf(stderr, "component_embedder: the first page did not load\n");
    rc = 1;
  }
  const double firstLoadEnd = SinceProcessCreation();
  double secondNavigation = -1;
  if (rc == 0) {
    const double start = NowMs();
    document->LoadURL(zorv::VURL(zorv::VString(host::FromUTF8(second).c_str()), true));
    if (app.PumpUntil([&] { return Shows(document, second); }, 30000)) {
      secondNavigation = NowMs() - start;
    } else {
      std::fprintf(stderr, "component_embedder: the second page did not load\n");
      rc = 1;
    }
  }
  std::printf("first_load_end_ms=%.1f second_navigation_ms=%.1f\n", firstLoadEnd, secondNavigation);
  std::fflush(stdout);

  document->Release();  // its view's windows go at once; the browser closes in CEF's next passes
  plugin->Release();    // CEF's last passes, then CefShutdown
  loader.Leave();
  app.Stop();
  return rc;
}
