// The process-wide window maps and the client's own counting, without a browser.
#include "tests/view/view_harness.h"

#include <functional>

using namespace view_test;

namespace {
HWND FakeWindow(uintptr_t n) { return reinterpret_cast<HWND>(0x10000 + n * 16); }
}  // namespace

TEST(WindowMaps, RegisterFindUnregister) {
  CefRefPtr<CefKzClient> a = new CefKzClient(nullptr);
  CefRefPtr<CefKzClient> b = new CefKzClient(nullptr);
  const HWND wa = FakeWindow(1), wb = FakeWindow(2), ra = FakeWindow(3);

  CefKzClient::RegisterBrowserWidget(a.get(), wa);
  CefKzClient::RegisterBrowserWidget(b.get(), wb);
  CefKzClient::RegisterRenderWidget(a.get(), ra);
  EXPECT_EQ(a->GetBrowserWidget(), wa);
  EXPECT_EQ(a->GetRenderWidget(), ra);
  EXPECT_EQ(FindClientByBrowserWidget(wa), a.get());
  EXPECT_EQ(FindClientByBrowserWidget(wb), b.get());
  EXPECT_EQ(FindClientByRenderWidget(ra), a.get());
  // The procedures' lookup: the widget map first, then the render map.
  EXPECT_EQ(FindClientByWindow(ra), a.get());
  EXPECT_EQ(FindClientByWindow(FakeWindow(9)), nullptr);
  // Lookups add nothing.
  EXPECT_EQ(FindClientByRenderWidget(wa), nullptr);
  EXPECT_EQ(GetBrowserWidgetMapSize(), 2u);
  EXPECT_EQ(GetRenderWidgetMapSize(), 1u);

  // Registering again replaces the entry.
  CefKzClient::RegisterBrowserWidget(b.get(), wa);
  EXPECT_EQ(FindClientByBrowserWidget(wa), b.get());
  // Unregistering a handle the map does not hold clears the field and changes no map.
  CefKzClient::UnregisterRenderWidget(b.get(), FakeWindow(7));
  EXPECT_EQ(GetRenderWidgetMapSize(), 1u);
  CefKzClient::UnregisterBrowserWidget(b.get(), wa);
  EXPECT_EQ(b->GetBrowserWidget(), nullptr);
  EXPECT_EQ(FindClientByBrowserWidget(wa), nullptr);
  EXPECT_EQ(FindClientByBrowserWidget(wb), b.get());

  // A client that goes away takes its remaining entries with it.
  b = nullptr;
  EXPECT_EQ(FindClientByBrowserWidget(wb), nullptr);
  EXPECT_EQ(GetBrowserWidgetMapSize(), 0u);
  a = nullptr;
  EXPECT_EQ(GetRenderWidgetMapSize(), 0u);
  EXPECT_EQ(CefKzClient::GetLiveCount(), 0);
}

TEST(ClientCounting, OneCountLastReleaseDeletes) {
  CefKzClient* client = new CefKzClient(nullptr);
  EXPECT_FALSE(client->HasOneRef());
  client->AddRef();
  EXPECT_TRUE(client->HasOneRef());
  // The handler getters hand out new references to the same object.
  {
    CefRefPtr<CefLifeSpanHandler> life = client->GetLifeSpanHandler();
    CefRefPtr<CefDisplayHandler> display = client->GetDisplayHandler();
    EXPECT_EQ(static_cast<CefKzClient*>(life.get()), client);
    EXPECT_EQ(static_cast<CefKzClient*>(display.get()), client);
    EXPECT_FALSE(client->HasOneRef());
    EXPECT_EQ(client->GetDialogHandler().get(), nullptr);
    EXPECT_EQ(client->GetKeyboardHandler().get(), nullptr);
    EXPECT_EQ(client->GetRenderHandler().get(), nullptr);
  }
  EXPECT_TRUE(client->HasOneRef());
  client->AddRef();
  EXPECT_FALSE(client->Release());
  EXPECT_EQ(CefKzClient::GetLiveCount(), 1);
  EXPECT_TRUE(client->Release());
  EXPECT_EQ(CefKzClient::GetLiveCount(), 0);
}

