// The binary contract: the host calls the document, and the component calls the host's
// listener, by slot number. These tables are written from the interface definitions (position,
// operation); an operation out of its place makes its row fail.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/url_history.h"
#include "component/web_area_document.h"
#include "include/query_handler.h"
#include "tests/core/core_fixture.h"
#include "tests/core/recording_listener.h"
#include "tests/core/recording_web_view_impl.h"

namespace {

using zorv::VString;
using zorv::VURL;

// Calls virtual slot n of an interface pointer, as a host does: the table of the object's
// interface, the operation at position n, the interface pointer as the first argument.
// Reference arguments are passed as pointers.
template <class R, class... A>
R CallSlot(void* iface, int slot, A... args) {
  using Fn = R (*)(void*, A...);
  // The first word at the interface pointer is the address of its table. The pointer must
  // therefore already be the right base of the object: a class with two bases has two tables, so
  // callers convert with static_cast before the pointer becomes void*.
  void** table = *static_cast<void***>(iface);
  // Nothing checks the signature here. R is given by the caller and the argument types are deduced
  // from the values, so a literal has to carry the type the operation takes: 4L goes as a long,
  // 0.5 as a double, and a reference as the address of the object.
  return reinterpret_cast<Fn>(table[slot])(iface, args...);
}

std::string B(bool v) { return v ? "true" : "false"; }

// The slot of a virtual operation in the primary table of its class, from a pointer to it
// (g++: such a pointer holds 1 + the byte offset of the slot, and no this-adjustment); -1 for an
// operation that is not virtual or not on the primary table.
template <class M>
long VirtualSlot(M member) {
  // Mirrors the two words g++ stores for a pointer to member function: the function word and the
  // adjustment of the object pointer.
  struct {
    uintptr_t ptr;
    ptrdiff_t adj;
  } rep;
  static_assert(sizeof(M) == sizeof(rep), "a pointer to member is two words");
  std::memcpy(&rep, &member, sizeof rep);
  // An even function word is the plain address of a non-virtual function. A non-zero adjustment
  // means the operation sits in the table of another base, whose slot numbers cannot be compared
  // with those of the primary table.
  if ((rep.ptr & 1) == 0 || rep.adj != 0) return -1;
  // With 8-byte pointers the operation in slot 4 has byte offset 32 and is stored as 33; (33 - 1)
  // / 8 gives 4 again.
  return static_cast<long>((rep.ptr - 1) / sizeof(void*));
}

// Lower-case digits without prefix or leading zeros, so zero reads "0", as the rows expecting "=0"
// need. A 64-bit value takes at most 16 digits and the terminator, which fits the buffer.
std::string Hex(uint64_t v) {
  char text[32];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(v));
  return text;
}

// One row: the position, the operation there, a call through the slot answering a text, and
// the expected "implementation calls = answer".
struct SlotCase {
  // Has to equal the row's index in the table; the loop over the rows asserts it.
  int slot;
  const char* name;
  // Receives the interface pointer, makes the call by slot number, and turns whatever comes back,
  // or an out argument, into text. An operation without an answer gives an empty text.
  std::function<std::string(void* iface)> call;
  // The calls recorded by the implementation, separated by spaces, then "=" and the answer.
  // "Undo=true" means the document passed the call on; "=true" with nothing in front means it
  // answered without reaching the implementation.
  std::string expected;
};

// Gives each test a document whose view is placed in a real window and whose browser
// implementation is the recorder, so a call made through the document's table can be read back
// from impl_->calls.
class DocumentContract : public RecordingViewTest {
 protected:
  // The window comes first because the view needs its content frame as parent, and the view is
  // parented before FinalizeInit. document_ is set before the first assertion: gtest runs TearDown
  // even after a fatal failure here, and TearDown uses it unchecked.
  void SetUp() override {
    window_.reset(new zorv::VWindow(VString("contract"), zorv::VRect(0, 0, 320, 240)));
    document_ = new VSurfpaneCEF();
    ASSERT_TRUE(document_->CreateView());
    document_->GetView()->SetParent(window_->GetContentFrame());
    document_->GetView()->FinalizeInit();
    // The view just made is the latest one, so the last recorder registered is the one behind it.
    impl_ = RecordingImplScope::last;
  }
  // The document is released while the window its view may still be placed in exists; the window
  // goes next and the base fixture last.
  void TearDown() override {
    document_->Release();
    window_.reset();
    RecordingViewTest::TearDown();
  }

  // Holds the single reference from new, given back in TearDown. The rows that expect a count of 1
  // or 2 rely on no other reference being held.
  VSurfpaneCEF* document_ = nullptr;
  // Borrowed: it is read and cleared here but never deleted.
  RecordingWebViewImpl* impl_ = nullptr;
  std::unique_ptr<zorv::VWindow> window_;
};

