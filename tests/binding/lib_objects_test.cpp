// Every structure of ours for the library-side families is complete: the library calls every
// member of a structure it expects to be its own without testing it, so each must be set
// (members the C++ API lacks have neutral thunks, tested per family).
#include <cstring>

#include "binding/browser.h"
#include "binding/download.h"
#include "binding/drag.h"
#include "binding/frame.h"
#include "binding/menu.h"
#include "binding/request.h"
#include "lib_test_support.h"

namespace {

using namespace binding_test;

// The slots (counted from the first member after the base) whose function pointer is null.
template <class S>
std::vector<size_t> NullSlots(const S* s) {
  static_assert((sizeof(S) - sizeof(cef_base_t)) % sizeof(void*) == 0, "only function pointers");
  std::vector<size_t> slots;
  const char* at = reinterpret_cast<const char*>(s);
  for (size_t off = sizeof(cef_base_t); off < sizeof(S); off += sizeof(void*)) {
    void* fn = nullptr;
    std::memcpy(&fn, at + off, sizeof fn);
    if (fn == nullptr) slots.push_back((off - sizeof(cef_base_t)) / sizeof(void*));
  }
  return slots;
}

template <class Cpp>
void ExpectComplete(const char* name, CefRefPtr<Cpp> object) {
  SCOPED_TRACE(name);
  auto* s = cefbind::ToC(object);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->base.size, sizeof(*s));
  EXPECT_EQ(NullSlots(s), std::vector<size_t>());
  s->base.release(&s->base);
}

using LibObjectsTest = LibBound;

TEST_F(LibObjectsTest, EveryMemberOfOurStructuresIsSet) {
  CefRefPtr<CefBrowser> browser(new FakeBrowser(1));
  ExpectComplete<CefBrowser>("browser", browser);
  ExpectComplete<CefBrowserHost>("host", browser->GetHost());
  ExpectComplete<CefFrame>("frame", new FakeFrame(browser, L""));
  ExpectComplete<CefNavigationEntry>("navigation entry", new FakeNavigationEntry());
  ExpectComplete<CefNavigationEntryVisitor>("navigation entry visitor",
                                            new RecordingEntryVisitor(-1));
  ExpectComplete<CefStringVisitor>("string visitor", new RecordingStringVisitor());
  ExpectComplete<CefRequest>("request", new FakeRequest());
  ExpectComplete<CefResponse>("response", new FakeResponse());
  ExpectComplete<CefRequestCallback>("request callback", new FakeRequestCallback());
  ExpectComplete<CefAuthCallback>("auth callback", new FakeAuthCallback());
  ExpectComplete<CefMenuModel>("menu model", new FakeMenuModel());
  ExpectComplete<CefContextMenuParams>("context menu params", new FakeMenuParams());
  ExpectComplete<CefRunContextMenuCallback>("run context menu callback", new FakeRunMenuCallback());
  ExpectComplete<CefDragData>("drag data", new FakeDragData(L""));
  ExpectComplete<CefDownloadItem>("download item", new FakeDownloadItem());
  ExpectComplete<CefBeforeDownloadCallback>("before download callback",
                                            new FakeBeforeDownloadCallback());
  ExpectComplete<CefDownloadItemCallback>("download item callback", new FakeDownloadItemCallback());
}

}  // namespace
