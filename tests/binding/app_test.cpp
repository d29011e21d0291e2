// The application, its process handlers, the command line and the process functions across
// the C interface, against the peer (peer_app.cpp): CefInitialize and CefExecuteProcess with
// the peer as the library, the one request for message loop work after a successful
// initialisation, command lines of both sides, and the application behind both directions'
// wrappers. After every test nothing is left alive on either side.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "binding/app.h"
#include "binding/client.h"
#include "binding/library.h"
#include "binding/strings.h"
#include "binding/values.h"
#include "binding_support.h"
#include "peer_support.h"

namespace {

using namespace binding_test;

// ---- The peer's controls (peer_app.cpp).

using ResetFn = void(CEF_CALLBACK*)(int, int);
using ValueFn = long long(CEF_CALLBACK*)(const char*);
using TextFn = int(CEF_CALLBACK*)(const char*, wchar_t*, int);
using LogFn = int(CEF_CALLBACK*)(wchar_t*, int);
using EventsFn = int(CEF_CALLBACK*)();
using UseLineFn = void(CEF_CALLBACK*)(cef_command_line_t*);
using ShortLineFn = cef_command_line_t*(CEF_CALLBACK*)();
using MakeAppFn = cef_app_t*(CEF_CALLBACK*)(int);
using CallKeptFn = int(CEF_CALLBACK*)();
using LiveFn = long(CEF_CALLBACK*)(const char*);
using MessageFn = cef_process_message_t*(CEF_CALLBACK*)(const wchar_t*);

// By default the peer lets cef_initialize succeed and answers -1 from cef_execute_process, which
// is what CEF returns for the browser process.
void PeerReset(int initialize_result = 1, int execute_result = -1) {
  PeerFn<ResetFn>("peer_app_reset")(initialize_result, execute_result);
}
long long PeerValue(const char* key) { return PeerFn<ValueFn>("peer_app_value")(key); }
// Answers UTF-8, so expected texts are written as byte escapes. A negative length from the peer
// becomes "(none)", which keeps a text that was never recorded apart from an empty one.
std::string PeerText(const char* key) {
  wchar_t buffer[512];
  const int n = PeerFn<TextFn>("peer_app_text")(key, buffer, 512);
  return n < 0 ? "(none)" : CefString(buffer, static_cast<size_t>(n)).ToString();
}
std::vector<std::string> PeerLog() {
  wchar_t buffer[4096];
  return Lines(buffer, PeerFn<LogFn>("peer_app_log")(buffer, 4096));
}
// Asks how many objects of one kind the peer still has alive; TearDown expects 0 for each kind it
// names.
long PeerAppLive(const char* kind) { return PeerFn<LiveFn>("peer_app_live")(kind); }

using Journal = std::vector<std::string>;
std::string N(long long v) { return std::to_string(v); }
// Reduces a pointer to "set" or "null", so that journals can be compared as fixed text whatever
// the addresses are.
template <class T>
std::string B(const CefRefPtr<T>& p) {
  return p ? "set" : "null";
}

// ---- Ours.

class RecBrowserProcess : public CefBrowserProcessHandler {
 public:
  // The journal is borrowed. It belongs to the fixture, so it outlives the handlers a test body
  // creates.
  explicit RecBrowserProcess(Journal* j) : j_(j) {}
  void OnContextInitialized() override { j_->push_back("OnContextInitialized"); }
  void OnBeforeChildProcessLaunch(CefRefPtr<CefCommandLine> line) override {
    j_->push_back("OnBeforeChildProcessLaunch line=" + line->GetCommandLineString().ToString());
    // Changes the caller's line rather than a copy: the tests look for this switch on the caller's
    // side after the callback. The non-ASCII value also checks the string conversion in both
    // directions.
    line->AppendSwitchWithValue("renderer-flag", "\xC3\xA4");  // "ä"
  }
  void OnRenderProcessThreadCreated(CefRefPtr<CefListValue> extra) override {
    j_->push_back("OnRenderProcessThreadCreated");
    // Fills the list for the caller, which reads back the text at index 0 and the number 99 at
    // index 1.
    extra->SetString(0, "\xD0\xB7\xD0\xBD\xD0\xB0\xD1\x87 \xC3\xBC");  // "знач ü"
    extra->SetInt(1, 99);
  }
  CefRefPtr<CefPrintHandler> GetPrintHandler() override {
    // No expected journal holds this entry, so a test fails if the call ever crosses to this
    // object.
    j_->push_back("GetPrintHandler");
    return nullptr;
  }
  void OnScheduleMessagePumpWork(int64 delay_ms) override {
    // Records the thread as well as the delay, since the request has to arrive on the thread that
    // called CefInitialize.
    j_->push_back("OnScheduleMessagePumpWork " + N(delay_ms) +
                  (GetCurrentThreadId() == thread ? " on the caller's thread" : " elsewhere"));
  }
  // Taken when the object is built, so a test must create the handler on the same thread that
  // initialises.
  DWORD thread = GetCurrentThreadId();

