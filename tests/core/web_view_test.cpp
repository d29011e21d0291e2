// The GUI view through a recording browser implementation: what it forwards, what it answers
// while not initialised, its option cache and coupling, the hand-over at finalize, the filter
// cache, the history flags, focus and disposal.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/web_view.h"
#include "tests/core/core_fixture.h"
#include "tests/core/recording_listener.h"
#include "tests/core/recording_web_view_impl.h"

namespace {

using zorv::VString;
using zorv::VURL;

// Answers of the view are compared as "true" and "false". Flags inside recorded calls appear as 1
// and 0 instead, as in "ShowBrowserWindow(1)", so the two kinds of expected text are not
// interchangeable.
std::string B(bool v) { return v ? "true" : "false"; }

// For operations that return a raw pointer the caller has to delete. The answer says merely
// whether there was an object, because its content belongs to the implementation and is not under
// test here.
template <class T>
std::string Owned(T* object) {
  // Decided before the delete, so the pointer is not looked at once its object is gone. A null
  // pointer is fine for delete and gives "null".
  std::string out = object != nullptr ? "set" : "null";
  delete object;
  return out;
}

VURL MakeURL(const char* text) { return VURL(VString(text), true); }

// Keeps the order of the texts, which the filter tests rely on when they look up a pattern by
// index.
URLPatternList Patterns(std::initializer_list<const char*> texts) {
  URLPatternList out;
  for (const char* t : texts) out.push_back(VString(t));
  return out;
}

// The text is JSON, so a string value comes back with its quotes: the value sync reads as
// "\"sync\"" in the table, while a value that holds nothing reads as undefined.
std::string JSONText(const zorv::VJSONValue& value) {
  VString text;
  value.Stringify(text);
  return ToUTF8(text);
}

struct ViewDeleter {
  void operator()(VWebView* view) const { delete view; }
};
using ViewPtr = std::unique_ptr<VWebView, ViewDeleter>;

// Building a view also makes its implementation, and RecordingImplScope::last then points at it,
// or is null if failNext was set. Read last right after this call, before another view is made.
ViewPtr MakeView() { return ViewPtr(new VWebView()); }

// One forwarding operation: its answer (as text) before initialisation, the call the
// implementation receives once the view is initialised, and the answer then.
struct ForwardCase {
  const char* name;
  // Gives the answer as text so that operations of every return type fit one table. An operation
  // without an answer returns the empty string, and one with output parameters returns what they
  // hold afterwards.
  std::function<std::string(VWebView&)> call;
  std::string notInitialised;
  // Compared with all the recorded calls joined by spaces, so "FocusBrowser PutOnDuty" demands two
  // calls in that order. An empty text demands that the implementation hears nothing, even from an
  // initialised view.
  std::string implCall;
  std::string initialised;
};

// Holds the table that both forwarding tests walk through, and the key event its DoKeyDown row
// needs. The event lives in the fixture because that row captures it by reference and runs long
// after Cases() has returned.
class WebViewForwarding : public RecordingViewTest {
 protected:
  void SetUp() override {
    key_ = zorv::VKeyEvent::CreateKeyCodeEvent(zorv::kKEY_DOWN_EVENT, 65, zorv::kKEY_MODIFIERS_NONE,
                                               false);
  }
  void TearDown() override {
    // Gives back the event created in SetUp. No row may run after this, since the DoKeyDown row
    // still refers to it.
    key_->Release();
    RecordingViewTest::TearDown();
  }

