// The web-area document with its real GUI view (placed in a toolbox window as a host places
// it) over a recording browser implementation: view creation, the answers without a view and
// before initialisation, edit states, preference ids, history flags and disposal.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/web_area_document.h"
#include "tests/core/core_fixture.h"
#include "tests/core/recording_listener.h"
#include "tests/core/recording_web_view_impl.h"

namespace {

using zorv::VString;
using zorv::VURL;

// The document is reference-counted, so the smart pointer gives up its reference with Release and
// does not delete the object itself.
struct DocumentReleaser {
  void operator()(VSurfpaneCEF* document) const { document->Release(); }
};
using DocumentPtr = std::unique_ptr<VSurfpaneCEF, DocumentReleaser>;

// A new document starts with one reference, which the returned pointer takes over without adding
// another.
DocumentPtr MakeDocument() { return DocumentPtr(new VSurfpaneCEF()); }

VURL MakeURL(const char* text) { return VURL(VString(text), true); }

std::string B(bool v) { return v ? "true" : "false"; }

// Uses the object up: it notes whether there was one and then deletes it, since URL and text
// results belong to the caller. Deleting null does nothing, so both outcomes take the same path.
template <class T>
std::string Owned(T* object) {
  std::string out = object != nullptr ? "set" : "null";
  delete object;
  return out;
}

// The flags start as true, so a 0 in the result proves that the document wrote it. The digits
// follow the parameter order: copy, undo, redo, cut, paste, delete, select all.
std::string EditStates(VSurfpaneCEF& d) {
  bool p[7] = {true, true, true, true, true, true, true};
  d.GetEditCommandStates(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6]);
  std::string out;
  for (bool b : p) out += b ? '1' : '0';
  return out;
}

// A document with a view placed in a window, as a host does before finalizing it.
class DocumentTest : public RecordingViewTest {
 protected:
  void SetUp() override {
    window_.reset(new zorv::VWindow(VString("document test"), zorv::VRect(0, 0, 320, 240)));
    // A fatal failure here keeps the test body from running without a usable window.
    ASSERT_TRUE(window_->IsValid());
  }
  // Documents are locals of the test bodies, so they and their views are already gone when the
  // window is destroyed here. The base class cleans up after that.
  void TearDown() override {
    window_.reset();
    RecordingViewTest::TearDown();
  }
  // Makes the document's view and places it in the window; finalizes it when asked.
  RecordingWebViewImpl* PlaceView(VSurfpaneCEF& document, bool finalize) {
    EXPECT_TRUE(document.CreateView());
    VWebView* view = document.GetView();
    // The view gets its parent before it is finalized, the order a host uses. Tests that ask for
    // no finalizing get a view that sits in the window but is not initialised.
    view->SetParent(window_->GetContentFrame());
    if (finalize) view->FinalizeInit();
    // Points to the implementation made most recently, so it has to be read before another
    // document creates its view.
    RecordingWebViewImpl* impl = RecordingImplScope::last;
    // Drops the calls made while setting up, so a test sees only what it causes itself.
    // FinalizeInit makes some of its own, SetDropEnabled among them.
    impl->Clear();
    return impl;
  }

  std::unique_ptr<zorv::VWindow> window_;
};

TEST_F(DocumentTest, ComponentTypeAndGroup) {
  DocumentPtr document = MakeDocument();
  EXPECT_EQ(document->GetComponentType(), 0x77656232u);   // 'web2'
  EXPECT_EQ(document->GetComponentGroup(), 0x45454545u);  // 'EEEE'
  EXPECT_EQ(document->GetRefCount(), 1);
  EXPECT_EQ(document->GetComponentSignature(), 0x207A6B20u);  // ' kz '
}