// Each of the seven handler getters hands out this client with a new reference; the other
// seven give no handler.
TEST(ClientCounting, HandlerGettersHandOutNewReferences) {
  CefRefPtr<CefKzClient> client = new CefKzClient(nullptr);
  ASSERT_TRUE(client->HasOneRef());
  struct Getter {
    const char* name;
    std::function<CefRefPtr<CefBaseRefCounted>()> get;
    bool isClient;
  };
  CefKzClient* c = client.get();
  const std::vector<Getter> getters = {
      {"GetContextMenuHandler", [c] { return CefRefPtr<CefBaseRefCounted>(c->GetContextMenuHandler().get()); }, true},
      {"GetDisplayHandler", [c] { return CefRefPtr<CefBaseRefCounted>(c->GetDisplayHandler().get()); }, true},
      {"GetDownloadHandler", [c] { return CefRefPtr<CefBaseRefCounted>(c->GetDownloadHandler().get()); }, true},
      {"GetDragHandler", [c] { return CefRefPtr<CefBaseRefCounted>(c->GetDragHandler().get()); }, true},
      {"GetLifeSpanHandler", [c] { return CefRefPtr<CefBaseRefCounted>(c->GetLifeSpanHandler().get()); }, true},
      {"GetLoadHandler", [c] { return CefRefPtr<CefBaseRefCounted>(c->GetLoadHandler().get()); }, true},
      {"GetRequestHandler", [c] { return CefRefPtr<CefBaseRefCounted>(c->GetRequestHandler().get()); }, true},
      {"GetDialogHandler", [c] { return CefRefPtr<CefBaseRefCounted>(c->GetDialogHandler().get()); }, false},
      {"GetFindHandler", [c] { return CefRefPtr<CefBaseRefCounted>(c->GetFindHandler().get()); }, false},
      {"GetFocusHandler", [c] { return CefRefPtr<CefBaseRefCounted>(c->GetFocusHandler().get()); }, false},
      {"GetGeolocationHandler", [c] { return CefRefPtr<CefBaseRefCounted>(c->GetGeolocationHandler().get()); }, false},
      {"GetJSDialogHandler", [c] { return CefRefPtr<CefBaseRefCounted>(c->GetJSDialogHandler().get()); }, false},
      {"GetKeyboardHandler", [c] { return CefRefPtr<CefBaseRefCounted>(c->GetKeyboardHandler().get()); }, false},
      {"GetRenderHandler", [c] { return CefRefPtr<CefBaseRefCounted>(c->GetRenderHandler().get()); }, false},
  };
  for (const Getter& g : getters) {
    SCOPED_TRACE(g.name);
    CefRefPtr<CefBaseRefCounted> handler = g.get();
    if (!g.isClient) {
      EXPECT_EQ(handler.get(), nullptr);
      EXPECT_TRUE(client->HasOneRef());
    } else {
      ASSERT_NE(handler.get(), nullptr);
      // The same object, with one more reference while the handler is held.
      EXPECT_EQ(dynamic_cast<CefKzClient*>(handler.get()), c);
      EXPECT_FALSE(client->HasOneRef());
      handler = nullptr;
      EXPECT_TRUE(client->HasOneRef());
    }
  }
}

// The interface's constant answers, whatever was set before.
TEST(ConstantOperations, AnswerTheirConstants) {
  XWebViewCEF* impl = new XWebViewCEF();
  IWebViewImpl* i = impl;
  for (bool on : {false, true}) {
    i->SetOption1(on);
    i->SetOption2(on);
    i->SetOption3(on);
    i->SetOption102(on);
    i->SetDropEnabled(on);
    i->SetUnlistedOption(on);
    EXPECT_EQ(i->Reserved0(), nullptr);
    EXPECT_FALSE(i->GetOption1());
    EXPECT_TRUE(i->GetOption2());
    EXPECT_FALSE(i->GetOption3());
    EXPECT_TRUE(i->GetOption102());
    EXPECT_TRUE(i->GetUnlistedOption());
    EXPECT_TRUE(i->Reserved68());
    for (bool can : {i->CanUndo(), i->CanRedo(), i->CanCopy(), i->CanPaste(), i->CanCut(),
                     i->CanDeleteSelection(), i->CanSelectAll()})
      EXPECT_TRUE(can);
  }
  delete impl;
}

namespace {
class RecordingDownloadCallback : public CefBeforeDownloadCallback {
 public:
  void Continue(const CefString& path, bool showDialog) override {
    calls.push_back(path.ToString() + (showDialog ? "|dialog" : "|silent"));
  }
  std::vector<std::string> calls;
  IMPLEMENT_REFCOUNTING(RecordingDownloadCallback);
};
}  // namespace

// Without an owner (the view detached) drags are cancelled and downloads still ask where to save.
TEST(ClientWithoutOwner, CancelsDragsAndAsksForDownloads) {
  CefRefPtr<CefKzClient> client = new CefKzClient(nullptr);
  EXPECT_TRUE(client->OnDragEnter(nullptr, nullptr, DRAG_OPERATION_COPY));
  CefRefPtr<RecordingDownloadCallback> cb = new RecordingDownloadCallback();
  client->OnBeforeDownload(nullptr, nullptr, "report.pdf", cb.get());
  EXPECT_EQ(cb->calls, std::vector<std::string>{"|dialog"});
  // Every close is taken over (the browser's window goes instead): never false, which would
  // send WM_CLOSE to the host's top-level window (the close itself: tests/view/close_test.cpp).
  EXPECT_TRUE(client->DoClose(nullptr));
  // A title report for a browser that is not the client's changes nothing (the reports of the
  // client's own browser after detach: AttachTest.ReportsOfTheClosingBrowserAfterDetachAreIgnored).
  client->OnTitleChange(nullptr, "ignored");
  EXPECT_TRUE(client->GetCurrentTitle().empty());
}