  // Builds a new table on each call. The rows run one after another on a single view, so a row
  // must not leave state behind that changes the answer of a later one; that is why no option
  // setter appears here. The focus is the exception, and the forwarding test resets it before each
  // row.
  std::vector<ForwardCase> Cases() {
    const zorv::VKeyEvent& key = *key_;
    auto lastError = [](VWebView& v) {
      VURL url = MakeURL("http://keep.test/");
      VString text("keep");
      int code = 5;
      v.GetLastLoadError(url, text, &code);
      return URLText(url) + "|" + ToUTF8(text) + "|" + std::to_string(code);
    };
    // Starts from "old" to tell two outcomes apart: a view that is not initialised must overwrite
    // the result with undefined, not leave it alone as GetLastLoadError does with its outputs.
    auto runSync = [](VWebView& v) {
      zorv::VJSONValue result("old");
      v.RunJavaScriptSync(VString("s"), &result);
      return JSONText(result);
    };
    // Same idea for a function call. The 1 in the recorded "CallFunctionSync(f,1)" is the number
    // of arguments, not the argument's value, as the rows with two arguments and with none show.
    auto callSync = [](VWebView& v) {
      zorv::VJSONValue result("old");
      v.CallFunctionSync(VString("f"), {zorv::VJSONValue(1)}, &result);
      return JSONText(result);
    };
    // Builds the row function for a mouse hook from a member pointer, so DoMouseDown and DoMouseUp
    // share one body. The inner lambda copies hook because the outer parameter is gone by the time
    // the row runs. The point (7, 8) must turn up unchanged in the recorded call.
    auto mouse = [](void (VWebView::*hook)(const zorv::VMouseEvent&, zorv::VPointOf<float>&)) {
      return [hook](VWebView& v) {
        zorv::VMouseEvent event;
        zorv::VPointOf<float> where(7, 8);
        (v.*hook)(event, where);
        return std::string();
      };
    };
    return {
        {"Reserved0", [](VWebView& v) { return v.Reserved0() ? "set" : "null"; }, "null",
         "Reserved0", "set"},
        {"LoadURL", [](VWebView& v) { return B(v.LoadURL(MakeURL("http://a.test/"))); }, "false",
         "LoadURL(http://a.test/)", "true"},
        {"GetURL", [](VWebView& v) { return Owned(v.GetURL()); }, "null", "GetURL", "set"},
        {"GetTitle", [](VWebView& v) { return Owned(v.GetTitle()); }, "null", "GetTitle", "set"},
        {"GetLastFilteredURL", [](VWebView& v) { return Owned(v.GetLastFilteredURL()); }, "null",
         "GetLastFilteredURL", "set"},
        {"GetPageSource", [](VWebView& v) { return Owned(v.GetPageSource()); }, "null",
         "GetPageSource", "set"},
        {"GoBack", [](VWebView& v) { v.GoBack(); return std::string(); }, "", "GoBack", ""},
        {"GoForward", [](VWebView& v) { v.GoForward(); return std::string(); }, "", "GoForward", ""},
        {"Reload", [](VWebView& v) { v.Reload(); return std::string(); }, "", "Reload", ""},
        {"ReloadIgnoringCache", [](VWebView& v) { v.ReloadIgnoringCache(); return std::string(); },
         "", "ReloadIgnoringCache", ""},
        {"StopLoading", [](VWebView& v) { v.StopLoading(); return std::string(); }, "",
         "StopLoading", ""},
        {"CanGoBack", [](VWebView& v) { return B(v.CanGoBack()); }, "false", "CanGoBack", "true"},
        {"CanGoForward", [](VWebView& v) { return B(v.CanGoForward()); }, "false", "CanGoForward",
         "true"},
        {"IsLoading", [](VWebView& v) { return B(v.IsLoading()); }, "false", "IsLoading", "true"},
        {"IsBrowserWindowVisible", [](VWebView& v) { return B(v.IsBrowserWindowVisible()); },
         "false", "IsBrowserWindowVisible", "true"},
        {"AllowURLOnce",
         [](VWebView& v) { v.AllowURLOnce(MakeURL("http://once.test/")); return std::string(); },
         "", "AllowURLOnce(http://once.test/)", ""},
        {"GetLastLoadError", lastError, "http://keep.test/|keep|5", "GetLastLoadError",
         "http://impl.test/error|impl error|-105"},
        {"LoadHTMLString",
         [](VWebView& v) {
           v.LoadHTMLString(VString("<b>x</b>"), VString("http://base.test/"));
           return std::string();
         },
         "", "LoadHTMLString(<b>x</b>,http://base.test/)", ""},
        {"Reserved21", [](VWebView& v) { v.Reserved21(); return std::string(); }, "", "Reserved21",
         ""},
        {"Reserved22", [](VWebView& v) { v.Reserved22(); return std::string(); }, "", "Reserved22",
         ""},
        {"ZoomIn", [](VWebView& v) { v.ZoomIn(); return std::string(); }, "", "ZoomIn", ""},
        {"ZoomOut", [](VWebView& v) { v.ZoomOut(); return std::string(); }, "", "ZoomOut", ""},
        {"ShowBrowserWindow", [](VWebView& v) { v.ShowBrowserWindow(true); return std::string(); },
         "", "ShowBrowserWindow(1)", ""},
        {"RunJavaScriptAsync",
         [](VWebView& v) { v.RunJavaScriptAsync(VString("s")); return std::string(); }, "",
         "RunJavaScriptAsync(s)", ""},
        {"RunJavaScriptWithResult",
         [](VWebView& v) {
           v.RunJavaScriptWithResult(VString("id"), VString("s"));
           return std::string();
         },
         "", "RunJavaScriptWithResult(id,s)", ""},
        {"CallFunctionAsync",
         [](VWebView& v) {
           v.CallFunctionAsync(VString("f"), {zorv::VJSONValue(1)});
           return std::string();
         },
         "", "CallFunctionAsync(f,1)", ""},
        {"CallFunctionWithResult",
         [](VWebView& v) {
           // Two arguments of different types, recorded as the count 2.
           v.CallFunctionWithResult(VString("id"), VString("f"),
                                    {zorv::VJSONValue(1), zorv::VJSONValue(true)});
           return std::string();
         },
         "", "CallFunctionWithResult(id,f,2)", ""},
        {"RunJavaScriptSync", runSync, "undefined", "RunJavaScriptSync(s)", "\"sync\""},
        {"RunJavaScriptSync, no result",
         [](VWebView& v) { v.RunJavaScriptSync(VString("s"), nullptr); return std::string(); }, "",
         "RunJavaScriptSync(s)", ""},
        {"CallFunctionSync", callSync, "undefined", "CallFunctionSync(f,1)", "\"sync\""},
        {"CallFunctionSync, no result",
         [](VWebView& v) {
           // A null result and an empty argument list together: the call must still be forwarded,
           // with count 0, and nothing may be written through the null pointer.
           v.CallFunctionSync(VString("f"), {}, nullptr);
           return std::string();
         },
         "", "CallFunctionSync(f,0)", ""},
        {"CanUndo", [](VWebView& v) { return B(v.CanUndo()); }, "false", "CanUndo", "true"},
        {"CanRedo", [](VWebView& v) { return B(v.CanRedo()); }, "false", "CanRedo", "true"},
        {"CanCopy", [](VWebView& v) { return B(v.CanCopy()); }, "false", "CanCopy", "true"},
        {"CanPaste", [](VWebView& v) { return B(v.CanPaste()); }, "false", "CanPaste", "true"},
        {"CanCut", [](VWebView& v) { return B(v.CanCut()); }, "false", "CanCut", "true"},
        {"CanDeleteSelection", [](VWebView& v) { return B(v.CanDeleteSelection()); }, "false",
         "CanDeleteSelection", "true"},
        {"CanSelectAll", [](VWebView& v) { return B(v.CanSelectAll()); }, "false", "CanSelectAll",
         "true"},
        {"DoKeyDown", [&key](VWebView& v) { return B(v.DoKeyDown(key)); }, "false", "SendKeyEvent",
         "true"},
        {"DoCut", [](VWebView& v) { return B(v.DoCut(nullptr)); }, "true", "Cut", "true"},
        {"DoCopy", [](VWebView& v) { return B(v.DoCopy(nullptr)); }, "true", "Copy", "true"},
        {"DoPaste", [](VWebView& v) { return B(v.DoPaste(nullptr)); }, "true", "Paste", "true"},
        {"DoClear", [](VWebView& v) { return B(v.DoClear(nullptr)); }, "true", "DeleteSelection",
         "true"},
        {"DoSelectAll", [](VWebView& v) { return B(v.DoSelectAll(nullptr)); }, "true", "SelectAll",
         "true"},
        {"DoUndo", [](VWebView& v) { return B(v.DoUndo()); }, "false", "Undo", "true"},
        {"DoRedo", [](VWebView& v) { return B(v.DoRedo()); }, "false", "Redo", "true"},
        {"DoSizeChangedBy", [](VWebView& v) { v.DoSizeChangedBy(3, 4); return std::string(); }, "",
         "ResizeBy(0,0,3,4)", ""},
        {"DoPositionChangedBy",
         [](VWebView& v) { v.DoPositionChangedBy(5, 6); return std::string(); }, "",
         "ResizeBy(5,6,0,0)", ""},
        {"DoActivate", [](VWebView& v) { v.DoActivate(); return std::string(); }, "", "Activate", ""},
        {"DoShow", [](VWebView& v) { v.DoShow(); return std::string(); }, "", "Show", ""},
        {"DoHide", [](VWebView& v) { v.DoHide(); return std::string(); }, "", "Hide", ""},
        {"DoMouseDown", mouse(&VWebView::DoMouseDown), "", "SendMouseEvent(7,8)", ""},
        {"DoMouseUp", mouse(&VWebView::DoMouseUp), "", "SendMouseUpEvent(7,8)", ""},
        {"DoPutOnDuty", [](VWebView& v) { v.DoPutOnDuty(); return std::string(); }, "", "PutOnDuty",
         ""},
        {"DoPutOffDuty", [](VWebView& v) { v.DoPutOffDuty(); return std::string(); }, "",
         "UnfocusBrowser", ""},
        // Every row starts with no focus: taking it puts the view on duty.
        {"DoFocus", [](VWebView& v) { v.DoFocus(); return std::string(); }, "",
         "FocusBrowser PutOnDuty", ""},
        {"DoFocus, focused already",
         [](VWebView& v) {
           // Has to be set inside the row, because the loop clears the focus before calling it.
           // With the focus already on the view, DoFocus still focuses the browser but does not
           // put the view on duty a second time.
           zorv::IFocusable::sFocus = &v;
           v.DoFocus();
           return std::string();
         },
         "", "FocusBrowser", ""},
        {"Reserved68", [](VWebView& v) { return B(v.Reserved68()); }, "false", "Reserved68", "true"},
        // The identifier comes from the implementing object itself, not through the interface.
        {"GetBrowserIdentifier", [](VWebView& v) { return std::to_string(v.GetBrowserIdentifier()); },
         "-1", "", "77"},
        {"Reserved134", [](VWebView& v) { return std::to_string(v.Reserved134()); }, "0", "", "0"},
        {"Reserved137", [](VWebView& v) { v.Reserved137(); return std::string(); }, "", "", ""},
        {"DoCanAcceptDrag",
         [](VWebView& v) { return B(v.DoCanAcceptDrag(nullptr, zorv::VPointOf<float>(1, 1))); },
         "true", "", "true"},
        // Option getters: the stored flag, then the implementation's answer (set to the opposite
        // of each default below).
        {"GetOption1", [](VWebView& v) { return B(v.GetOption1()); }, "true", "GetOption1", "false"},
        {"GetOption2", [](VWebView& v) { return B(v.GetOption2()); }, "true", "GetOption2", "false"},
        {"GetOption3", [](VWebView& v) { return B(v.GetOption3()); }, "true", "GetOption3", "false"},
        {"IsContextMenuEnabled", [](VWebView& v) { return B(v.IsContextMenuEnabled()); }, "true",
         "IsContextMenuEnabled", "false"},
        {"IsInspectorEnabled", [](VWebView& v) { return B(v.IsInspectorEnabled()); }, "false",
         "IsInspectorEnabled", "true"},
        {"GetOption102", [](VWebView& v) { return B(v.GetOption102()); }, "false", "GetOption102",
         "true"},
        // Always the stored flag.
        {"GetDropEnabled", [](VWebView& v) { return B(v.GetDropEnabled()); }, "true", "", "true"},
        {"GetNewWindowsInSystemBrowser",
         [](VWebView& v) { return B(v.GetNewWindowsInSystemBrowser()); }, "false", "", "false"},
        {"GetExternalURLsInSystemBrowser",
         [](VWebView& v) { return B(v.GetExternalURLsInSystemBrowser()); }, "true", "", "true"},
    };
  }