TEST_F(DocumentTest, CreateViewMakesOneViewAndGetViewCreatesNothing) {
  DocumentPtr document = MakeDocument();
  EXPECT_EQ(document->GetView(), nullptr);
  EXPECT_EQ(RecordingImplScope::last, nullptr);
  EXPECT_TRUE(document->CreateView());
  VWebView* view = document->GetView();
  ASSERT_NE(view, nullptr);
  RecordingWebViewImpl* impl = RecordingImplScope::last;
  // A second call succeeds without replacing anything: the view and its implementation stay the
  // same objects.
  EXPECT_TRUE(document->CreateView());
  EXPECT_EQ(document->GetView(), view);
  EXPECT_EQ(RecordingImplScope::last, impl);
  // Creating the view does not initialise it; that takes FinalizeInit.
  EXPECT_FALSE(view->IsInitialized());
}

// Without a view, and with a view that is not initialised, the document's operations give the
// same fixed answers; nothing reaches the implementation.
TEST_F(DocumentTest, FixedAnswersWithoutAViewAndBeforeInitialisation) {
  // Each row turns one operation into text, so that bools, pointers, numbers and out-parameters
  // can share a single comparison.
  struct Case {
    const char* name;
    std::function<std::string(VSurfpaneCEF&)> call;
    std::string answer;
  } cases[] = {
      {"edit states", EditStates, "0000000"},
      {"Undo", [](VSurfpaneCEF& d) { return B(d.Undo()); }, "false"},
      {"Redo", [](VSurfpaneCEF& d) { return B(d.Redo()); }, "false"},
      {"Cut", [](VSurfpaneCEF& d) { return B(d.Cut()); }, "true"},
      {"Copy", [](VSurfpaneCEF& d) { return B(d.Copy()); }, "true"},
      {"Paste", [](VSurfpaneCEF& d) { return B(d.Paste()); }, "true"},
      {"SelectAll", [](VSurfpaneCEF& d) { return B(d.SelectAll()); }, "true"},
      {"Clear", [](VSurfpaneCEF& d) { return B(d.Clear()); }, "true"},
      {"Reserved0", [](VSurfpaneCEF& d) { return d.Reserved0() ? "set" : "null"; }, "null"},
      {"LoadURL", [](VSurfpaneCEF& d) { return B(d.LoadURL(MakeURL("http://a.test/"))); }, "false"},
      {"GetURL", [](VSurfpaneCEF& d) { return Owned(d.GetURL()); }, "null"},
      {"GetTitle", [](VSurfpaneCEF& d) { return Owned(d.GetTitle()); }, "null"},
      {"GetPageSource", [](VSurfpaneCEF& d) { return Owned(d.GetPageSource()); }, "null"},
      {"GetLastFilteredURL", [](VSurfpaneCEF& d) { return Owned(d.GetLastFilteredURL()); }, "null"},
      {"CanGoBack", [](VSurfpaneCEF& d) { return B(d.CanGoBack()); }, "false"},
      {"CanGoForward", [](VSurfpaneCEF& d) { return B(d.CanGoForward()); }, "false"},
      {"IsLoading", [](VSurfpaneCEF& d) { return B(d.IsLoading()); }, "false"},
      {"IsBrowserWindowVisible", [](VSurfpaneCEF& d) { return B(d.IsBrowserWindowVisible()); },
       "false"},
      {"GetLastLoadError",
       [](VSurfpaneCEF& d) {
         // The values set beforehand come back unchanged, which shows that none of the three
         // outputs is written.
         VURL url = MakeURL("http://keep.test/");
         VString text("keep");
         int code = 9;
         d.GetLastLoadError(url, text, &code);
         return URLText(url) + "|" + ToUTF8(text) + "|" + std::to_string(code);
       },
       "http://keep.test/|keep|9"},
      {"RunJavaScriptSync",
       [](VSurfpaneCEF& d) {
         // Starts as the number 3, so reading undefined afterwards proves that the call wrote to
         // it. This differs from the load error, whose outputs are left alone.
         zorv::VJSONValue result(3);
         d.RunJavaScriptSync(VString("1+1"), &result);
         // A null result pointer is accepted too.
         d.RunJavaScriptSync(VString("1+1"), nullptr);
         return B(result.IsUndefined());
       },
       "true"},
      {"CallFunctionSync",
       [](VSurfpaneCEF& d) {
         zorv::VJSONValue result(3);
         d.CallFunctionSync(VString("f"), {}, &result);
         return B(result.IsUndefined());
       },
       "true"},
      {"void operations",
       [](VSurfpaneCEF& d) {
         // There is nothing to compare here except that the calls return. The check after each row
         // shows that none of them reached the implementation.
         d.LoadHTMLString(VString("<p/>"), VString());
         d.GoBack();
         d.GoForward();
         d.Reload();
         d.ReloadIgnoringCache();
         d.StopLoading();
         d.AllowURLOnce(MakeURL("http://a.test/"));
         d.Reserved21();
         d.Reserved22();
         d.ShowBrowserWindow(false);
         d.ZoomIn();
         d.ZoomOut();
         d.RunJavaScriptAsync(VString("x"));
         d.RunJavaScriptWithResult(VString("id"), VString("x"));
         d.CallFunctionAsync(VString("f"), {});
         d.CallFunctionWithResult(VString("id"), VString("f"), {});
         return std::string();
       },
       ""},
      {"Reserved68", [](VSurfpaneCEF& d) { return B(d.Reserved68()); }, "false"},
      {"GetBrowserIdentifier",
       [](VSurfpaneCEF& d) { return std::to_string(d.GetBrowserIdentifier()); }, "-1"},
      {"constants",
       [](VSurfpaneCEF& d) {
         d.Reserved10();
         d.Reserved11();
         d.Reserved15();
         d.Reserved25();
         // Joins the four answers without separators: 0, true, 0 and false read "0true0false".
         return std::to_string(d.Reserved9()) + B(d.Reserved12()) + std::to_string(d.Reserved16()) +
                B(d.Reserved26());
       },
       "0true0false"},
  };
  // Each round uses one document for the whole table, so no row may leave state behind that
  // changes a later answer.
  for (bool withView : {false, true}) {
    DocumentPtr document = MakeDocument();
    RecordingWebViewImpl* impl = withView ? PlaceView(*document, false) : nullptr;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withView ? ", view not initialised" : ", no view"));
      // Clearing before each row ties a stray call to the row that made it.
      if (impl != nullptr) impl->Clear();
      EXPECT_EQ(c.call(*document), c.answer);
      if (impl != nullptr) {
        EXPECT_EQ(Join(impl->calls), "");
      }
    }
  }
}