// All rows run in order on one document, so what a row changes stays for those after it. A row
// that retains must also release, and the view taken out by row 13 stays out for the rest of the
// table.
TEST_F(DocumentContract, SixtyNineOperationsInSlotOrder) {
  // The host's interface is not the first base of the document. This conversion moves the pointer
  // to the part that holds the host's table; the bare document_ pointer would lead to the toolbox
  // table, where the same numbers mean other operations.
  void* iface = static_cast<CSurfpaneCEF*>(document_);
  VWebView* view = document_->GetView();
  VURL url(VString("http://slot.test/"), true);
  VString html("<i>h</i>"), base("http://base.test/"), script("js"), id("rid"), name("fn");
  std::vector<zorv::VJSONValue> args = {zorv::VJSONValue(1)};
  URLPatternList patterns = {VString("p")};
  URLFilterFlagList flags = {true};
  RecordingListener listener;
  // Slots 7 and 8 take a pointer to an object and are expected to answer its fifth word. Only that
  // word is set, so reading any other place would give 0 instead of 4242.
  void* hostObject[5] = {nullptr, nullptr, nullptr, nullptr, reinterpret_cast<void*>(0x4242)};

  // These helpers build the call for rows that take no argument. The inner lambda copies the slot
  // number, because the helper's own parameter is gone by the time the row runs.
  auto none = [](int slot) {
    return [slot](void* i) { CallSlot<void>(i, slot); return std::string(); };
  };
  auto boolean = [](int slot) { return [slot](void* i) { return B(CallSlot<bool>(i, slot)); }; };
  // For operations whose answer belongs to the caller. It is handled as a zorv::VObject whether it
  // is a URL or a string, and is deleted here after noting if there was one; deleting null does
  // nothing.
  auto owned = [](int slot) {
    return [slot](void* i) {
      zorv::VObject* object = CallSlot<zorv::VObject*>(i, slot);
      std::string out = object != nullptr ? "new" : "null";
      delete object;
      return out;
    };
  };

  std::vector<SlotCase> cases = {
      // zorv::CComponent
      {0, "Retain",
       [](void* i) {
         // Uses three slots together: slot 0 must answer the same interface pointer, slot 2 then
         // counts 2 (the fixture's reference and this one), and slot 1 takes the count back to 1
         // for the next rows.
         void* self = CallSlot<void*>(i, 0);
         std::string out = (self == i ? "self," : "other,") + std::to_string(CallSlot<int>(i, 2));
         CallSlot<void>(i, 1);
         return out;
       },
       "=self,2"},
      {1, "Release",
       [this](void* i) {
         // An extra reference is taken by a normal call first, so Release through the slot goes
         // from 2 to 1. Without it the count would reach zero and the remaining rows would have no
         // document.
         document_->Retain();
         CallSlot<void>(i, 1);
         return std::to_string(document_->GetRefCount());
       },
       "=1"},
      {2, "GetRefCount", [](void* i) { return std::to_string(CallSlot<int>(i, 2)); }, "=1"},
      {3, "GetComponentInfo",
       [](void* i) {
         // The block is handed over to the caller, who frees it with DisposePtr. The type is read
         // at byte 8 and the group at byte 16, and both have to match what slots 4 and 5 answer.
         auto* block = static_cast<uint8_t*>(CallSlot<void*>(i, 3));
         uint32_t type = 0, group = 0;
         std::memcpy(&type, block + 8, 4);
         std::memcpy(&group, block + 16, 4);
         zorv::VMemory::DisposePtr(block);
         return Hex(type) + "," + Hex(group);
       },
       "=77656232,45454545"},
      {4, "GetComponentType", [](void* i) { return Hex(CallSlot<uint32_t>(i, 4)); }, "=77656232"},
      {5, "GetComponentGroup", [](void* i) { return Hex(CallSlot<uint32_t>(i, 5)); }, "=45454545"},
      {6, "RetainResourceFile",
       [](void* i) { return CallSlot<void*>(i, 6) == nullptr ? "null" : "file"; }, "=null"},
      // zorv::CAreaDocument
      {7, "Reserved7", [&](void* i) { return Hex(CallSlot<uintptr_t>(i, 7, (void*)hostObject)); },
       "=4242"},
      {8, "Reserved8", [&](void* i) { return Hex(CallSlot<uintptr_t>(i, 8, (void*)hostObject)); },
       "=4242"},
      {9, "Reserved9", [](void* i) { return Hex(CallSlot<intptr_t>(i, 9)); }, "=0"},
      {10, "Reserved10", none(10), "="},
      {11, "Reserved11", none(11), "="},
      {12, "Reserved12", boolean(12), "=true"},
      {13, "DetachView",
       [view](void* i) {
         // The parent is looked at right after the call, since the answer is the view's place in
         // the frame tree. The view itself lives on: row 14 still expects the same pointer.
         CallSlot<void>(i, 13);
         std::string out = view->GetParent() == nullptr ? "detached" : "placed";
         return out;
       },
       // Out of the frame tree, the view's native parent is gone: the toolbox tells the view.
       "SetParentView=detached"},
      {14, "GetView", [view](void* i) { return CallSlot<void*>(i, 14) == view ? "view" : "?"; },
       "=view"},
      {15, "Reserved15", none(15), "="},
      {16, "Reserved16", [](void* i) { return Hex(CallSlot<intptr_t>(i, 16)); }, "=0"},
      {17, "GetEditCommandStates",
       [](void* i) {
         // Seven out flags, each passed by address. The row compares the order in which the
         // document asks the implementation: copy and paste come before cut, unlike the command
         // slots, where Cut is 20, Copy 21 and Paste 22.
         bool p[7] = {};
         CallSlot<void>(i, 17, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6]);
         return std::string();
       },
       "CanUndo CanRedo CanCopy CanPaste CanCut CanDeleteSelection CanSelectAll="},
      {18, "Undo", boolean(18), "Undo=true"},
      {19, "Redo", boolean(19), "Redo=true"},
      {20, "Cut", boolean(20), "Cut=true"},
      {21, "Copy", boolean(21), "Copy=true"},
      {22, "Paste", boolean(22), "Paste=true"},
      {23, "SelectAll", boolean(23), "SelectAll=true"},
      {24, "Clear", boolean(24), "DeleteSelection=true"},
      {25, "Reserved25", none(25), "="},
      {26, "Reserved26", boolean(26), "=false"},
      // CSurfpaneBase
      {27, "CreateView", boolean(27), "=true"},
      {28, "Reserved0", [](void* i) { return CallSlot<void*>(i, 28) ? "set" : "null"; },
       "Reserved0=set"},
      {29, "Reserved54", none(29), "Reserved54="},
      {30, "LoadURL", [&](void* i) { return B(CallSlot<bool>(i, 30, &url)); },
       "LoadURL(http://slot.test/)=true"},
      {31, "GetURL", owned(31), "GetURL=new"},
      {32, "GetTitle", owned(32), "GetTitle=new"},
      {33, "LoadHTMLString",
       [&](void* i) { CallSlot<void>(i, 33, &html, &base); return std::string(); },
       "LoadHTMLString(<i>h</i>,http://base.test/)="},
      {34, "GetPageSource", owned(34), "GetPageSource=new"},
      {35, "GoBack", none(35), "GoBack="},
      {36, "GoForward", none(36), "GoForward="},
      {37, "CanGoBack", boolean(37), "CanGoBack=true"},
      {38, "CanGoForward", boolean(38), "CanGoForward=true"},
      {39, "Reload", none(39), "Reload="},
      {40, "ReloadIgnoringCache", none(40), "ReloadIgnoringCache="},
      {41, "StopLoading", none(41), "StopLoading="},
      {42, "IsLoading", boolean(42), "IsLoading=true"},
      {43, "SetNavigationFilters",
       [&](void* i) { CallSlot<void>(i, 43, &patterns, &flags); return std::string(); },
       "SetNavigationFilters(1,1)="},
      {44, "GetNavigationFilters",
       [&](void* i) {
         // Both lists start empty, so the text can only come through the pointers passed in. at(0)
         // throws on an empty list, which fails the test instead of reading past the end.
         URLPatternList p;
         URLFilterFlagList f;
         CallSlot<void>(i, 44, &p, &f);
         return ToUTF8(p.at(0));
       },
       "GetNavigationFilters=impl-nav"},
      {45, "SetExternalFilters",
       [&](void* i) { CallSlot<void>(i, 45, &patterns, &flags); return std::string(); },
       "SetExternalFilters(1,1)="},
      {46, "GetExternalFilters",
       [&](void* i) {
         // The recorder gives this pair another text than slot 44, so a mix-up of navigation and
         // external filters shows in the value as well as in the recorded name.
         URLPatternList p;
         URLFilterFlagList f;
         CallSlot<void>(i, 46, &p, &f);
         return ToUTF8(p.at(0));
       },
       "GetExternalFilters=impl-ext"},
      {47, "AllowURLOnce", [&](void* i) { CallSlot<void>(i, 47, &url); return std::string(); },
       "AllowURLOnce(http://slot.test/)="},
      {48, "GetLastFilteredURL", owned(48), "GetLastFilteredURL=new"},
      {49, "Reserved21", none(49), "Reserved21="},
      {50, "Reserved22", none(50), "Reserved22="},
      {51, "ShowBrowserWindow", [](void* i) { CallSlot<void>(i, 51, true); return std::string(); },
       "ShowBrowserWindow(1)="},
      {52, "IsBrowserWindowVisible", boolean(52), "IsBrowserWindowVisible=true"},
      {53, "ZoomIn", none(53), "ZoomIn="},
      {54, "ZoomOut", none(54), "ZoomOut="},
      {55, "GetLastLoadError",
       [](void* i) {
         // Three out arguments in the order URL, text, code. The code starts at 0, so -105 proves
         // that the third pointer was written through.
         VURL u;
         VString text;
         int code = 0;
         CallSlot<void>(i, 55, &u, &text, &code);
         return std::to_string(code);
       },
       "GetLastLoadError=-105"},
      {56, "RunJavaScriptAsync", [&](void* i) { CallSlot<void>(i, 56, &script); return std::string(); },
       "RunJavaScriptAsync(js)="},
      {57, "RunJavaScriptWithResult",
       [&](void* i) { CallSlot<void>(i, 57, &id, &script); return std::string(); },
       "RunJavaScriptWithResult(rid,js)="},
      {58, "CallFunctionAsync",
       [&](void* i) { CallSlot<void>(i, 58, &name, &args); return std::string(); },
       "CallFunctionAsync(fn,1)="},
      {59, "CallFunctionWithResult",
       [&](void* i) { CallSlot<void>(i, 59, &id, &name, &args); return std::string(); },
       "CallFunctionWithResult(rid,fn,1)="},
      {60, "RunJavaScriptSync",
       [&](void* i) {
         // The result comes back through the last argument, not as a return value; the script is
         // passed in front of it.
         zorv::VJSONValue result;
         CallSlot<void>(i, 60, &script, &result);
         return ToUTF8(result.GetString());
       },
       "RunJavaScriptSync(js)=sync"},
      {61, "CallFunctionSync",
       [&](void* i) {
         zorv::VJSONValue result;
         CallSlot<void>(i, 61, &name, &args, &result);
         return ToUTF8(result.GetString());
       },
       "CallFunctionSync(fn,1)=sync"},
      {62, "SetOption", [](void* i) { CallSlot<void>(i, 62, 4L, false); return std::string(); },
       "SetContextMenuEnabled(0)="},
      {63, "GetOption", [](void* i) { return B(CallSlot<bool>(i, 63, 4L)); },
       "IsContextMenuEnabled=true"},
      {64, "GetHistory",
       [](void* i) {
         // The selector 0x11 has to end up as GetBackHistory with its flag set. The UL suffix
         // matters because CallSlot passes the argument with exactly the type it is given.
         IURLHistoryList* out = nullptr;
         CallSlot<void>(i, 64, &out, 0x11UL);
         return std::string();
       },
       "GetBackHistory(1)="},
      {65, "SetListener",
       [&](void* i) { CallSlot<void>(i, 65, static_cast<IWebViewListener*>(&listener)); return std::string(); },
       "SetListener(listener)="},
      {66, "GetListener",
       [&](void* i) {
         // Compares with the listener handed over in row 65, so that row has to run before this
         // one.
         return CallSlot<IWebViewListener*>(i, 66) == &listener ? "listener" : "?";
       },
       "GetListener=listener"},
      {67, "Reserved68", boolean(67), "Reserved68=true"},
      {68, "GetBrowserIdentifier", [](void* i) { return std::to_string(CallSlot<int>(i, 68)); },
       "=77"},
  };
  // The count and the index check in the loop together prove that slots 0 to 68 each have exactly
  // one row, with no gap and no duplicate.
  ASSERT_EQ(cases.size(), 69u);
  for (size_t n = 0; n < cases.size(); ++n) {
    const SlotCase& c = cases[n];
    SCOPED_TRACE(std::to_string(c.slot) + " " + c.name);
    ASSERT_EQ(c.slot, static_cast<int>(n));
    // Drops what the fixture's set-up or the previous row recorded, so the comparison sees this
    // row's calls alone.
    impl_->Clear();
    std::string answer = c.call(iface);
    // Row 38, for instance, records "CanGoForward" and answers "true", which join to
    // "CanGoForward=true". A swapped slot changes the left side, a wrong return type usually the
    // right.
    EXPECT_EQ(Join(impl_->calls) + "=" + answer, c.expected);
  }
}