 private:
  Journal* j_;
  IMPLEMENT_REFCOUNTING(RecBrowserProcess);
};

// Has no behaviour of its own; the tests compare only its address.
class RecLoad : public CefLoadHandler {
  IMPLEMENT_REFCOUNTING(RecLoad);
};

class RecRenderProcess : public CefRenderProcessHandler {
 public:
  explicit RecRenderProcess(Journal* j) : load(new RecLoad), j_(j) {}
  void OnRenderThreadCreated(CefRefPtr<CefListValue> extra) override {
    // Reads index 0 without a check, so the caller has to pass a list with a string there.
    j_->push_back("OnRenderThreadCreated extra=" + extra->GetString(0).ToString());
  }
  void OnWebKitInitialized() override { j_->push_back("OnWebKitInitialized"); }
  void OnBrowserCreated(CefRefPtr<CefBrowser> b) override {
    j_->push_back("OnBrowserCreated browser=" + B(b));
  }
  void OnBrowserDestroyed(CefRefPtr<CefBrowser> b) override {
    j_->push_back("OnBrowserDestroyed browser=" + B(b));
  }
  // Hands out the same object each time, which lets a test compare pointers after the handler has
  // crossed the interface.
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return load; }
  bool OnBeforeNavigation(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> f, CefRefPtr<CefRequest> r,
                          NavigationType type, bool is_redirect) override {
    // Enumeration and flag are written as numbers: NAVIGATION_FORM_SUBMITTED with a redirect gives
    // "type=1 redirect=1".
    j_->push_back("OnBeforeNavigation browser=" + B(b) + " frame=" + B(f) + " request=" + B(r) +
                  " type=" + N(type) + " redirect=" + N(is_redirect));
    // True rather than false, so that an answer lost on the way back would be noticed.
    return true;
  }
  void OnContextCreated(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> f,
                        CefRefPtr<CefV8Context> c) override {
    j_->push_back("OnContextCreated browser=" + B(b) + " frame=" + B(f) + " context=" + B(c));
  }
  void OnContextReleased(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> f,
                         CefRefPtr<CefV8Context> c) override {
    j_->push_back("OnContextReleased browser=" + B(b) + " frame=" + B(f) + " context=" + B(c));
  }
  void OnUncaughtException(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> f,
                           CefRefPtr<CefV8Context> c, CefRefPtr<CefV8Exception> e) override {
    j_->push_back("OnUncaughtException browser=" + B(b) + " frame=" + B(f) + " context=" + B(c) +
                  " exception=" + B(e));
  }
  void OnFocusedNodeChanged(CefRefPtr<CefBrowser> b, CefRefPtr<CefFrame> f) override {
    j_->push_back("OnFocusedNodeChanged browser=" + B(b) + " frame=" + B(f));
  }
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> b, CefProcessId source,
                                CefRefPtr<CefProcessMessage> m) override {
    // Unlike the other callbacks this one reads from its argument, so the message must not be
    // null.
    j_->push_back("OnProcessMessageReceived browser=" + B(b) + " source=" + N(source) +
                  " name=" + m->GetName().ToString());
    return true;
  }
  CefRefPtr<CefLoadHandler> load;

 private:
  Journal* j_;
  IMPLEMENT_REFCOUNTING(RecRenderProcess);
};

class RecApp : public CefApp {
 public:
  // Without handlers both pointers stay null. The getters still note that they were asked and then
  // answer null.
  RecApp(Journal* j, bool with_handlers) : j_(j) {
    if (!with_handlers) return;
    browser_process = new RecBrowserProcess(j);
    render_process = new RecRenderProcess(j);
  }
  // Looks at the line and appends "disable-gpu" and "lang", as the component's application
  // does with its switches.
  void OnBeforeCommandLineProcessing(const CefString& type,
                                     CefRefPtr<CefCommandLine> line) override {
    // Written before the switches are appended, so the journal shows the line as it arrived.
    j_->push_back("OnBeforeCommandLineProcessing type=" + type.ToString() + " line=" +
                  line->GetCommandLineString().ToString() + " peer-switch=" +
                  N(line->HasSwitch("peer-switch")) + " value=" +
                  line->GetSwitchValue("peer-switch").ToString());
    // Added only when missing, so the switch is not doubled. "lang" below is appended without such
    // a check.
    if (!line->HasSwitch("disable-gpu")) line->AppendSwitch("disable-gpu");
    line->AppendSwitchWithValue("lang", "de-\xC3\x84\xC3\x96");  // "de-ÄÖ"
  }
  void OnRegisterCustomSchemes(CefRawPtr<CefSchemeRegistrar> registrar) override {
    // A null registrar skips the call and is noted as "null added=0". The entry is written after
    // AddCustomScheme returns, so a registrar that keeps the same journal has its own entry first.
    const bool added = registrar && registrar->AddCustomScheme("zorv", true, false, true, true,
                                                               true, true);
    j_->push_back(std::string("OnRegisterCustomSchemes registrar=") +
                  (registrar ? "set" : "null") + " added=" + N(added));
  }
  CefRefPtr<CefResourceBundleHandler> GetResourceBundleHandler() override {
    // Like GetPrintHandler above, this entry is in no expected journal: the wrapper settles that
    // there is no handler without asking at call time.
    j_->push_back("GetResourceBundleHandler");
    return nullptr;
  }
  CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() override {
    // Each request leaves an entry, which is how the initialise test sees that the handler is
    // fetched twice.
    j_->push_back("GetBrowserProcessHandler");
    return browser_process;
  }
  CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() override {
    j_->push_back("GetRenderProcessHandler");
    return render_process;
  }
  // Public so that tests can compare the pointers and check that only the application still holds
  // its handlers.
  CefRefPtr<RecBrowserProcess> browser_process;
  CefRefPtr<RecRenderProcess> render_process;