// Where the view's cache or the implementation is needed, a document without a view ignores
// the call or leaves the outputs alone; with a view the cache answers.
TEST_F(DocumentTest, WithoutAViewCachedStateIsIgnoredAndOutputsStayUnchanged) {
  DocumentPtr document = MakeDocument();
  RecordingListener listener;
  // Without a view there is nowhere to keep the listener, so the call is dropped and reading it
  // back gives null.
  document->SetListener(&listener);
  EXPECT_EQ(document->GetListener(), nullptr);
  document->SetNavigationFilters({VString("a")}, {true});
  URLPatternList patterns = {VString("untouched")};
  URLFilterFlagList flags = {false};
  document->GetNavigationFilters(patterns, flags);
  document->GetExternalFilters(patterns, flags);
  ASSERT_EQ(patterns.size(), 1u);
  EXPECT_EQ(ToUTF8(patterns[0]), "untouched");
  // A marker address that is only compared, never followed. Null would not do as well, because a
  // call that wrote null to the output would go unnoticed.
  IURLHistoryList* out = reinterpret_cast<IURLHistoryList*>(0x1);
  document->GetHistory(&out, 0x31);
  EXPECT_EQ(out, reinterpret_cast<IURLHistoryList*>(0x1));
  document->DetachView();
  // Option 104 reads false by default, so setting it to true and still reading false shows that
  // the value was not remembered.
  document->SetOption(104, true);
  EXPECT_FALSE(document->GetOption(104));

  // Once there is a view that is not initialised: the listener passes, the filters are cached.
  RecordingWebViewImpl* impl = PlaceView(*document, false);
  // The listener has to be set again, because the earlier call was not saved for the view that
  // came later.
  document->SetListener(&listener);
  EXPECT_EQ(document->GetListener(), &listener);
  EXPECT_EQ(Join(impl->calls), "SetListener(listener) GetListener");
  document->SetNavigationFilters({VString("a"), VString("b")}, {true, false});
  document->GetNavigationFilters(patterns, flags);
  // The implementation would have answered with a single "impl-nav" entry, so two entries show
  // that the view's own copy was used.
  ASSERT_EQ(patterns.size(), 2u);
  EXPECT_EQ(ToUTF8(patterns[1]), "b");
  EXPECT_EQ(flags, (URLFilterFlagList{true, false}));
}