  // Owned by the fixture from SetUp until TearDown releases it.
  zorv::VKeyEvent* key_ = nullptr;
};

// Runs the same table twice on one view, with FinalizeInit as the sole change in between, so any
// difference in the answers comes from the initialised state.
TEST_F(WebViewForwarding, AnswersWithoutTheImplementationUntilInitialisedThenForwards) {
  ViewPtr view = MakeView();
  RecordingWebViewImpl* impl = RecordingImplScope::last;
  ASSERT_NE(impl, nullptr);
  // Without these answers a getter that wrongly kept returning its stored flag would pass the
  // second round. GetOption1, for instance, stores true and must switch to the implementation's
  // false.
  impl->boolAnswers = {{"GetOption1", false},        {"GetOption2", false},
                       {"GetOption3", false},        {"IsContextMenuEnabled", false},
                       {"IsInspectorEnabled", true}, {"GetOption102", true}};
  std::vector<ForwardCase> cases = Cases();

  for (const ForwardCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The DoFocus rows leave the focus on the view. If it carried over from the first round, the
    // plain DoFocus row of the second would record "FocusBrowser" alone instead of "FocusBrowser
    // PutOnDuty".
    zorv::IFocusable::sFocus = nullptr;
    // Leaves just the calls of this row to compare. In the second round it also drops what
    // FinalizeInit itself sent.
    impl->Clear();
    EXPECT_EQ(c.call(*view), c.notInitialised);
    // Checked for every row: a right answer is not enough before initialisation, the
    // implementation must not have been asked at all.
    EXPECT_EQ(Join(impl->calls), "");
  }

  view->FinalizeInit();
  ASSERT_TRUE(view->IsInitialized());
  for (const ForwardCase& c : cases) {
    SCOPED_TRACE(c.name);
    zorv::IFocusable::sFocus = nullptr;
    impl->Clear();
    EXPECT_EQ(c.call(*view), c.initialised);
    EXPECT_EQ(Join(impl->calls), c.implCall);
  }
}

// A view whose implementation could not be made answers as a view that is not initialised,
// even once the toolbox has finalized it, and deletes nothing.
TEST_F(WebViewForwarding, WithoutAnImplementationEveryOperationGivesItsFixedAnswer) {
  // Must come before the view is made, because the implementation is created while the view is
  // constructed.
  RecordingImplScope::failNext = true;
  ViewPtr view = MakeView();
  ASSERT_EQ(RecordingImplScope::last, nullptr);
  // Finalizing has no options or filters to hand to anyone here and must get through without an
  // implementation. The rows then expect the same answers as before initialisation.
  view->FinalizeInit();
  for (const ForwardCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(*view), c.notInitialised);
  }
  RecordingListener listener;
  view->SetListener(&listener);
  // The listener goes to the implementation, so without one a listener that was just set reads
  // back as null.
  EXPECT_EQ(view->GetListener(), nullptr);
  // A marker address that is never dereferenced. It differs from null, so a GetHistory that
  // cleared the output would be caught as well as one that filled it.
  IURLHistoryList* out = reinterpret_cast<IURLHistoryList*>(0x1);
  // These flags would fetch the full history if there were an implementation to ask.
  view->GetHistory(&out, 0x31);
  EXPECT_EQ(out, reinterpret_cast<IURLHistoryList*>(0x1));
  // Disposal also talks to the implementation, so it has to cope with having none.
  view->PrepareDispose();
}

