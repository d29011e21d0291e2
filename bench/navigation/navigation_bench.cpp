// Benchmark of the navigation policy and the load tracking on the path of every request: what
// the view's request handler costs per call, called through CEF 3.2454's C interface as the
// library calls it (the binding's translation included), beside a bare handler of our own
// behind the same interface that only answers RV_CONTINUE (or lets the navigation go on).
// On the stand-in; prints its figures and ratios, asserts only that the calls gave the answers
// expected.
//
//   resource request, main frame, http      (a progress step), with 0, 10 and 1000 navigation
//                                            patterns installed: the filters are not on this path
//   resource request, "file:///"             with a listener that leaves the URL as it is
//   navigation (OnBeforeBrowse), allowed     with 0, 10 and 1000 patterns, none matching: the
//                                            matching, which grows with the number of patterns
#include "tests/view/view_harness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "binding/browser.h"
#include "binding/client.h"
#include "binding/frame.h"
#include "binding/request.h"
#include "include/cef_request.h"
#include "tests/support/quiet_listener.h"

using namespace view_test;

namespace {

using Clock = std::chrono::steady_clock;

// The embedder with nothing in it: a client whose request handler lets everything go on.
class BareClient : public CefClient, public CefRequestHandler {
 public:
  CefRefPtr<CefRequestHandler> GetRequestHandler() override { return this; }
  bool OnBeforeBrowse(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, CefRefPtr<CefRequest>, bool) override {
    return false;
  }
  ReturnValue OnBeforeResourceLoad(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, CefRefPtr<CefRequest>,
                                   CefRefPtr<CefRequestCallback>) override {
    return RV_CONTINUE;
  }
  IMPLEMENT_REFCOUNTING(BareClient);
};

// A host listener that only counts the calls a request handler makes of it.
class QuietListener : public test_support::QuietListener {
 public:
  void OnBeforeFileURLLoad(zorv::VURL&, bool&) override { ++calls; }
  void OnProgressChanged(double) override { ++calls; }
  long calls = 0;
};

// The request handler of a client as the library holds it, and the arguments of one call as the
// library passes them (each argument with one reference for the handler).
struct Handler {
  explicit Handler(CefRefPtr<CefClient> client) {
    cef_client_t* c = cefbind::ToC(client);
    handler = c->get_request_handler(c);
    c->base.release(&c->base);
  }
  ~Handler() { handler->base.release(&handler->base); }
  cef_request_handler_t* handler;
};

struct Arguments {
  cef_browser_t* browser;
  cef_frame_t* frame;
  cef_request_t* request;
  void AddRefs() {
    browser->base.add_ref(&browser->base);
    frame->base.add_ref(&frame->base);
    request->base.add_ref(&request->base);
  }
};

// Nanoseconds per call: the median of five rounds of n calls.
template <class F>
double PerCall(int n, F call) {
  std::vector<double> rounds;
  for (int round = 0; round < 5; ++round) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < n; ++i) call();
    rounds.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() / n);
  }
  std::sort(rounds.begin(), rounds.end());
  return rounds[2];
}

URLPatternList Patterns(int count) {
  URLPatternList out;
  for (int i = 0; i < count; ++i)
    out.push_back(zorv::VString(("*unmatched-" + std::to_string(i) + "*").c_str()));
  return out;
}