// Each edit state lands in its own out-parameter; they are read Undo, Redo, Copy, Paste, Cut,
// Delete, SelectAll, whatever the parameter order.
TEST_F(DocumentTest, EditStatesMapOntoTheirOutParameters) {
  DocumentPtr document = MakeDocument();
  RecordingWebViewImpl* impl = PlaceView(*document, true);
  struct Case {
    const char* query;
    const char* expected;  // p1 ... p7 = copy, undo, redo, cut, paste, delete, select all
  } cases[] = {
      {"CanCopy", "1000000"},  {"CanUndo", "0100000"},      {"CanRedo", "0010000"},
      {"CanCut", "0001000"},   {"CanPaste", "0000100"},     {"CanDeleteSelection", "0000010"},
      {"CanSelectAll", "0000001"},
  };
  // With the other queries answering false, exactly one digit can be 1 in each row. CanPaste, for
  // example, is asked fourth but must land in the fifth place, "0000100".
  impl->defaultAnswer = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    // Assigning replaces the whole table, so the answer of the previous row does not linger.
    impl->boolAnswers = {{c.query, true}};
    impl->Clear();
    EXPECT_EQ(EditStates(*document), c.expected);
    EXPECT_EQ(Join(impl->calls),
              "CanUndo CanRedo CanCopy CanPaste CanCut CanDeleteSelection CanSelectAll");
  }
}

// Each answer is written through its out-parameter as soon as it is read: when the
// implementation is asked for the next state, the ones read before are already in place.
TEST_F(DocumentTest, EditStatesAreWrittenAsTheyAreRead) {
  DocumentPtr document = MakeDocument();
  RecordingWebViewImpl* impl = PlaceView(*document, true);
  bool p[7] = {false, false, false, false, false, false, false};  // copy, undo, redo, cut, ...
  std::vector<std::string> seen;
  // The callback runs while a query is being recorded, before its answer exists, so each snapshot
  // shows the results of the earlier queries only. At CanRedo the string is 0100000: undo is
  // already stored in the second place, redo is not yet in the third.
  impl->onCall = [&](const std::string& call) {
    std::string states;
    for (bool b : p) states += b ? '1' : '0';
    seen.push_back(call + ":" + states);
  };
  document->GetEditCommandStates(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6]);
  // Must be removed before the test ends. The document is declared first and so is released last,
  // and its disposal records DetachFromView; the callback would then use flags and a list that no
  // longer exist.
  impl->onCall = nullptr;
  EXPECT_EQ(Join(seen),
            "CanUndo:0000000 CanRedo:0100000 CanCopy:0110000 CanPaste:1110000 CanCut:1110100 "
            "CanDeleteSelection:1111100 CanSelectAll:1111110");
  // The last state is written after the last snapshot, so it can only be checked here.
  for (int n = 0; n < 7; ++n) EXPECT_TRUE(p[n]) << "p" << n + 1;
}