// These reach the implementation whatever the initialised state.
TEST_F(RecordingViewTest, SomeOperationsPassWithoutTheInitialisedTest) {
  // The view is deliberately never finalized. The cases share it and depend on their order:
  // GetListener expects the listener set by the case before it, and the next case takes it away
  // again.
  ViewPtr view = MakeView();
  RecordingWebViewImpl* impl = RecordingImplScope::last;
  // Declared after the view and therefore destroyed before it. The SetListener(null) case removes
  // the pointer while the listener is still alive.
  RecordingListener listener;
  struct Case {
    const char* name;
    std::function<void(VWebView&)> call;
    std::string implCall;
  } cases[] = {
      {"SetListener", [&](VWebView& v) { v.SetListener(&listener); }, "SetListener(listener)"},
      {"GetListener", [&](VWebView& v) { EXPECT_EQ(v.GetListener(), &listener); }, "GetListener"},
      {"SetListener(null)", [](VWebView& v) { v.SetListener(nullptr); }, "SetListener(null)"},
      {"Reserved54", [](VWebView& v) { v.Reserved54(); }, "Reserved54"},
      {"GetHistory", [](VWebView& v) {
         // The output is not looked at here; how flags select a history and what lands in the
         // output is checked in HistoryFlagsChooseTheHistoryOperation.
         IURLHistoryList* out = nullptr;
         v.GetHistory(&out, 0x10);
       }, "GetBackHistory(0)"},
      {"DoParentHwndChanged", [](VWebView& v) { v.DoParentHwndChanged(zorv::VViewRef()); },
       "SetParentView"},
      {"DoParentCoordsChangedBy", [](VWebView& v) { v.DoParentCoordsChangedBy(1, 2, 3, 4, 0); },
       "InvalidateContent"},
      {"DoPrepareDispose", [](VWebView& v) { v.DoPrepareDispose(); }, "DetachFromView"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    impl->Clear();
    // Tested before each case, so an operation that initialised the view as a side effect would
    // stop the test at the next case instead of letting it pass for the wrong reason.
    ASSERT_FALSE(view->IsInitialized());
    c.call(*view);
    EXPECT_EQ(Join(impl->calls), c.implCall);
  }
}

// Reads the flags without finalizing, because most of these getters ask the implementation once
// the view is initialised and would no longer show the stored default.
TEST_F(RecordingViewTest, NewViewHasTheOptionDefaults) {
  ViewPtr view = MakeView();
  EXPECT_TRUE(view->GetOption1());
  EXPECT_TRUE(view->GetOption2());
  EXPECT_TRUE(view->GetOption3());
  EXPECT_TRUE(view->IsContextMenuEnabled());
  EXPECT_FALSE(view->IsInspectorEnabled());
  EXPECT_FALSE(view->GetOption102());
  EXPECT_TRUE(view->GetDropEnabled());
  EXPECT_FALSE(view->GetNewWindowsInSystemBrowser());
  EXPECT_TRUE(view->GetExternalURLsInSystemBrowser());
}

// InspectorEnabled on always implies Option102 on. Each case starts from a new view, applies
// the steps (before or after initialisation) and checks the two flags and what the
// implementation received.
TEST_F(RecordingViewTest, InspectorAndOption102AreCoupled) {
  // One setter call, kept as data so that a case can list the calls leading up to the checked one.
  struct Step {
    bool inspector;  // which setter
    bool on;
  };
  // The order of the two calls matters as much as the final flags. With both on, switching
  // Option102 off must give "SetInspectorEnabled(0) SetOption102(0)", so the implementation never
  // sees the inspector on with Option102 off, not even between the calls. Switching the inspector
  // on works the other way round, Option102 first.
  struct Case {
    const char* name;
    std::vector<Step> before;  // applied before the checked step
    Step step;
    // The stored flags expected after the step. {true, true} from a new view gives true and true;
    // {true, false} after it gives false and true, because switching the inspector off does not
    // undo Option102.
    bool inspector, option102;
    std::string implCalls;  // what an initialised view hands on for the step
  } cases[] = {
      {"inspector on turns option102 on first", {}, {true, true}, true, true,
       "SetOption102(1) SetInspectorEnabled(1)"},
      {"option102 off while inspector on turns inspector off first", {{true, true}},
       {false, false}, false, false, "SetInspectorEnabled(0) SetOption102(0)"},
      {"inspector off leaves option102 on", {{true, true}}, {true, false}, false, true,
       "SetInspectorEnabled(0)"},
      {"option102 on touches nothing else", {}, {false, true}, false, true, "SetOption102(1)"},
      {"option102 off with inspector off touches nothing else", {{false, true}}, {false, false},
       false, false, "SetOption102(0)"},
  };
  auto apply = [](VWebView& v, const Step& s) {
    if (s.inspector)
      v.SetInspectorEnabled(s.on);
    else
      v.SetOption102(s.on);
  };
  // Each case runs in both states. The coupling has to work on the stored flags alone, and has to
  // reach the implementation as separate calls once the view is initialised.
  for (bool initialised : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (initialised ? ", initialised" : ", not initialised"));
      ViewPtr view = MakeView();
      RecordingWebViewImpl* impl = RecordingImplScope::last;
      // Applied before finalizing in both runs, so these steps go into the stored flags and the
      // implementation learns of them through the hand-over.
      for (const Step& s : c.before) apply(*view, s);
      if (initialised) view->FinalizeInit();
      // Drops the hand-over calls of FinalizeInit, which name the same two setters and would
      // otherwise mix with those of the checked step.
      impl->Clear();
      apply(*view, c.step);
      EXPECT_EQ(Join(impl->calls), initialised ? c.implCalls : "");
      // The flags are compared in this state alone, since an initialised view answers these two
      // getters from the implementation and not from its own store.
      if (!initialised) {
        EXPECT_EQ(view->IsInspectorEnabled(), c.inspector);
        EXPECT_EQ(view->GetOption102(), c.option102);
      }
    }
  }
}