// The toolbox side of the document (its zorv::VObject table): deleting destructor (two slots
// with g++), DebugDump, DoOnLastRelease, GetComponentSignature, then the two operations of the
// component's template, in this order. g++ also gives the table a slot for each operation of the
// second base (the host's interface) that a class of the chain defines, after that class's own
// new operations, so the two of the template come after the seven of zorv::CComponent that the
// toolbox template answers.
TEST(DocumentObjectSide, OperationsInSlotOrder) {
  // The slot expected for the two template operations is counted from this one: with the signature
  // in slot 4, Reserved4 belongs in 4 + 1 + 7 = 12 and Reserved5 in 13.
  const long signature = VirtualSlot(&VSurfpaneCEF::GetComponentSignature);
  const struct {
    const char* name;
    long slot, expected;
  } rows[] = {
      {"DebugDump", VirtualSlot(&zorv::VObject::DebugDump), 2},
      {"DoOnLastRelease", VirtualSlot(&VSurfpaneCEF::DoOnLastRelease), 3},
      {"GetComponentSignature", signature, 4},
      {"Reserved4", VirtualSlot(&VSurfpaneCEF::Reserved4), signature + 1 + 7},
      {"Reserved5", VirtualSlot(&VSurfpaneCEF::Reserved5), signature + 2 + 7},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.slot, r.expected);
  }
  VSurfpaneCEF* document = new VSurfpaneCEF();
  // This conversion selects the toolbox table. Through the host's interface slot 4 would be
  // GetComponentType and slot 3 GetComponentInfo.
  void* object = static_cast<zorv::VObject*>(document);
  EXPECT_EQ(Hex(CallSlot<uint32_t>(object, 4)), "207a6b20");  // ' kz '
  CallSlot<void>(object, 3);                                  // DoOnLastRelease: nothing
  // DoOnLastRelease was called by hand while a reference is still held, so the count must be
  // untouched; the Release below then gives back that one reference.
  EXPECT_EQ(document->GetRefCount(), 1);
  document->Release();
}