// The measurements on the view's client. Every reference to the client, its browser and the
// handlers taken here goes when it returns.
void Measure(TestView& v, QuietListener& listener) {
  CefRefPtr<CefKzClient> client = v.Client();
  CefRefPtr<CefBrowser> browser = client->GetBrowser();
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  CefRefPtr<CefRequest> http = CefRequest::Create();
  http->SetURL("http://www.example.test/some/path/page.html?q=1");
  CefRefPtr<CefRequest> file = CefRequest::Create();
  file->SetURL("file:///C:/web/pages/page.html");
  Arguments httpArgs{cefbind::ToC(browser), cefbind::ToC(main), cefbind::ToC(http)};
  Arguments fileArgs{cefbind::ToC(browser), cefbind::ToC(main), cefbind::ToC(file)};

  Handler ours(client.get());
  Handler bare(new BareClient());
  const int kCalls = 20000;
  auto load = [](const Handler& h, Arguments& a) {
    a.AddRefs();
    return h.handler->on_before_resource_load(h.handler, a.browser, a.frame, a.request, nullptr);
  };
  auto browse = [](const Handler& h, Arguments& a) {
    a.AddRefs();
    return h.handler->on_before_browse(h.handler, a.browser, a.frame, a.request, 0);
  };
  ASSERT_EQ(load(ours, httpArgs), RV_CONTINUE);
  ASSERT_EQ(load(ours, fileArgs), RV_CONTINUE);
  ASSERT_EQ(browse(ours, httpArgs), 0);
  ASSERT_EQ(load(bare, httpArgs), RV_CONTINUE);

  const double bareLoad = PerCall(kCalls, [&] { load(bare, httpArgs); });
  const double bareBrowse = PerCall(kCalls, [&] { browse(bare, httpArgs); });
  std::printf("[bench] per call, through the C interface (median of 5 rounds of %d calls)\n", kCalls);
  std::printf("[bench] bare OnBeforeResourceLoad (RV_CONTINUE):              %8.0f ns\n", bareLoad);
  std::printf("[bench] bare OnBeforeBrowse (go on):                          %8.0f ns\n", bareBrowse);

  double browseAt[3] = {0, 0, 0};
  const int counts[3] = {0, 10, 1000};
  for (int k = 0; k < 3; ++k) {
    const URLPatternList patterns = Patterns(counts[k]);
    v.Impl()->SetNavigationFilters(patterns, URLFilterFlagList(patterns.size(), false));
    const double loadCost = PerCall(kCalls, [&] { load(ours, httpArgs); });
    ASSERT_EQ(browse(ours, httpArgs), 0) << "no pattern matches";
    const int browseCalls = counts[k] >= 1000 ? kCalls / 100 : kCalls;
    browseAt[k] = PerCall(browseCalls, [&] { browse(ours, httpArgs); });
    std::printf("[bench] OnBeforeResourceLoad, main frame, %4d patterns:     %8.0f ns  x%.2f of bare\n",
                counts[k], loadCost, loadCost / bareLoad);
    std::printf("[bench] OnBeforeBrowse, allowed,          %4d patterns:     %8.0f ns  x%.2f of bare\n",
                counts[k], browseAt[k], browseAt[k] / bareBrowse);
  }
  v.Impl()->SetNavigationFilters(URLPatternList(), URLFilterFlagList());
  const long before = listener.calls;
  const double fileCost = PerCall(kCalls, [&] { load(ours, fileArgs); });
  ASSERT_GT(listener.calls, before);
  std::printf("[bench] OnBeforeResourceLoad, \"file:///\", with a listener:  %8.0f ns  x%.2f of bare\n",
              fileCost, fileCost / bareLoad);
  std::printf("[bench] matching per pattern: %.1f ns at 10 patterns, %.1f ns at 1000 (1000 / 10 "
              "patterns: x%.1f of the added cost)\n",
              (browseAt[1] - browseAt[0]) / 10, (browseAt[2] - browseAt[0]) / 1000,
              (browseAt[2] - browseAt[0]) / std::max(1.0, browseAt[1] - browseAt[0]));

  for (Arguments* a : {&httpArgs, &fileArgs}) {
    a->browser->base.release(&a->browser->base);
    a->frame->base.release(&a->frame->base);
    a->request->base.release(&a->request->base);
  }
}

}  // namespace

TEST(NavigationBench, RequestHandlerCostBesideABareHandler) {
  Runtime::Sim().SetPage("http://bench.test/", {{"title", "Bench"}});
  HostWindow host;
  TestView v(host);
  QuietListener listener;
  v.Impl()->SetListener(&listener);
  ASSERT_GT(v.WaitForBrowser(), 0);
  v.Impl()->LoadURL(zorv::VURL(zorv::VString("http://bench.test/"), true));
  ASSERT_TRUE(v.WaitForURL("http://bench.test/"));
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());

  Measure(v, listener);
  v.Impl()->SetListener(nullptr);
  v.Dispose();
  ASSERT_TRUE(WaitForAllClosed());
}