// Every setter stores first, so the two store-only options and DropEnabled read back what was
// set before and after initialisation without asking the implementation.
TEST_F(RecordingViewTest, SettersStoreAndForwardOnceInitialised) {
  ViewPtr view = MakeView();
  RecordingWebViewImpl* impl = RecordingImplScope::last;
  // Each value is the opposite of its default, so reading it back proves that the setter stored
  // something.
  view->SetDropEnabled(false);
  view->SetNewWindowsInSystemBrowser(true);
  view->SetExternalURLsInSystemBrowser(false);
  view->SetOption1(false);
  EXPECT_FALSE(view->GetDropEnabled());
  EXPECT_TRUE(view->GetNewWindowsInSystemBrowser());
  EXPECT_FALSE(view->GetExternalURLsInSystemBrowser());
  EXPECT_FALSE(view->GetOption1());
  EXPECT_EQ(Join(impl->calls), "");

  view->FinalizeInit();
  // Finalizing has just sent every stored option, and those calls are not part of what the cases
  // check.
  impl->Clear();
  struct Case {
    const char* name;
    std::function<void(VWebView&)> set;
    // Empty for the two options that the view keeps to itself: their setters store and make no
    // call, even when initialised.
    std::string implCall;
  } cases[] = {
      {"Option1", [](VWebView& v) { v.SetOption1(true); }, "SetOption1(1)"},
      {"Option2", [](VWebView& v) { v.SetOption2(false); }, "SetOption2(0)"},
      {"Option3", [](VWebView& v) { v.SetOption3(false); }, "SetOption3(0)"},
      {"ContextMenuEnabled", [](VWebView& v) { v.SetContextMenuEnabled(false); },
       "SetContextMenuEnabled(0)"},
      {"DropEnabled", [](VWebView& v) { v.SetDropEnabled(true); }, "SetDropEnabled(1)"},
      {"UnlistedOption", [](VWebView& v) { v.SetUnlistedOption(false); }, "SetUnlistedOption(0)"},
      {"NewWindowsInSystemBrowser", [](VWebView& v) { v.SetNewWindowsInSystemBrowser(false); }, ""},
      {"ExternalURLsInSystemBrowser", [](VWebView& v) { v.SetExternalURLsInSystemBrowser(true); },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    impl->Clear();
    c.set(*view);
    EXPECT_EQ(Join(impl->calls), c.implCall);
  }
  // These three getters read the stored flag in both states. The loop has reversed the values set
  // before finalizing, DropEnabled from false to true for example, so this shows that an
  // initialised setter still stores as well as forwards.
  EXPECT_TRUE(view->GetDropEnabled());
  EXPECT_FALSE(view->GetNewWindowsInSystemBrowser());
  EXPECT_TRUE(view->GetExternalURLsInSystemBrowser());
}

// Every setter stores its flag before the implementation hears of it: an implementation that
// reads the view's plain flag from inside the call (as the CEF client reads DropEnabled) sees
// the new value.
TEST_F(RecordingViewTest, TheFlagIsStoredBeforeTheImplementationIsCalled) {
  ViewPtr view = MakeView();
  RecordingWebViewImpl* impl = RecordingImplScope::last;
  view->FinalizeInit();
  std::vector<std::string> seen;
  // Runs inside the implementation's call, while the view's setter has not yet returned, which is
  // the one moment at which the order of storing and calling can be observed.
  impl->onCall = [&](const std::string& call) {
    // Compares the first 14 characters, the length of "SetDropEnabled", because the call text goes
    // on with the argument, as in "SetDropEnabled(0)".
    if (call.compare(0, 14, "SetDropEnabled") == 0)
      seen.push_back(call + ":" + (view->GetDropEnabled() ? "1" : "0"));
  };
  view->SetDropEnabled(false);
  view->SetDropEnabled(true);
  // The hook refers to local variables, and seen is destroyed before the view. Removing the hook
  // keeps calls made while the view goes from reaching it.
  impl->onCall = nullptr;
  // The digit after the colon is the flag as read from inside the call. Storing after the call
  // would give "SetDropEnabled(0):1" first, since the flag starts out true.
  EXPECT_EQ(Join(seen), "SetDropEnabled(0):0 SetDropEnabled(1):1");
}

// At finalize: attach, the ten stored options through the view's own setters in their order
// (the unlisted one last), then both filter sets.
TEST_F(RecordingViewTest, FinalizeAttachesAndHandsOverOptionsAndFiltersInOrder) {
  struct Case {
    const char* name;
    std::function<void(VWebView&)> before;
    // In the "inspector on" case SetOption102(1) appears twice. The hand-over goes through the
    // view's own setters, so SetInspectorEnabled(true) first switches Option102 on by the coupling
    // rule, and then Option102 gets its own turn. Handing over the flags directly would lose the
    // first of the two.
    std::string expected;
  } cases[] = {
      {"defaults", [](VWebView&) {},
       "AttachToView SetOption2(1) SetOption1(1) SetOption3(1) SetContextMenuEnabled(1) "
       "SetInspectorEnabled(0) SetOption102(0) SetDropEnabled(1) SetUnlistedOption(1) "
       "SetNavigationFilters(0,0) SetExternalFilters(0,0)"},
      {"inspector on",
       [](VWebView& v) { v.SetInspectorEnabled(true); },
       "AttachToView SetOption2(1) SetOption1(1) SetOption3(1) SetContextMenuEnabled(1) "
       "SetOption102(1) SetInspectorEnabled(1) SetOption102(1) SetDropEnabled(1) "
       "SetUnlistedOption(1) SetNavigationFilters(0,0) SetExternalFilters(0,0)"},
      {"values set before",
       [](VWebView& v) {
         // Option1 is left out on purpose, so its default 1 must show up among the changed values.
         // The filter lists have equal lengths and are therefore cached and handed over whole, as
         // (2,2) and (1,1).
         v.SetOption2(false);
         v.SetOption3(false);
         v.SetContextMenuEnabled(false);
         v.SetOption102(true);
         v.SetDropEnabled(false);
         v.SetNavigationFilters(Patterns({"a", "b"}), {true, false});
         v.SetExternalFilters(Patterns({"c"}), {false});
       },
       "AttachToView SetOption2(0) SetOption1(1) SetOption3(0) SetContextMenuEnabled(0) "
       "SetInspectorEnabled(0) SetOption102(1) SetDropEnabled(0) SetUnlistedOption(1) "
       "SetNavigationFilters(2,2) SetExternalFilters(1,1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewPtr view = MakeView();
    RecordingWebViewImpl* impl = RecordingImplScope::last;
    c.before(*view);
    // Setters called before finalizing record nothing, so what follows holds the calls of
    // FinalizeInit alone.
    impl->Clear();
    view->FinalizeInit();
    EXPECT_EQ(Join(impl->calls), c.expected);
    EXPECT_EQ(impl->attachedView, view.get());
  }
}

TEST_F(RecordingViewTest, FilterCacheKeepsTheCountRuleAndTheImplementationGetsListsAsPassed) {
  ViewPtr view = MakeView();
  RecordingWebViewImpl* impl = RecordingImplScope::last;
  // Both sets start out valid, so that the mismatched call below has something to empty in one and
  // something to leave alone in the other.
  view->SetNavigationFilters(Patterns({"keep1", "keep2"}), {true, false});
  view->SetExternalFilters(Patterns({"x", "y"}), {false, true});
  // Three patterns and two flags empty the cached navigation set only.
  view->SetNavigationFilters(Patterns({"a", "b", "c"}), {true, false});

  // Filled with leftovers in both lists, to show that the getter replaces their content and does
  // not append or skip an empty cache.
  URLPatternList patterns = Patterns({"junk"});
  URLFilterFlagList flags = {true, true, true};
  view->GetNavigationFilters(patterns, flags);
  EXPECT_TRUE(patterns.empty());
  EXPECT_TRUE(flags.empty());
  // The external set survives the bad navigation lists: each set is checked and emptied on its
  // own.
  view->GetExternalFilters(patterns, flags);
  ASSERT_EQ(patterns.size(), 2u);
  EXPECT_EQ(ToUTF8(patterns[1]), "y");
  EXPECT_EQ(flags, (URLFilterFlagList{false, true}));
  EXPECT_EQ(Join(impl->calls), "");

  view->FinalizeInit();
  // Guards the index below. With fewer than two calls, size() - 2 would wrap around to a huge
  // unsigned number.
  ASSERT_GE(impl->calls.size(), 2u);
  // The emptied cache is what gets handed over, (0,0), and not the (3,2) that was passed in. The
  // filters come last in the hand-over, hence the look at the final two calls.
  EXPECT_EQ(impl->calls[impl->calls.size() - 2], "SetNavigationFilters(0,0)");
  EXPECT_EQ(impl->calls.back(), "SetExternalFilters(2,2)");
  EXPECT_TRUE(impl->navigationPatterns.empty());

  // Initialised: the mismatched lists reach the implementation unchanged, and the getters ask it.
  impl->Clear();
  // The same lists as before, but now the count rule is not applied on the way: the implementation
  // receives three patterns and two flags.
  view->SetNavigationFilters(Patterns({"a", "b", "c"}), {true, false});
  EXPECT_EQ(Join(impl->calls), "SetNavigationFilters(3,2)");
  impl->Clear();
  view->GetNavigationFilters(patterns, flags);
  EXPECT_EQ(Join(impl->calls), "GetNavigationFilters");
  // The list held two patterns from the external set a moment ago, so a size of 1 shows that the
  // initialised getter replaces its content too.
  ASSERT_EQ(patterns.size(), 1u);
  EXPECT_EQ(ToUTF8(patterns[0]), "impl-nav");
  view->GetExternalFilters(patterns, flags);
  ASSERT_EQ(patterns.size(), 1u);
  EXPECT_EQ(ToUTF8(patterns[0]), "impl-ext");
}

TEST_F(RecordingViewTest, HistoryFlagsChooseTheHistoryOperation) {
  struct Case {
    // 0x10 alone selects the back history and 0x20 the forward one, which also wins when both are
    // set, as 0x30 shows. Bit 0x01 becomes the argument, so 0x21 gives GetForwardHistory(1). The
    // full history needs exactly 0x31: 0x3F contains the same bits and still gets the forward
    // history. With neither 0x10 nor 0x20 there is no call.
    uint32_t flags;
    std::string implCall;  // empty: nothing is called and out keeps its value
  } cases[] = {
      {0x31, "GetFullHistory"},          {0x30, "GetForwardHistory(0)"},
      {0x21, "GetForwardHistory(1)"},    {0x20, "GetForwardHistory(0)"},
      {0x11, "GetBackHistory(1)"},       {0x10, "GetBackHistory(0)"},
      {0x3F, "GetForwardHistory(1)"},    {0x01, ""},
      {0x00, ""},                        {0x40, ""},
  };
  // The expected calls are the same in both states, because GetHistory does not depend on
  // initialisation.
  for (bool initialised : {false, true}) {
    ViewPtr view = MakeView();
    RecordingWebViewImpl* impl = RecordingImplScope::last;
    // Another marker that is never dereferenced; it stands for the list that the implementation
    // hands out and lets the test follow the pointer to the caller.
    IURLHistoryList* handed = reinterpret_cast<IURLHistoryList*>(0x5150);
    impl->historyToHand = handed;
    if (initialised) view->FinalizeInit();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.flags) + (initialised ? " initialised" : ""));
      impl->Clear();
      // Set afresh for every case, so a pointer handed out by an earlier case cannot hide a
      // missing write.
      IURLHistoryList* out = reinterpret_cast<IURLHistoryList*>(0x1);
      view->GetHistory(&out, c.flags);
      EXPECT_EQ(Join(impl->calls), c.implCall);
      EXPECT_EQ(out, c.implCall.empty() ? reinterpret_cast<IURLHistoryList*>(0x1) : handed);
    }
  }
}