// The view's own virtual operations follow all of the toolbox view's (the last is DoDraw), in
// their order; the document reaches Reserved68 and GetBrowserIdentifier through them.
TEST_F(RecordingViewTest, ViewOperationsAfterTheToolboxViewsInSlotOrder) {
  // The view is made without a document or a parent window, so this test has to dispose of it
  // itself. Its recorder is registered during construction, which is why it can be picked up on
  // the next line.
  VWebView* view = new VWebView();
  RecordingWebViewImpl* impl = RecordingImplScope::last;
  ASSERT_NE(impl, nullptr);
  view->FinalizeInit();
  void* object = static_cast<zorv::VObject*>(view);
  // The position of DoDraw is read from the class instead of being written as a number, so the
  // rows are relative to the end of the toolbox view's own operations.
  const long last = VirtualSlot(&zorv::VFrame::DoDraw);
  // VirtualSlot answers -1 when it finds no slot in the primary table. Counting from that would
  // make the first row call slot 0, so the test stops here.
  ASSERT_GT(last, 0);
  // Each row is checked twice: declared is the slot the class definition gives the operation,
  // while call goes through last + n and shows what really answers there. Reserved134 and
  // Reserved137 are expected to leave the implementation alone.
  const struct {
    long slot;
    const char* name;
    long declared;
    std::function<std::string()> call;
    std::string expected;
  } rows[] = {
      {last + 1, "Reserved134", VirtualSlot(&VWebView::Reserved134),
       [&] { return std::to_string(CallSlot<int>(object, last + 1)); }, "=0"},
      {last + 2, "Reserved68", VirtualSlot(&VWebView::Reserved68),
       [&] { return B(CallSlot<bool>(object, last + 2)); }, "Reserved68=true"},
      {last + 3, "GetBrowserIdentifier", VirtualSlot(&VWebView::GetBrowserIdentifier),
       [&] { return std::to_string(CallSlot<int>(object, last + 3)); }, "=77"},
      {last + 4, "Reserved137", VirtualSlot(&VWebView::Reserved137),
       [&] { CallSlot<void>(object, last + 4); return std::string(); }, "="},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.declared, r.slot);
    impl->Clear();
    std::string answer = r.call();
    EXPECT_EQ(Join(impl->calls) + "=" + answer, r.expected);
  }
  // PrepareDispose comes before delete, while the view is still a complete object.
  view->PrepareDispose();
  delete view;
}