TEST_F(DocumentTest, EditCommandsReachTheImplementationOnceInitialised) {
  DocumentPtr document = MakeDocument();
  RecordingWebViewImpl* impl = PlaceView(*document, true);
  // One false and one true show that the answers of Undo and Redo are passed through. The other
  // commands have no result to pass and are expected to answer true.
  impl->boolAnswers = {{"Undo", false}, {"Redo", true}};
  struct Case {
    const char* name;
    std::function<bool(VSurfpaneCEF&)> call;
    bool answer;
    // Differs from the document's name for one row: Clear becomes DeleteSelection.
    const char* implCall;
  } cases[] = {
      {"Undo", [](VSurfpaneCEF& d) { return d.Undo(); }, false, "Undo"},
      {"Redo", [](VSurfpaneCEF& d) { return d.Redo(); }, true, "Redo"},
      {"Cut", [](VSurfpaneCEF& d) { return d.Cut(); }, true, "Cut"},
      {"Copy", [](VSurfpaneCEF& d) { return d.Copy(); }, true, "Copy"},
      {"Paste", [](VSurfpaneCEF& d) { return d.Paste(); }, true, "Paste"},
      {"SelectAll", [](VSurfpaneCEF& d) { return d.SelectAll(); }, true, "SelectAll"},
      {"Clear", [](VSurfpaneCEF& d) { return d.Clear(); }, true, "DeleteSelection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    impl->Clear();
    EXPECT_EQ(c.call(*document), c.answer);
    EXPECT_EQ(Join(impl->calls), c.implCall);
  }
}

TEST_F(DocumentTest, LoadURLBeforeInitialisationIsLostAfterwardsItLoads) {
  DocumentPtr document = MakeDocument();
  RecordingWebViewImpl* impl = PlaceView(*document, false);
  // The refusal is final, as the URL is not queued for later.
  EXPECT_FALSE(document->LoadURL(MakeURL("http://early.test/")));
  document->GetView()->FinalizeInit();
  // Filters by name because initialising makes calls of its own, so the full list would not be
  // empty.
  EXPECT_TRUE(impl->CallsStartingWith("LoadURL").empty());
  EXPECT_TRUE(document->LoadURL(MakeURL("http://late.test/")));
  EXPECT_EQ(Join(impl->CallsStartingWith("LoadURL")), "LoadURL(http://late.test/)");
}

TEST_F(DocumentTest, OptionIdsDefaultsAndUnknownIds) {
  // Of the known ids, 100, 102 and 104 start as false. The ids 103, 7, 0, -1 and 106 are unknown
  // and read true.
  struct Case {
    long id;
    bool value;
  } defaults[] = {{1, true},    {2, true},    {3, true},   {4, true},  {100, false},
                  {101, true},  {102, false}, {104, false}, {105, true}, {103, true},
                  {7, true},    {0, true},    {-1, true},   {106, true}};
  // Checks that the defaults do not depend on having a view.
  DocumentPtr noView = MakeDocument();
  DocumentPtr document = MakeDocument();
  RecordingWebViewImpl* impl = PlaceView(*document, false);
  for (const Case& c : defaults) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(document->GetOption(c.id), c.value);
    EXPECT_EQ(noView->GetOption(c.id), c.value);
  }
  // Unknown ids are ignored when set and keep reading true.
  for (long id : {103L, 7L, 0L}) {
    document->SetOption(id, false);
    EXPECT_TRUE(document->GetOption(id));
  }
  // Before initialisation, neither reading nor setting an option reaches the implementation.
  EXPECT_EQ(Join(impl->calls), "");

  // Set before initialisation, read back afterwards.
  document->SetOption(104, true);
  // Each of the three values is the opposite of its default, so reading it back afterwards proves
  // that the view stored it and kept it through initialisation.
  document->SetOption(105, false);
  document->SetOption(101, false);
  document->GetView()->FinalizeInit();
  EXPECT_TRUE(document->GetOption(104));
  EXPECT_FALSE(document->GetOption(105));
  EXPECT_FALSE(document->GetOption(101));
  // The stored value for 101 is handed on once, during initialisation. Without that, the browser
  // would not learn of a choice made earlier.
  EXPECT_EQ(Join(impl->CallsStartingWith("SetDropEnabled")), "SetDropEnabled(0)");
}