 private:
  Journal* j_;
  IMPLEMENT_REFCOUNTING(RecApp);
};

// A registrar of ours: what the other side's application registers.
class RecRegistrar : public CefSchemeRegistrar {
 public:
  // Not reference counted, so the tests keep it on the stack and pass its address. It must outlive
  // the call it is passed to.
  explicit RecRegistrar(Journal* j) : j_(j) {}
  bool AddCustomScheme(const CefString& name, bool standard, bool local, bool isolated,
                       bool secure, bool cors, bool csp) override {
    // The six flags are written as digits in parameter order: "101000" is standard, not local,
    // display isolated, and the last three false.
    j_->push_back("AddCustomScheme " + name.ToString() + " " + N(standard) + N(local) +
                  N(isolated) + N(secure) + N(cors) + N(csp));
    return true;
  }

 private:
  Journal* j_;
};

// A command line of ours (the simulated engine's side): program, switches in order,
// arguments and wrappers, read-only when asked.
class OurCommandLine : public CefCommandLine {
 public:
  // Only reported by IsReadOnly; the methods that change the line do not look at it.
  bool read_only = false;
  std::wstring program;
  // A list of pairs rather than a map, because the order is part of the text and a name may occur
  // twice. Find takes the first match, so after a=1 and a=2 the value of "a" is "1".
  std::vector<std::pair<std::wstring, std::wstring>> switches;
  std::vector<std::wstring> arguments;
  std::vector<std::wstring> wrappers;

  bool IsValid() override { return true; }
  bool IsReadOnly() override { return read_only; }
  CefRefPtr<CefCommandLine> Copy() override {
    // The copy starts with a reference count of its own and is always writable, even when the
    // source is read-only.
    OurCommandLine* copy = new OurCommandLine(*this);
    copy->read_only = false;
    return copy;
  }
  // Splits at spaces and knows no quoting. The first token is the program, those starting with
  // "--" are switches and the rest are arguments: "prog.exe --a=1 x" gives program "prog.exe",
  // switch a with value "1" and argument "x".
  void InitFromString(const CefString& text) override {
    // Reset leaves the program alone, so an empty text clears the lists but keeps the old program.
    Reset();
    std::wstring all = text.ToWString();
    bool first = true;
    // The "<=" is safe for an empty text: one empty token is found and skipped, then "at" is 1 and
    // the loop ends.
    for (size_t at = 0; at <= all.size();) {
      size_t end = all.find(L' ', at);
      if (end == std::wstring::npos) end = all.size();
      const std::wstring t = all.substr(at, end - at);
      at = end + 1;
      if (t.empty()) continue;
      if (first) {
        program = t;
        first = false;
      } else if (t.compare(0, 2, L"--") == 0) {
        // Only the first '=' divides, so a value may contain more of them. In "--lang=de" it is at
        // 6: the name is the 4 units from 2, the value starts at 7. Without a '=' the value is
        // empty.
        const size_t eq = t.find(L'=');
        switches.emplace_back(t.substr(2, eq == std::wstring::npos ? eq : eq - 2),
                              eq == std::wstring::npos ? L"" : t.substr(eq + 1));
      } else {
        arguments.push_back(t);
      }
    }
  }
  void Reset() override {
    switches.clear();
    arguments.clear();
    wrappers.clear();
  }
  // The order is fixed as wrappers, program, switches, arguments, whatever the order of the calls.
  // A switch with an empty value is written without '=', so "--b" and "--b=" both come out as
  // "--b".
  CefString GetCommandLineString() override {
    std::wstring out;
    for (const auto& w : wrappers) out += w + L" ";
    out += program;
    for (const auto& s : switches) out += L" --" + s.first + (s.second.empty() ? L"" : L"=" + s.second);
    for (const auto& a : arguments) out += L" " + a;
    return out;
  }
  CefString GetProgram() override { return program; }
  void SetProgram(const CefString& p) override { program = p.ToWString(); }
  bool HasSwitches() override { return !switches.empty(); }
  bool HasSwitch(const CefString& name) override { return Find(name) != nullptr; }
  CefString GetSwitchValue(const CefString& name) override {
    const auto* s = Find(name);
    return s ? CefString(s->second) : CefString();
  }
  // Stored with an empty value, so GetSwitchValue answers the same for this switch as for an
  // absent one; only HasSwitch tells them apart.
  void AppendSwitch(const CefString& name) override { AppendSwitchWithValue(name, CefString()); }
  void AppendSwitchWithValue(const CefString& name, const CefString& value) override {
    switches.emplace_back(name.ToWString(), value.ToWString());
  }
  bool HasArguments() override { return !arguments.empty(); }
  void AppendArgument(const CefString& a) override { arguments.push_back(a.ToWString()); }
  // Inserted at the front: the wrapper added last stands first in the text.
  void PrependWrapper(const CefString& w) override { wrappers.insert(wrappers.begin(), w.ToWString()); }
  // Has to be spelled out, because the copy constructor below suppresses the implicit one.
  OurCommandLine() = default;