// The host's listener as the component calls it: entry n of the table is the operation named
// there, including the two reserved places.
TEST(ListenerContract, ThirteenEntriesInTableOrder) {
  RecordingListener listener;
  void* iface = static_cast<IWebViewListener*>(&listener);
  VURL url;
  VString text;
  bool changed = false;
  zorv::VJSONValue request;
  // The rows rely on the argument types: 0.5 is passed as a double and -2 as an int. The typed
  // null in the last row keeps the callback argument a pointer of the interface's type.
  const struct {
    int slot;
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {0, "OnBeforeFileURLLoad", [&] { CallSlot<void>(iface, 0, &url, &changed); }},
      {1, "OnLoadStarted", [&] { CallSlot<void>(iface, 1); }},
      {2, "OnLoadFinished", [&] { CallSlot<void>(iface, 2); }},
      {3, "OnProgressChanged", [&] { CallSlot<void>(iface, 3, 0.5); }},
      {4, "OnLoadFailed", [&] { CallSlot<void>(iface, 4, &url, &text, -2); }},
      {5, "OnURLBlocked", [&] { CallSlot<void>(iface, 5, &url); }},
      {6, "OnExternalURL", [&] { CallSlot<void>(iface, 6, &url); }},
      {7, "OnNewWindowRequested", [&] { CallSlot<void>(iface, 7, &url); }},
      {8, "Reserved8", [&] { CallSlot<void>(iface, 8); }},
      {9, "OnFocusRequested", [&] { CallSlot<void>(iface, 9); }},
      {10, "Reserved10", [&] { CallSlot<void>(iface, 10); }},
      {11, "IsJSBridgeEnabled", [&] { EXPECT_TRUE(CallSlot<bool>(iface, 11)); }},
      {12, "OnJSBridgeQuery",
       [&] { CallSlot<void>(iface, 12, &request, static_cast<IWebViewJSBridgeCallback*>(nullptr)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    listener.calls.clear();
    c.call();
    // The whole joined list is compared, so the row fails if the slot records nothing, records a
    // second operation, or reaches a neighbour.
    EXPECT_EQ(Join(listener.calls), c.name);
  }
}

// The host's query handler and the answer channel of a page query, by table position (neither
// has a destructor in its table): the component calls the first, the host the second.
TEST(BridgeContract, HandlerAndAnswerChannelInTableOrder) {
  struct Handler : CefQueryHandler {
    std::vector<std::string> calls;
    // The two numbers arrive by value and the rest by reference. The three outputs get different
    // values, so the caller can tell that each went through its own pointer.
    void HandleQuery(int browserId, int frameId, const zorv::VJSONValue& request,
                     zorv::VJSONValue& result, int& errorCode, VString& errorText) override {
      calls.push_back("HandleQuery(" + std::to_string(browserId) + "," + std::to_string(frameId) +
                      "," + ToUTF8(request.GetString()) + ")");
      result.SetString(VString("answer"));
      errorCode = 7;
      errorText = "text";
    }
    void HandleJSResult(int browserId, const VString& requestId,
                        const zorv::VJSONValue& result) override {
      calls.push_back("HandleJSResult(" + std::to_string(browserId) + "," + ToUTF8(requestId) +
                      "," + ToUTF8(result.GetString()) + ")");
    }
  } handler;
  void* iface = static_cast<CefQueryHandler*>(&handler);
  zorv::VJSONValue request("req"), result;
  int code = 0;
  VString text;
  // The request goes in front of the three outputs, all as addresses. The browser number 3 and the
  // negative frame number -4 differ, so swapped or unsigned handling would show in the recorded
  // text.
  CallSlot<void>(iface, 0, 3, -4, &request, &result, &code, &text);
  VString requestId("rid");
  zorv::VJSONValue value("val");
  CallSlot<void>(iface, 1, 5, &requestId, &value);
  // One list serves both operations, so this also proves that slot 0 ran first and that neither
  // slot reached the other's operation.
  EXPECT_EQ(Join(handler.calls), "HandleQuery(3,-4,req) HandleJSResult(5,rid,val)");
  EXPECT_EQ(ToUTF8(result.GetString()), "answer");
  EXPECT_EQ(code, 7);
  EXPECT_EQ(ToUTF8(text), "text");

  struct Channel : IWebViewJSBridgeCallback {
    std::string answered;
    void Respond(const zorv::VJSONValue& answer) override { answered = ToUTF8(answer.GetString()); }
  } channel;
  zorv::VJSONValue answer("yes");
  // Respond is the only operation of the interface and there is no destructor in front of it, so
  // it sits in slot 0.
  CallSlot<void>(static_cast<IWebViewJSBridgeCallback*>(&channel), 0, &answer);
  EXPECT_EQ(channel.answered, "yes");
}

// The history snapshot as the host reads it, by table position. With g++ a virtual destructor
// (position 0, from zorv::IRefCountable) takes two slots, so position p >= 1 is slot p + 1.
TEST(HistoryContract, ListAndElementOperationsInTableOrder) {
  // Turns a position of the interface definition into a g++ slot: the destructor fills slots 0 and
  // 1, so position 1 becomes slot 2 and position 5 becomes slot 6.
  auto slot = [](int position) { return position == 0 ? 0 : position + 1; };
  IURLHistoryList* list = new VURLHistoryList();
  VURL url(VString("http://h.test/"), true);
  VString title("H");
  CallSlot<void>(list, slot(5), &url, &title);                        // AddElement
  EXPECT_EQ(CallSlot<int>(list, slot(7)), 1);                         // GetCount
  // Elements are counted from 1, so the only element of the list is number 1. The next line
  // compares it with the answer of an ordinary call.
  void* element = CallSlot<void*>(list, slot(6), 1);                  // GetNthElement
  ASSERT_EQ(element, static_cast<void*>(list->GetNthElement(1)));
  VURL readURL;
  VString readTitle;
  CallSlot<void>(element, slot(5), &readURL);                         // GetURL
  CallSlot<void>(element, slot(6), &readTitle);                       // GetTitle
  EXPECT_EQ(URLText(readURL), "http://h.test/");
  EXPECT_EQ(ToUTF8(readTitle), "H");
  // Both operations take a text pointer and answer the new count. The cast is needed because a
  // bare nullptr would be deduced as std::nullptr_t instead of const char*.
  EXPECT_EQ(CallSlot<int>(list, slot(1), (const char*)nullptr), 2);  // Retain
  EXPECT_EQ(CallSlot<int>(list, slot(2), (const char*)nullptr), 1);  // Release
  // Gives back the reference from new; list and element must not be used after it.
  list->Release(nullptr);
}


// The browser implementation interface, by table position (no destructor in the table): each
// slot reaches the operation the table names there.
TEST(WebViewImplContract, EightyFourOperationsInTableOrder) {
  // The recorder is used directly, without a view or document around it, so the recorded name
  // comes from the slot itself and not from a class that forwards to it.
  RecordingWebViewImpl impl;
  void* iface = static_cast<IWebViewImpl*>(&impl);
  VURL url(VString("http://impl-slot.test/"), true);
  VString text("t"), other("o");
  URLPatternList patterns;
  URLFilterFlagList flags;
  std::vector<zorv::VJSONValue> args;
  zorv::VJSONValue result;
  IURLHistoryList* history = nullptr;
  int code = 0;
  zorv::VMouseEvent mouse;
  zorv::VPointOf<float> where(1, 2);
  // Made once for slot 59 and for the direct call near the end, and released after both.
  zorv::VKeyEvent* key =
      zorv::VKeyEvent::CreateKeyCodeEvent(zorv::kKEY_DOWN_EVENT, 65, zorv::kKEY_MODIFIERS_NONE, false);
  zorv::VViewRef parent;
  RecordingListener listener;

  // Slots by the shape of their arguments.
  auto plain = [&](int slot) { return [=] { CallSlot<void*>(iface, slot); }; };
  auto withBool = [&](int slot) { return [=] { CallSlot<void>(iface, slot, true); }; };
  // The slot number and the interface pointer are copied into the row, while the URL is captured
  // by reference so that the operation gets the address of the test's own object. The filter and
  // mouse helpers do the same.
  auto withURL = [&](int slot) { return [=, &url] { CallSlot<void>(iface, slot, &url); }; };
  auto withFilters = [&](int slot) {
    return [=, &patterns, &flags] { CallSlot<void>(iface, slot, &patterns, &flags); };
  };
  auto withMouse = [&](int slot) {
    return [=, &mouse, &where] { CallSlot<void>(iface, slot, &mouse, &where); };
  };
  // Slots 2, 3, 18 and 20 answer an object the caller owns, so their rows delete it. The order is
  // not always the natural one: SetOption2 comes before SetOption1, forward history before back
  // history, and Copy and Paste before Cut.
  const struct {
    int slot;
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {0, "Reserved0", plain(0)},
      {1, "LoadURL", withURL(1)},
      {2, "GetURL", [&] { delete CallSlot<VURL*>(iface, 2); }},
      {3, "GetTitle", [&] { delete CallSlot<VString*>(iface, 3); }},
      {4, "GoBack", plain(4)},
      {5, "GoForward", plain(5)},
      {6, "CanGoBack", plain(6)},
      {7, "CanGoForward", plain(7)},
      {8, "Reload", plain(8)},
      {9, "ReloadIgnoringCache", plain(9)},
      {10, "StopLoading", plain(10)},
      {11, "IsLoading", plain(11)},
      {12, "SetNavigationFilters", withFilters(12)},
      {13, "GetNavigationFilters", withFilters(13)},
      {14, "SetExternalFilters", withFilters(14)},
      {15, "GetExternalFilters", withFilters(15)},
      {16, "AllowURLOnce", withURL(16)},
      {17, "GetLastLoadError", [&] { CallSlot<void>(iface, 17, &url, &text, &code); }},
      {18, "GetLastFilteredURL", [&] { delete CallSlot<VURL*>(iface, 18); }},
      {19, "LoadHTMLString", [&] { CallSlot<void>(iface, 19, &text, &other); }},
      {20, "GetPageSource", [&] { delete CallSlot<VString*>(iface, 20); }},
      {21, "Reserved21", plain(21)},
      {22, "Reserved22", plain(22)},
      {23, "ZoomIn", plain(23)},
      {24, "ZoomOut", plain(24)},
      {25, "Reserved25", plain(25)},
      {26, "SetOption2", withBool(26)},
      {27, "SetOption1", withBool(27)},
      {28, "SetOption3", withBool(28)},
      {29, "SetContextMenuEnabled", withBool(29)},
      {30, "SetInspectorEnabled", withBool(30)},
      {31, "SetOption102", withBool(31)},
      {32, "SetDropEnabled", withBool(32)},
      {33, "SetUnlistedOption", withBool(33)},
      {34, "GetUnlistedOption", plain(34)},
      {35, "GetOption2", plain(35)},
      {36, "GetOption1", plain(36)},
      {37, "GetOption3", plain(37)},
      {38, "IsContextMenuEnabled", plain(38)},
      {39, "IsInspectorEnabled", plain(39)},
      {40, "GetOption102", plain(40)},
      {41, "ShowBrowserWindow", withBool(41)},
      {42, "IsBrowserWindowVisible", plain(42)},
      {43, "RunJavaScriptAsync", [&] { CallSlot<void>(iface, 43, &text); }},
      {44, "RunJavaScriptWithResult", [&] { CallSlot<void>(iface, 44, &text, &other); }},
      {45, "CallFunctionAsync", [&] { CallSlot<void>(iface, 45, &text, &args); }},
      {46, "CallFunctionWithResult", [&] { CallSlot<void>(iface, 46, &text, &other, &args); }},
      {47, "RunJavaScriptSync", [&] { CallSlot<void>(iface, 47, &text, &result); }},
      {48, "CallFunctionSync", [&] { CallSlot<void>(iface, 48, &text, &args, &result); }},
      {49, "GetForwardHistory", [&] { CallSlot<void>(iface, 49, &history, true); }},
      {50, "GetBackHistory", [&] { CallSlot<void>(iface, 50, &history, true); }},
      {51, "GetFullHistory", [&] { CallSlot<void>(iface, 51, &history); }},
      {52, "SetListener",
       [&] { CallSlot<void>(iface, 52, static_cast<IWebViewListener*>(&listener)); }},
      {53, "GetListener", plain(53)},
      {54, "Reserved54", plain(54)},
      {55, "AttachToView", [&] { CallSlot<void>(iface, 55, static_cast<VWebView*>(nullptr)); }},
      {56, "DetachFromView", plain(56)},
      {57, "SendMouseEvent", withMouse(57)},
      {58, "SendMouseUpEvent", withMouse(58)},
      {59, "SendKeyEvent", [&] { CallSlot<bool>(iface, 59, key); }},
      {60, "SetParentView", [&] { CallSlot<void>(iface, 60, &parent); }},
      {61, "ResizeBy", [&] { CallSlot<void>(iface, 61, 1.0, 2.0, 3.0, 4.0); }},
      {62, "InvalidateContent", plain(62)},
      {63, "Activate", plain(63)},
      {64, "Show", plain(64)},
      {65, "Hide", plain(65)},
      {66, "PutOnDuty", plain(66)},
      {67, "UnfocusBrowser", plain(67)},
      {68, "Reserved68", plain(68)},
      {69, "FocusBrowser", plain(69)},
      {70, "CanUndo", plain(70)},
      {71, "CanRedo", plain(71)},
      {72, "CanCopy", plain(72)},
      {73, "CanPaste", plain(73)},
      {74, "CanCut", plain(74)},
      {75, "CanDeleteSelection", plain(75)},
      {76, "CanSelectAll", plain(76)},
      {77, "Undo", plain(77)},
      {78, "Redo", plain(78)},
      {79, "Copy", plain(79)},
      {80, "Paste", plain(80)},
      {81, "Cut", plain(81)},
      {82, "DeleteSelection", plain(82)},
      {83, "SelectAll", plain(83)},
  };
  ASSERT_EQ(sizeof cases / sizeof cases[0], 84u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    impl.Clear();
    c.call();
    // Fatal because the next line reads the first entry, which would not exist if the slot
    // recorded nothing. More than one entry would mean the slot reached further operations.
    ASSERT_EQ(impl.calls.size(), 1u);
    const std::string& call = impl.calls[0];
    // Cuts the arguments off, so "ResizeBy(1,2,3,4)" is compared as "ResizeBy". For an entry
    // without a parenthesis find gives npos and substr keeps the whole name.
    EXPECT_EQ(call.substr(0, call.find('(')), c.name);
  }
  // ResizeBy's doubles arrive in their order.
  impl.Clear();
  // The loop compares names alone, so the arguments are checked here. Four different values make
  // any exchange visible.
  CallSlot<void>(iface, 61, 1.0, 2.0, 3.0, 4.0);
  EXPECT_EQ(Join(impl.calls), "ResizeBy(1,2,3,4)");

  // The two operations with a body in the interface itself.
  EXPECT_FALSE(impl.IWebViewImpl::SendKeyEvent(*key));
  impl.Clear();
  // The qualified name bypasses the recorder's override and runs the body in the interface. The
  // list has to stay empty, which shows that this body calls no recorded operation.
  impl.IWebViewImpl::FocusBrowser();
  EXPECT_TRUE(impl.calls.empty());
  // The slots and the direct call only borrowed the event; the reference from its creation is
  // given back here, after the last use.
  key->Release();
}

}  // namespace