// Once initialised, each id reaches its own view setter and getter; 101, 104 and 105 read the
// view's stored flag without asking the implementation.
TEST_F(DocumentTest, OptionIdsMapOntoTheViewOnceInitialised) {
  // Id 100 is the one that makes two calls: setting it also sets option 102, in that order, but
  // reading it asks only about the inspector. The last two rows use unknown ids, which reach
  // nothing in either direction.
  struct Case {
    long id;
    std::string setCalls;  // for SetOption(id, true)
    std::string getCalls;
  } cases[] = {
      {1, "SetOption1(1)", "GetOption1"},
      {2, "SetOption2(1)", "GetOption2"},
      {3, "SetOption3(1)", "GetOption3"},
      {4, "SetContextMenuEnabled(1)", "IsContextMenuEnabled"},
      {100, "SetOption102(1) SetInspectorEnabled(1)", "IsInspectorEnabled"},
      {101, "SetDropEnabled(1)", ""},
      {102, "SetOption102(1)", "GetOption102"},
      {104, "", ""},
      {105, "", ""},
      {103, "", ""},
      {55, "", ""},
  };
  DocumentPtr document = MakeDocument();
  RecordingWebViewImpl* impl = PlaceView(*document, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    impl->Clear();
    document->SetOption(c.id, true);
    EXPECT_EQ(Join(impl->calls), c.setCalls);
    // Separates the calls of the setter from those of the getter that follows.
    impl->Clear();
    document->GetOption(c.id);
    EXPECT_EQ(Join(impl->calls), c.getCalls);
  }
  // The CEF implementation's constants come back through the ids.
  impl->boolAnswers = {{"GetOption1", false}, {"GetOption3", false}};
  EXPECT_FALSE(document->GetOption(1));
  EXPECT_FALSE(document->GetOption(3));
  // Option 2 is not in the table of answers, so it falls back to the default, true.
  EXPECT_TRUE(document->GetOption(2));
}

TEST_F(DocumentTest, HistoryFlagsReachTheImplementation) {
  // The values count as combinations, not as independent bits. 0x31 gives the full history, while
  // 0x30, without the low bit, gives the forward one without the current entry. In 0x21 and 0x11
  // the low bit adds the current entry. 0x01 and 0x00 choose no history, so nothing is called and
  // the output stays as it was.
  struct Case {
    unsigned long flags;
    std::string implCall;
  } cases[] = {{0x31, "GetFullHistory"},       {0x30, "GetForwardHistory(0)"},
               {0x21, "GetForwardHistory(1)"}, {0x11, "GetBackHistory(1)"},
               {0x10, "GetBackHistory(0)"},    {0x01, ""},
               {0x00, ""}};
  // Both addresses are made up and only compared, which works because neither the document nor the
  // recorder reads through them.
  IURLHistoryList* const handed = reinterpret_cast<IURLHistoryList*>(0x5150);
  IURLHistoryList* const untouched = reinterpret_cast<IURLHistoryList*>(0x1);
  // The calls are the same in both rounds: unlike LoadURL, a history request does not wait for the
  // view to be initialised.
  for (bool initialised : {false, true}) {
    DocumentPtr document = MakeDocument();
    RecordingWebViewImpl* impl = PlaceView(*document, initialised);
    impl->historyToHand = handed;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.flags) + (initialised ? " initialised" : ""));
      impl->Clear();
      IURLHistoryList* out = untouched;
      document->GetHistory(&out, c.flags);
      EXPECT_EQ(Join(impl->calls), c.implCall);
      EXPECT_EQ(out, c.implCall.empty() ? untouched : handed) << "what the implementation stored";
    }
  }
}