 private:
  // Names the data members one by one and default-constructs the base. The reference count is left
  // out on purpose of the list, so a copy does not start with the count of its source.
  OurCommandLine(const OurCommandLine& o)
      : CefCommandLine(), read_only(o.read_only), program(o.program), switches(o.switches),
        arguments(o.arguments), wrappers(o.wrappers) {}
  // Compares names exactly, case included. The pointer leads into the vector and is valid only
  // until the switches change.
  const std::pair<std::wstring, std::wstring>* Find(const CefString& name) {
    for (const auto& s : switches) {
      if (s.first == name.ToWString()) return &s;
    }
    return nullptr;
  }
  IMPLEMENT_REFCOUNTING(OurCommandLine);
};


// ---- Fixture: nothing alive on either side after each test.

class AppBinding : public ::testing::Test {
 protected:
  void SetUp() override { PeerReset(); }
  void TearDown() override {
    // The test body has returned by now, so its own references are gone. The reset comes before
    // the counts so that they are taken on a peer back in its starting state.
    PeerReset();
    // The first two counts cover the wrappers of our side in both directions, those below the
    // peer's objects.
    EXPECT_EQ(cefbind::LiveCppToC(), 0);
    EXPECT_EQ(cefbind::LiveCToCpp(), 0);
    EXPECT_EQ(PeerLive("list"), 0);
    EXPECT_EQ(PeerLive("string"), 0);
    for (const char* kind : {"command_line", "registrar", "app", "handler", "bundle"}) {
      // Names the kind in the failure message, since the loop shares one expectation.
      EXPECT_EQ(PeerAppLive(kind), 0) << kind;
    }
    EXPECT_EQ(PeerFn<LiveFn>("peer_client_live")("message"), 0);
  }
  // Being a member, it lives until after TearDown, longer than any application or handler made in
  // a test body.
  Journal journal;
  const CefMainArgs args{GetModuleHandleW(nullptr)};
};

// ---- The process functions with the peer as the library.

TEST_F(AppBinding, InitializeHandsOverSettingsAndTheApplicationThenAsksOnceForWork) {
  CefRefPtr<RecApp> app(new RecApp(&journal, true));
  CefSettings settings;
  settings.no_sandbox = 1;
  settings.log_severity = LOGSEVERITY_WARNING;
  settings.remote_debugging_port = 9222;
  // CefString built on the address of a field refers to that field, so the assignment writes into
  // the settings. The non-ASCII path and language list show that no text is narrowed on the way.
  CefString(&settings.browser_subprocess_path) = "C:\\Zorv\\Unterproze\xC3\x9F.exe";
  CefString(&settings.accept_language_list) = "de-DE,\xE4\xB8\xAD";
  settings.external_message_pump = 1;  // the C++ API's only: never reaches the library

  // 0x1234 is just a recognisable value for the sandbox pointer, read back below as
  // "init.sandbox". The check is an ASSERT because the rest of the test depends on a successful
  // start.
  ASSERT_TRUE(CefInitialize(args, settings, app.get(), reinterpret_cast<void*>(0x1234)));
  // During cef_initialize the peer asked the application as the library does; the request for
  // work came after it returned, on this thread.
  EXPECT_EQ(journal, Journal({"OnBeforeCommandLineProcessing type= "
                              "line=peer.exe --peer-switch=eins Argument peer-switch=1 value=eins",
                              "OnRegisterCustomSchemes registrar=set added=1",
                              "GetBrowserProcessHandler", "GetBrowserProcessHandler",
                              "OnScheduleMessagePumpWork 0 on the caller's thread"}));
  EXPECT_EQ(PeerValue("init.calls"), 1);
  EXPECT_EQ(PeerValue("init.instance"), reinterpret_cast<long long>(GetModuleHandleW(nullptr)));
  EXPECT_EQ(PeerValue("init.sandbox"), 0x1234);
  // The size must be that of the C structure, not of the C++ settings object, as the library
  // judges the structure by it.
  EXPECT_EQ(PeerValue("init.settings_size"), static_cast<long long>(sizeof(cef_settings_t)));
  EXPECT_EQ(PeerValue("init.no_sandbox"), 1);
  EXPECT_EQ(PeerValue("init.log_severity"), LOGSEVERITY_WARNING);
  EXPECT_EQ(PeerValue("init.remote_debugging_port"), 9222);
  EXPECT_EQ(PeerText("init.browser_subprocess_path"), "C:\\Zorv\\Unterproze\xC3\x9F.exe");
  EXPECT_EQ(PeerText("init.accept_language_list"), "de-DE,\xE4\xB8\xAD");
  // The application came with one reference, the command line was handed back with the
  // switches appended, the registrar was released, and the handler came with one reference.
  EXPECT_EQ(PeerValue("init.app_one_ref"), 1);
  // The appended switches stand before "Argument", because the text lists switches ahead of
  // arguments.
  EXPECT_EQ(PeerText("init.command_line"),
            "peer.exe --peer-switch=eins --disable-gpu --lang=de-\xC3\x84\xC3\x96 Argument");
  EXPECT_EQ(PeerValue("init.command_line_one_ref"), 1);
  EXPECT_EQ(PeerText("init.schemes"), "zorv:101;");  // standard, not local, display isolated
  EXPECT_EQ(PeerValue("init.registrar_one_ref"), 1);
  EXPECT_EQ(PeerValue("init.handler_one_ref"), 1);

  // The loop work goes to the library; no further request for work.
  journal.clear();
  CefDoMessageLoopWork();
  CefDoMessageLoopWork();
  EXPECT_EQ(PeerValue("work.calls"), 2);
  EXPECT_TRUE(journal.empty());

  // Shut down: the library drops the application and the handler it kept.
  EXPECT_FALSE(app->HasOneRef());
  // Before this call the application has more references than the test's own. Afterwards exactly
  // one must be left, so a wrapper that forgot to release it would show here.
  CefShutdown();
  EXPECT_EQ(PeerValue("shutdown.calls"), 1);
  EXPECT_TRUE(app->HasOneRef());
  // The one reference left is the member in RecApp.
  EXPECT_TRUE(app->browser_process->HasOneRef());
}