TEST_F(RecordingViewTest, ANewSuperFocusableRestoresTheFocusToTheView) {
  ViewPtr view = MakeView();
  // These are destroyed before the view, being declared after it. The last step leaves the view
  // without a super focusable, so its destruction has none to go back to.
  zorv::IFocusable first, second;
  zorv::IFocusable* self = view.get();

  view->SetSuperFocusable(&first);
  EXPECT_EQ(view->GetSuperFocusable(), &first);
  EXPECT_EQ(first.GetFocusOnRestore(), self);

  // Wiped by hand so that a repeated registration would show. After setting the same super
  // focusable again the target must still be null.
  first.SetFocusOnRestore(nullptr);
  view->SetSuperFocusable(&first);  // the same one again: no call
  EXPECT_EQ(first.GetFocusOnRestore(), nullptr);

  view->SetSuperFocusable(&second);
  EXPECT_EQ(second.GetFocusOnRestore(), self);
  EXPECT_EQ(first.GetFocusOnRestore(), nullptr);

  // Wiped for the same reason: the target has to stay null when the view merely drops its super
  // focusable.
  second.SetFocusOnRestore(nullptr);
  view->SetSuperFocusable(nullptr);  // changed, but null: no call
  EXPECT_EQ(view->GetSuperFocusable(), nullptr);
  EXPECT_EQ(second.GetFocusOnRestore(), nullptr);
}