// The document takes no lock and carries nothing to another task: called from a worker thread,
// each operation reaches the implementation on that thread.
TEST_F(DocumentTest, OperationsRunOnTheCallingThread) {
  DocumentPtr document = MakeDocument();
  RecordingWebViewImpl* impl = PlaceView(*document, true);
  std::vector<DWORD> threads;
  // Notes the thread of each recorded call. Only the worker adds entries while it runs, and the
  // test reads them after join, so the list needs no lock.
  impl->onCall = [&](const std::string&) { threads.push_back(GetCurrentThreadId()); };
  DWORD worker = 0;
  std::thread([&] {
    worker = GetCurrentThreadId();
    document->LoadURL(MakeURL("http://worker.test/"));
    document->SetOption(4, false);
    document->GetOption(4);
    // On an initialised view the filters go on to the implementation, so they appear in the record
    // with their counts.
    document->SetNavigationFilters({VString("a")}, {true});
    bool p[7];
    document->GetEditCommandStates(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6]);
    IURLHistoryList* out = nullptr;
    document->GetHistory(&out, 0x31);
    document->Cut();
    document->ShowBrowserWindow(true);
  }).join();
  // Dropped before the list of thread ids goes away, since releasing the document at the end of
  // the test records another call.
  impl->onCall = nullptr;
  EXPECT_EQ(Join(impl->calls),
            "LoadURL(http://worker.test/) SetContextMenuEnabled(0) IsContextMenuEnabled "
            "SetNavigationFilters(1,1) CanUndo CanRedo CanCopy CanPaste CanCut CanDeleteSelection "
            "CanSelectAll GetFullHistory Cut ShowBrowserWindow(1)");
  // One thread id for each recorded call; otherwise the loop below could pass without covering
  // them all.
  ASSERT_EQ(threads.size(), impl->calls.size());
  // Without two different threads the comparison below would prove nothing.
  EXPECT_NE(worker, GetCurrentThreadId());
  for (DWORD t : threads) EXPECT_EQ(t, worker);
}

TEST_F(DocumentTest, DetachViewTakesTheViewOutOfItsFrameAndKeepsIt) {
  DocumentPtr document = MakeDocument();
  PlaceView(*document, true);
  VWebView* view = document->GetView();
  EXPECT_EQ(view->GetParent(), window_->GetContentFrame());
  // Only takes the view out of its parent. The document still owns it and returns the same object,
  // and the view remains initialised.
  document->DetachView();
  EXPECT_EQ(view->GetParent(), nullptr);
  EXPECT_EQ(document->GetView(), view);
  EXPECT_TRUE(view->IsInitialized());
}

// A view that the document took out of its system view (DetachView) and then disposed of
// with the document leaves the system view without a focus-on-restore target.
TEST_F(DocumentTest, ADetachedViewReleasedWithItsDocumentIsNoFocusTargetAnyMore) {
  zorv::VRect bounds(0, 0, 200, 100);
  auto* system = new zorv::VSystemView(&bounds);
  system->SetParent(window_->GetContentFrame());
  DocumentPtr document = MakeDocument();
  // The view is placed by hand here, because PlaceView would put it directly in the window instead
  // of inside the system view.
  ASSERT_TRUE(document->CreateView());
  VWebView* view = document->GetView();
  view->SetParent(system);
  view->FinalizeInit();
  // Initialising the placed view made it the focus target. The test needs this starting point, as
  // the final null would otherwise say nothing.
  ASSERT_EQ(system->GetFocusOnRestore(), static_cast<zorv::IFocusable*>(view));
  document->DetachView();
  EXPECT_EQ(view->GetParent(), nullptr);
  // Releases the last reference while the system view is still alive. The view no longer has a
  // parent at this point, so its former system view must forget it by some way other than the
  // parent link.
  document.reset();
  EXPECT_EQ(system->GetFocusOnRestore(), nullptr) << "the system view would focus the dead view";
  delete system;
}