// Each row removes one condition. A failing start, an application without a handler and no
// application at all must each give no request; only the full first row gives one.
TEST_F(AppBinding, OnlyASuccessfulInitializeAsksTheApplicationsHandlerForWork) {
  const struct {
    int result;         // the peer's cef_initialize
    bool with_app;
    bool with_handler;
    int requests;       // OnScheduleMessagePumpWork(0) calls
  } cases[] = {{1, true, true, 1}, {0, true, true, 0}, {1, true, false, 0}, {1, false, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "result " << c.result << " app " << c.with_app
                                    << " handler " << c.with_handler);
    // The rows share the peer and the journal, so both are put back before each of them.
    PeerReset(c.result, -1);
    journal.clear();
    CefRefPtr<RecApp> app = c.with_app ? new RecApp(&journal, c.with_handler) : nullptr;
    EXPECT_EQ(CefInitialize(args, CefSettings(), app.get(), nullptr), c.result == 1);
    int requests = 0;
    // rfind with position 0 tests for a prefix, so the thread note at the end of the entry does
    // not matter. Each match adds 1.
    for (const std::string& call : journal) requests += call.rfind("OnScheduleMessagePumpWork 0", 0) == 0;
    EXPECT_EQ(requests, c.requests);
    if (c.result == 0 && app) {
      EXPECT_TRUE(app->HasOneRef());  // a failed start keeps nothing
    }
    // Called after failed starts too. Whatever the outcome, the test must end up as the only
    // holder of the application.
    CefShutdown();
    if (app) {
      EXPECT_TRUE(app->HasOneRef());
    }
  }
}

TEST_F(AppBinding, TheBrowserProcessHandlerKeptByTheLibraryReceivesItsCallbacks) {
  CefRefPtr<RecApp> app(new RecApp(&journal, true));
  ASSERT_TRUE(CefInitialize(args, CefSettings(), app.get(), nullptr));
  // Drops the entries made during the start, so that only the events below are compared.
  journal.clear();
  // The peer calls the handler after cef_initialize has returned, which works only if the
  // reference it kept is still good.
  ASSERT_EQ(PeerFn<EventsFn>("peer_app_browser_process_events")(), 1);
  EXPECT_EQ(journal, Journal({"OnContextInitialized",
                              "OnBeforeChildProcessLaunch line=child.exe --type=renderer",
                              "OnRenderProcessThreadCreated"}));
  // The peer's own line after the callback: it holds the switch that our handler appended.
  EXPECT_EQ(PeerText("child.command_line"), "child.exe --type=renderer --renderer-flag=\xC3\xA4");
  EXPECT_EQ(PeerText("extra.string0"), "\xD0\xB7\xD0\xBD\xD0\xB0\xD1\x87 \xC3\xBC");
  EXPECT_EQ(PeerValue("extra.int1"), 99);
  EXPECT_EQ(PeerValue("handler.print_handler_present"), 0);  // no operations: left null
  CefShutdown();
}

TEST_F(AppBinding, ExecuteProcessHandsOverTheApplicationAndAnswersTheLibrarysCode) {
  // 7 differs from the default -1, so the answer can only be the one set here.
  PeerReset(1, 7);
  CefRefPtr<RecApp> app(new RecApp(&journal, true));
  EXPECT_EQ(CefExecuteProcess(args, app.get(), reinterpret_cast<void*>(0x55)), 7);
  EXPECT_EQ(PeerValue("execute.app_one_ref"), 1);
  EXPECT_EQ(PeerValue("execute.sandbox"), 0x55);
  EXPECT_EQ(PeerValue("execute.instance"), reinterpret_cast<long long>(GetModuleHandleW(nullptr)));
  // The render process handler crossed with one reference and was called through it.
  EXPECT_EQ(PeerValue("execute.render_handler_one_ref"), 1);
  EXPECT_EQ(journal, Journal({"GetRenderProcessHandler", "OnWebKitInitialized"}));
  // Checked without a CefShutdown: executing a process must not leave a reference to the
  // application or its handler behind.
  EXPECT_TRUE(app->HasOneRef());
  EXPECT_TRUE(app->render_process->HasOneRef());

  PeerReset(1, -1);
  // A null application must reach the library as null, not as a structure around nothing;
  // "execute.app" is 0 then.
  EXPECT_EQ(CefExecuteProcess(args, nullptr, nullptr), -1);
  EXPECT_EQ(PeerValue("execute.app"), 0);
}