TEST_F(RecordingViewTest, FocusIsTakenWhetherOrNotInitialised) {
  for (bool initialised : {false, true}) {
    SCOPED_TRACE(initialised);
    zorv::IFocusable::sFocus = nullptr;
    ViewPtr view = MakeView();
    RecordingWebViewImpl* impl = RecordingImplScope::last;
    if (initialised) view->FinalizeInit();
    impl->Clear();
    view->DoFocus();
    // The cast matters because the focus is stored as the IFocusable part of the view, whose
    // address can differ from that of the view itself.
    EXPECT_EQ(zorv::IFocusable::sFocus, static_cast<zorv::IFocusable*>(view.get()));
    // Taking the focus is the view's own business and happens in both states, whereas the browser
    // is told once, and only when initialised.
    EXPECT_EQ(impl->CallsStartingWith("FocusBrowser").size(), initialised ? 1u : 0u);
    // The focus is global and would otherwise keep pointing at the view after it is destroyed at
    // the end of this round.
    zorv::IFocusable::sFocus = nullptr;
  }
}

// Finalize in a window: a system view owning the parent window gets the view as its
// focus-on-restore target; any other owner frame gets nothing.
TEST_F(RecordingViewTest, FinalizeInASystemViewSetsItsFocusOnRestore) {
  zorv::VWindow window(VString("core test"), zorv::VRect(0, 0, 400, 300));
  ASSERT_TRUE(window.IsValid());
  zorv::VRect systemBounds(0, 0, 200, 100);
  // Created by hand and deleted at the end of the test, after the view inside it has been taken
  // out.
  auto* system = new zorv::VSystemView(&systemBounds);
  system->SetParent(window.GetContentFrame());
  // A precondition of the whole test: the system view must have a window of its own, or it could
  // not be the frame that owns the parent window of the view placed in it.
  ASSERT_NE(system->GetHwnd(), nullptr);

  ViewPtr inSystem = MakeView();
  inSystem->SetParent(system);
  // Makes sure that the view finds the system view as the owner of its parent window before
  // finalizing, since that frame is the one FinalizeInit looks at.
  ASSERT_EQ(inSystem->GetParentHwndFrame(), system);
  inSystem->FinalizeInit();
  EXPECT_EQ(system->GetFocusOnRestore(), static_cast<zorv::IFocusable*>(inSystem.get()));

  ViewPtr inContent = MakeView();
  inContent->SetParent(window.GetContentFrame());
  ASSERT_EQ(inContent->GetParentHwndFrame(), window.GetContentFrame());
  inContent->FinalizeInit();
  EXPECT_EQ(window.GetContentFrame()->GetFocusOnRestore(), nullptr);

  // The views belong to their ViewPtr and are taken out of their parents first, so neither is
  // still a child when the system view is deleted.
  inSystem->SetParent(nullptr);
  inContent->SetParent(nullptr);
  delete system;
}