TEST_F(DocumentTest, ReservedHostObjectOperationsReadTheFifthWord) {
  DocumentPtr document = MakeDocument();
  // The fifth word has index 4. The word after it holds a different value, so reading one place
  // too far would be noticed, as would reading too early, where the words are null. The result is
  // compared as an address and not followed.
  void* words[6] = {nullptr, nullptr, nullptr, nullptr, reinterpret_cast<void*>(0xC0FFEE),
                    reinterpret_cast<void*>(0xBAD)};
  EXPECT_EQ(document->Reserved7(words), reinterpret_cast<void*>(0xC0FFEE));
  EXPECT_EQ(document->Reserved8(words), reinterpret_cast<void*>(0xC0FFEE));
}

// Releasing the document disposes of its view: prepare-dispose (which detaches the browser)
// only for an initialised view, then deletion; nothing of the document, the view or the
// implementation stays alive.
TEST_F(DocumentTest, ReleaseDisposesOfTheViewAndLeavesNothingAlive) {
  struct Case {
    const char* name;
    bool createView, finalize;
    std::string journal;
    long prepareDisposeCalls;
  } cases[] = {
      {"initialised view", true, true, "DetachFromView destroyed", 1},
      {"view never initialised", true, false, "destroyed", 0},
      {"no view", false, false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counts are compared with their values from before, since the fixture's window has live
    // objects of its own.
    long objects = zorv::VInstrument::GetLiveCount(zorv::kLIVE_OBJECT);
    long frames = zorv::VInstrument::GetLiveCount(zorv::kLIVE_FRAME);
    int impls = RecordingWebViewImpl::sLiveCount;
    std::vector<std::string> journal;
    // Set before the view is made, so that the implementation created for it writes to this list.
    // It lives outside that object, which is why "destroyed" can still be read after the deletion.
    RecordingImplScope::journal = &journal;
    // Held by a plain pointer because the release is the step under test. After it, neither the
    // document nor its view may be touched.
    VSurfpaneCEF* document = new VSurfpaneCEF();
    if (c.createView) PlaceView(*document, c.finalize);
    // Leaves out the calls of creation and initialisation, so the journal holds only what the
    // release causes.
    journal.clear();
    // The counter keeps growing across tests, so only the difference counts: 1 for an initialised
    // view, 0 for the other two rows.
    const long prepareDisposeCalls = zorv::VFrame::GetPrepareDisposeCalls();
    document->Release();
    // The order matters as well: for an initialised view the browser is detached first and the
    // implementation deleted after that.
    EXPECT_EQ(Join(journal), c.journal);
    EXPECT_EQ(zorv::VFrame::GetPrepareDisposeCalls() - prepareDisposeCalls, c.prepareDisposeCalls)
        << "PrepareDispose only for an initialised view";
    EXPECT_EQ(zorv::VInstrument::GetLiveCount(zorv::kLIVE_OBJECT), objects);
    EXPECT_EQ(zorv::VInstrument::GetLiveCount(zorv::kLIVE_FRAME), frames);
    EXPECT_EQ(RecordingWebViewImpl::sLiveCount, impls);
    // The view must also be out of the window's frame list, or the window would keep a pointer to
    // a deleted child.
    EXPECT_EQ(window_->GetContentFrame()->GetFirstChildFrame(), nullptr);
    // The list is local to this round, so later implementations must not be given its address.
    RecordingImplScope::journal = nullptr;
  }
}

}  // namespace