// ---- Command lines.

TEST_F(AppBinding, TheLibrarysCommandLinesThroughOurWrapper) {
  // The object is the peer's, so each call below goes through the C structure and back.
  CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->IsValid());
  EXPECT_FALSE(line->IsReadOnly());
  EXPECT_FALSE(line->HasSwitches());
  // Passed as wide text and compared as UTF-8 below, so U+4F8B has to come back as the three bytes
  // E4 BE 8B.
  line->InitFromString(L"C:\\Programme\\\u00FC.exe --url=https://\u4F8B.jp/ --kiosk Datei");
  EXPECT_EQ(line->GetProgram().ToString(), "C:\\Programme\\\xC3\xBC.exe");
  EXPECT_TRUE(line->HasSwitch("kiosk"));
  EXPECT_FALSE(line->HasSwitch("absent"));
  EXPECT_EQ(line->GetSwitchValue("url").ToString(), "https://\xE4\xBE\x8B.jp/");
  EXPECT_EQ(line->GetSwitchValue("absent").ToString(), "");  // the peer answers null
  EXPECT_TRUE(line->HasArguments());
  line->AppendSwitch("disable-gpu");
  line->AppendSwitchWithValue("lang", L"\u00E9t\u00E9");
  line->AppendArgument("zwei");
  line->PrependWrapper("gdb --args");
  line->SetProgram("p.exe");
  // "zwei" was appended after the switches and "Datei" before them, yet both stand at the end in
  // their own order. The wrapper text is kept whole, including its space.
  EXPECT_EQ(line->GetCommandLineString().ToString(),
            "gdb --args p.exe --url=https://\xE4\xBE\x8B.jp/ --kiosk --disable-gpu "
            "--lang=\xC3\xA9t\xC3\xA9 Datei zwei");
  CefRefPtr<CefCommandLine> copy = line->Copy();
  ASSERT_TRUE(copy);
  // The line and its copy must be two objects of the peer, not two wrappers around one.
  EXPECT_EQ(PeerAppLive("command_line"), 2);
  line->Reset();
  EXPECT_FALSE(line->HasSwitches());
  EXPECT_FALSE(line->HasArguments());
  EXPECT_TRUE(copy->HasSwitch("lang"));  // a copy of its own
  EXPECT_EQ(PeerLive("string"), 0);  // every answer was freed by the peer's function

  CefRefPtr<CefCommandLine> global = CefCommandLine::GetGlobalCommandLine();
  ASSERT_TRUE(global);
  EXPECT_TRUE(global->IsReadOnly());
  EXPECT_EQ(global->GetSwitchValue("lang").ToString(), "fr");
  // Appending to a read-only line is no error for the caller; it simply has no effect, as the next
  // check shows.
  global->AppendSwitch("ignored");
  EXPECT_FALSE(global->HasSwitch("ignored"));

  // A structure that ends before has_switch: from there on, the C++ API's defaults.
  CefRefPtr<CefCommandLine> short_line =
      cefbind::ToCpp<CefCommandLine>(PeerFn<ShortLineFn>("peer_app_short_command_line")());
  // This member lies before the cut and still answers from the peer. has_switch lies behind it, so
  // HasSwitch says false although the text below contains "--kurz=1".
  EXPECT_TRUE(short_line->HasSwitches());
  EXPECT_FALSE(short_line->HasSwitch("kurz"));
  EXPECT_EQ(short_line->GetSwitchValue("kurz").ToString(), "");
  EXPECT_FALSE(short_line->HasArguments());
  short_line->AppendArgument("x");  // not called
  EXPECT_EQ(short_line->GetCommandLineString().ToString(), "short.exe --kurz=1");
}