// A view that goes (disposed, or deleted without disposal) is no longer the focus-on-restore
// target of its system view or of its super focusable, so focusing them later runs nothing of
// it; a target that is another object stays. A super focusable that the view leaves for another
// one forgets it too.
TEST_F(RecordingViewTest, AViewThatGoesIsNoLongerAFocusOnRestoreTarget) {
  zorv::VWindow window(VString("core test"), zorv::VRect(0, 0, 400, 300));
  ASSERT_TRUE(window.IsValid());
  zorv::VRect systemBounds(0, 0, 200, 100);
  struct Case {
    const char* name;
    bool dispose;
  } cases[] = {{"disposed, then deleted", true}, {"deleted without disposal", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* system = new zorv::VSystemView(&systemBounds);
    system->SetParent(window.GetContentFrame());
    // Declared before the view so that they outlive it, because the view has to clear its entries
    // in them when it goes.
    zorv::IFocusable super, earlier, other;
    ViewPtr view = MakeView();
    zorv::IFocusable* self = view.get();
    view->SetParent(system);
    view->FinalizeInit();
    // From here on the test sets up one registration after another and asserts each, since a check
    // for null at the end would prove nothing if the target had never been set.
    ASSERT_EQ(system->GetFocusOnRestore(), self);
    view->SetSuperFocusable(&earlier);
    ASSERT_EQ(earlier.GetFocusOnRestore(), self);
    view->SetSuperFocusable(&super);
    ASSERT_EQ(super.GetFocusOnRestore(), self);
    EXPECT_EQ(earlier.GetFocusOnRestore(), nullptr) << "the super focusable it left";
    // A target that is not the view. It must survive, so clearing has to compare the target with
    // the view first and not simply wipe it.
    other.SetFocusOnRestore(&super);

    if (c.dispose) {
      view->PrepareDispose();
      EXPECT_EQ(system->GetFocusOnRestore(), nullptr);
      EXPECT_EQ(super.GetFocusOnRestore(), nullptr);
      system->SetFocusOnRestore(self);  // set again by someone: deletion clears it too
      super.SetFocusOnRestore(self);
    }
    // Deletes the view in both cases; in the first it has already been disposed, in the second
    // this is the sole chance to clear the targets.
    view.reset();
    EXPECT_EQ(system->GetFocusOnRestore(), nullptr);
    EXPECT_EQ(super.GetFocusOnRestore(), nullptr);
    EXPECT_EQ(other.GetFocusOnRestore(), &super) << "another object's target stays";
    // Repeats the checks as assertions. The expectations above let the test carry on, and
    // DoTakeFocus below would then run into the deleted view.
    ASSERT_EQ(system->GetFocusOnRestore(), nullptr) << "focusing the system view would run the dead view";
    ASSERT_EQ(super.GetFocusOnRestore(), nullptr);
    // Taken after the deletion, so that the comparison covers just the two focus calls.
    const long deadUses = zorv::VInstrument::GetDeadUseCount();
    system->DoTakeFocus();
    super.DoTakeFocus();
    EXPECT_EQ(zorv::VInstrument::GetDeadUseCount(), deadUses);
    // Taking the focus may have left it on one of the objects of this round, and none of them
    // outlives it.
    zorv::IFocusable::sFocus = nullptr;
    delete system;
  }
}

TEST_F(RecordingViewTest, DisposalDetachesAfterTheToolboxAndDeletionDeletesTheImplementation) {
  std::vector<std::string> journal;
  // The journal lives outside the implementation, whose own list of calls is gone once it is
  // destroyed. That makes its destruction recordable too.
  RecordingImplScope::journal = &journal;
  // Counts are compared with a starting value and not with zero, so the test does not depend on
  // other live implementations.
  int liveBefore = RecordingWebViewImpl::sLiveCount;
  ViewPtr view = MakeView();
  EXPECT_EQ(RecordingWebViewImpl::sLiveCount, liveBefore + 1);
  view->FinalizeInit();
  journal.clear();
  view->PrepareDispose();
  EXPECT_FALSE(view->IsInitialized());
  EXPECT_EQ(Join(journal), "DetachFromView");
  view.reset();
  // The journal keeps growing, so this also shows that deleting a disposed view does not detach a
  // second time.
  EXPECT_EQ(Join(journal), "DetachFromView destroyed");
  EXPECT_EQ(RecordingWebViewImpl::sLiveCount, liveBefore);
}

// Deleting the view through any of its interfaces destroys the whole view, its implementation
// included.
TEST_F(RecordingViewTest, DeletingThroughAnyInterfaceDestroysTheWholeView) {
  struct Case {
    const char* name;
    // Each cast can shift the pointer to another base part of the view. Deleting from there works
    // because the destructor is virtual in each of these bases; without that the delete would be
    // undefined.
    std::function<void(VWebView*)> remove;
  } cases[] = {
      {"VObject", [](VWebView* v) { delete static_cast<zorv::VObject*>(v); }},
      {"VFrame", [](VWebView* v) { delete static_cast<zorv::VFrame*>(v); }},
      {"IFocusable", [](VWebView* v) { delete static_cast<zorv::IFocusable*>(v); }},
      {"IAttachable", [](VWebView* v) { delete static_cast<zorv::IAttachable*>(v); }},
      {"IDropable", [](VWebView* v) { delete static_cast<zorv::IDropable*>(v); }},
      {"IStreamable", [](VWebView* v) { delete static_cast<zorv::IStreamable*>(v); }},
      {"IDragSource", [](VWebView* v) { delete static_cast<zorv::IDragSource*>(v); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    long objects = zorv::VInstrument::GetLiveCount(zorv::kLIVE_OBJECT);
    long frames = zorv::VInstrument::GetLiveCount(zorv::kLIVE_FRAME);
    int impls = RecordingWebViewImpl::sLiveCount;
    std::vector<std::string> journal;
    RecordingImplScope::journal = &journal;
    // A raw pointer instead of a ViewPtr, because the case itself does the deleting.
    VWebView* view = new VWebView();
    // Confirms that the counter does notice this view. Otherwise finding the old count after the
    // deletion would say nothing.
    EXPECT_EQ(zorv::VInstrument::GetLiveCount(zorv::kLIVE_FRAME), frames + 1);
    c.remove(view);
    // The journal is local to this round, so the shared pointer to it is dropped before it goes
    // away.
    RecordingImplScope::journal = nullptr;
    // No "DetachFromView" here: the view was neither finalized nor disposed, so destruction is all
    // the implementation sees, and it happens exactly once.
    EXPECT_EQ(Join(journal), "destroyed");
    EXPECT_EQ(zorv::VInstrument::GetLiveCount(zorv::kLIVE_OBJECT), objects);
    EXPECT_EQ(zorv::VInstrument::GetLiveCount(zorv::kLIVE_FRAME), frames);
    EXPECT_EQ(RecordingWebViewImpl::sLiveCount, impls);
  }
}

}  // namespace