// Here the peer is the caller: it fills and reads an empty line of ours through the C structure
// and keeps its findings under "line.", which the test then compares.
TEST_F(AppBinding, OurCommandLineBehindAStructureAnswersEveryMember) {
  CefRefPtr<OurCommandLine> ours(new OurCommandLine());
  // Hands the peer one reference along with the structure. The last check of the test proves that
  // the peer's release arrived at our object.
  PeerFn<UseLineFn>("peer_app_use_command_line")(cefbind::ToC<CefCommandLine>(ours.get()));
  EXPECT_EQ(PeerValue("line.is_valid"), 1);
  EXPECT_EQ(PeerValue("line.is_read_only"), 0);
  EXPECT_EQ(PeerValue("line.has_switches"), 1);
  EXPECT_EQ(PeerValue("line.has_switch_a"), 1);
  EXPECT_EQ(PeerValue("line.has_switch_z"), 0);
  EXPECT_EQ(PeerText("line.switch_a"), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(PeerText("line.switch_d"), "\xE4\xB8\xAD");
  EXPECT_EQ(PeerValue("line.has_arguments"), 1);
  EXPECT_EQ(PeerText("line.program"), "C:\\Programme\\\xC3\xBC.exe");
  // "b" and "c" have no value and so no '='. The wrapper stands first although it is no part of
  // the program.
  EXPECT_EQ(PeerText("line.string"),
            "wrap.exe C:\\Programme\\\xC3\xBC.exe --a=\xC3\xA9t\xC3\xA9 --b --c "
            "--d=\xE4\xB8\xAD arg1 arg2");
  EXPECT_EQ(PeerText("line.copy"), PeerText("line.string"));
  EXPECT_EQ(PeerValue("line.lists"), 0);  // argv, arguments: nothing in the C++ API
  EXPECT_EQ(PeerValue("line.has_switches_after_reset"), 0);
  EXPECT_TRUE(ours->HasOneRef());
}

// ---- The application behind both directions' wrappers, as the simulated engine sees it.

TEST_F(AppBinding, ThroughBothDirectionsTheApplicationAndItsHandlersReceiveExactlyTheArguments) {
  CefRefPtr<RecApp> app(new RecApp(&journal, true));
  // The mirror wraps the application for C and that structure for C++ again, so a call on "seen"
  // passes through both wrappers before it reaches "app".
  CefRefPtr<CefApp> seen = Mirror<CefApp>(app);
  CefRefPtr<OurCommandLine> line(new OurCommandLine());
  line->InitFromString("prog.exe --peer-switch=eins");
  seen->OnBeforeCommandLineProcessing("renderer", line.get());
  // Read from the original line: what the application appended on the far side has come back
  // through both wrappers.
  EXPECT_EQ(line->GetCommandLineString().ToString(),
            "prog.exe --peer-switch=eins --disable-gpu --lang=de-\xC3\x84\xC3\x96");
  RecRegistrar registrar(&journal);
  seen->OnRegisterCustomSchemes(&registrar);
  // Equal addresses show that a handler coming back to its own side is unwrapped instead of being
  // wrapped once more.
  EXPECT_EQ(seen->GetBrowserProcessHandler().get(), app->browser_process.get());
  EXPECT_EQ(seen->GetRenderProcessHandler().get(), app->render_process.get());
  EXPECT_FALSE(seen->GetResourceBundleHandler());  // ours leave it null: never asked
  // The registrar's entry precedes that of the application, because RecApp writes its own only
  // after AddCustomScheme has returned.
  EXPECT_EQ(journal,
            Journal({"OnBeforeCommandLineProcessing type=renderer line=prog.exe "
                     "--peer-switch=eins peer-switch=1 value=eins",
                     // The three properties this build lacks arrive false.
                     "AddCustomScheme zorv 101000", "OnRegisterCustomSchemes registrar=set added=1",
                     "GetBrowserProcessHandler", "GetRenderProcessHandler"}));

  journal.clear();
  CefRefPtr<CefBrowserProcessHandler> bp = Mirror<CefBrowserProcessHandler>(app->browser_process);
  bp->OnContextInitialized();
  CefRefPtr<OurCommandLine> child(new OurCommandLine());
  child->InitFromString("child.exe --type=renderer");
  bp->OnBeforeChildProcessLaunch(child.get());
  CefRefPtr<CefListValue> extra = CefListValue::Create();
  bp->OnRenderProcessThreadCreated(extra);
  // The journal compared below has no "GetPrintHandler", so the null was answered without a call
  // to our handler.
  EXPECT_FALSE(bp->GetPrintHandler());
  bp->OnScheduleMessagePumpWork(5);  // no such member in this build: goes nowhere
  EXPECT_EQ(journal, Journal({"OnContextInitialized",
                              "OnBeforeChildProcessLaunch line=child.exe --type=renderer",
                              "OnRenderProcessThreadCreated"}));
  EXPECT_EQ(child->GetSwitchValue("renderer-flag").ToString(), "\xC3\xA4");
  // The handler filled this list on the far side; text and number must be found in the list the
  // caller created.
  EXPECT_EQ(extra->GetString(0).ToString(), "\xD0\xB7\xD0\xBD\xD0\xB0\xD1\x87 \xC3\xBC");
  EXPECT_EQ(extra->GetInt(1), 99);
}

// Most arguments are null here, to show that a null object arrives as null and not as a wrapper
// with nothing behind it.
TEST_F(AppBinding, ThroughBothDirectionsTheRenderProcessHandlerReceivesExactlyTheArguments) {
  CefRefPtr<RecApp> app(new RecApp(&journal, true));
  CefRefPtr<CefRenderProcessHandler> rp = Mirror<CefRenderProcessHandler>(app->render_process);
  CefRefPtr<CefListValue> extra = CefListValue::Create();
  extra->SetString(0, L"\u00FCbergeben");
  rp->OnRenderThreadCreated(extra);
  rp->OnWebKitInitialized();
  rp->OnBrowserCreated(nullptr);
  // RecRenderProcess::GetLoadHandler writes no entry, so this call does not show in the journal
  // below.
  EXPECT_EQ(rp->GetLoadHandler().get(), app->render_process->load.get());
  // Uses a type and a flag that are not zero, so an argument dropped on the way would change the
  // entry.
  EXPECT_TRUE(rp->OnBeforeNavigation(nullptr, nullptr, nullptr, NAVIGATION_FORM_SUBMITTED, true));
  rp->OnContextCreated(nullptr, nullptr, nullptr);
  rp->OnUncaughtException(nullptr, nullptr, nullptr, nullptr);
  rp->OnFocusedNodeChanged(nullptr, nullptr);
  rp->OnContextReleased(nullptr, nullptr, nullptr);
  // A real message, since the callback reads its name. It is the peer's object, and TearDown
  // checks that it was released.
  CefRefPtr<CefProcessMessage> message = cefbind::ToCpp<CefProcessMessage>(
      PeerFn<MessageFn>("peer_client_message")(L"an-\u00FC"));
  EXPECT_TRUE(rp->OnProcessMessageReceived(nullptr, PID_BROWSER, message));
  rp->OnBrowserDestroyed(nullptr);
  // The entries follow the order of the calls above. PID_BROWSER is written as source=0.
  EXPECT_EQ(journal,
            Journal({"OnRenderThreadCreated extra=\xC3\xBC" "bergeben", "OnWebKitInitialized",
                     "OnBrowserCreated browser=null",
                     "OnBeforeNavigation browser=null frame=null request=null type=1 redirect=1",
                     "OnContextCreated browser=null frame=null context=null",
                     "OnUncaughtException browser=null frame=null context=null exception=null",
                     "OnFocusedNodeChanged browser=null frame=null",
                     "OnContextReleased browser=null frame=null context=null",
                     "OnProcessMessageReceived browser=null source=0 name=an-\xC3\xBC",
                     "OnBrowserDestroyed browser=null"}));
}

// ---- The peer's own application behind our wrapper.

TEST_F(AppBinding, ThePeersApplicationReceivesWhatCppPassesAndKeepsNoRegistrarAlive) {
  // The argument chooses the structure: 0 gives a complete application, 1 the short one used at
  // the end of this test.
  CefRefPtr<CefApp> theirs = cefbind::ToCpp<CefApp>(PeerFn<MakeAppFn>("peer_app_make")(0));
  CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
  line->InitFromString("peer.exe --x=1");
  theirs->OnBeforeCommandLineProcessing("", line);
  // The peer's application appended this switch to the line it was given, and our wrapper sees the
  // change.
  EXPECT_EQ(line->GetSwitchValue("peer-added").ToString(), "\xC3\xBC");

  RecRegistrar registrar(&journal);
  theirs->OnRegisterCustomSchemes(&registrar);
  EXPECT_EQ(journal, Journal({"AddCustomScheme peer-scheme 101000"}));
  // The peer kept the registrar past the call: it answers 0 and reaches nothing, and goes
  // once the peer lets it go.
  EXPECT_EQ(cefbind::LiveCppToC(), 1);
  EXPECT_EQ(PeerFn<CallKeptFn>("peer_app_call_kept_registrar")(), 0);
  // Still only the entry from the registration: the late call did not reach RecRegistrar, which
  // would no longer have to exist by then.
  EXPECT_EQ(journal.size(), 1u);
  EXPECT_EQ(cefbind::LiveCppToC(), 0);

  // What cannot stand behind the C++ API's handler is released.
  EXPECT_FALSE(theirs->GetResourceBundleHandler());
  EXPECT_EQ(PeerAppLive("bundle"), 0);
  EXPECT_FALSE(theirs->GetRenderProcessHandler());  // left null by the peer
  CefRefPtr<CefBrowserProcessHandler> bp = theirs->GetBrowserProcessHandler();
  // An ASSERT, because the calls below go through this pointer.
  ASSERT_TRUE(bp);
  bp->OnContextInitialized();
  CefRefPtr<CefCommandLine> child = CefCommandLine::CreateCommandLine();
  child->InitFromString(L"child.exe --type=gpu-process");
  bp->OnBeforeChildProcessLaunch(child);
  CefRefPtr<CefListValue> extra = CefListValue::Create();
  bp->OnRenderProcessThreadCreated(extra);
  // The value the peer's handler put into our list.
  EXPECT_EQ(extra->GetInt(0), 7);
  EXPECT_FALSE(bp->GetPrintHandler());
  // Compared as a whole and in order, so a callback made twice or out of turn fails as well. The
  // getters leave no line here.
  EXPECT_EQ(PeerLog(), std::vector<std::string>(
                           {"on_before_command_line_processing type= line=peer.exe --x=1",
                            "on_register_custom_schemes added=1", "on_context_initialized",
                            "on_before_child_process_launch line=child.exe --type=gpu-process",
                            "on_render_process_thread_created"}));

  // A structure that ends before get_browser_process_handler.
  CefRefPtr<CefApp> short_app = cefbind::ToCpp<CefApp>(PeerFn<MakeAppFn>("peer_app_make")(1));
  // Both getters lie beyond the end of the structure, so the wrapper must answer null without
  // reading a function pointer there.
  EXPECT_FALSE(short_app->GetBrowserProcessHandler());
  EXPECT_FALSE(short_app->GetRenderProcessHandler());
}

}  // namespace
