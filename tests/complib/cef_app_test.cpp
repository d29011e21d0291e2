// The application object and its browser-process handler, with a command line of the test's
// own: the four switches, each appended only when absent, whatever the process type; the
// handler's work requests; the counting of both objects.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "include/cef_command_line.h"
#include "runtime/cef_app.h"
#include "runtime/message_pump.h"

namespace {

// A command line that records what the application asks of it.
class RecordingCommandLine : public CefCommandLine {
 public:
  // Takes the starting switches by value and moves them in, so the test's own case data stays
  // unchanged while this line grows through AppendSwitch.
  explicit RecordingCommandLine(std::vector<std::string> switches) : switches_(std::move(switches)) {}

  // The query is logged before it is answered, so calls also holds lookups that found nothing.
  // Names match only when equal in full: "disable-gpu-vsync" does not count as "disable-gpu".
  bool HasSwitch(const CefString& name) override {
    calls.push_back("has " + name.ToString());
    for (const auto& s : switches_)
      if (s == name.ToString()) return true;
    return false;
  }
  // Appends without looking for a duplicate. A caller that skips HasSwitch therefore leaves the
  // same name twice in switches(), and the comparison with the expected list fails.
  void AppendSwitch(const CefString& name) override {
    calls.push_back("append " + name.ToString());
    switches_.push_back(name.ToString());
  }
  // Only logged, not stored in switches_. The test never expects such an entry, so using this call
  // for one of the four switches makes the call log differ.
  void AppendSwitchWithValue(const CefString& name, const CefString&) override {
    calls.push_back("append with value " + name.ToString());
  }
  // From here on the overrides answer fixed values or what switches_ holds. Those that would
  // change a real command line leave an entry in calls, so an unexpected change shows up in the
  // test.
  bool IsValid() override { return true; }
  bool IsReadOnly() override { return false; }
  CefRefPtr<CefCommandLine> Copy() override { return nullptr; }
  void InitFromString(const CefString&) override { calls.push_back("init"); }
  void Reset() override { calls.push_back("reset"); }
  CefString GetCommandLineString() override { return CefString(); }
  CefString GetProgram() override { return CefString(); }
  void SetProgram(const CefString&) override { calls.push_back("set program"); }
  bool HasSwitches() override { return !switches_.empty(); }
  CefString GetSwitchValue(const CefString&) override { return CefString(); }
  bool HasArguments() override { return false; }
  void AppendArgument(const CefString&) override { calls.push_back("argument"); }
  void PrependWrapper(const CefString&) override { calls.push_back("wrapper"); }

  std::vector<std::string> calls;
  const std::vector<std::string>& switches() const { return switches_; }

 private:
  std::vector<std::string> switches_;
  IMPLEMENT_REFCOUNTING(RecordingCommandLine);
};

const char* const kGpu = "disable-gpu";
const char* const kCompositing = "disable-gpu-compositing";
const char* const kBeginFrame = "enable-begin-frame-scheduling";
const char* const kShaderCache = "disable-gpu-shader-disk-cache";

TEST(ApplicationObject, AppendsEachOfTheFourSwitchesOnlyWhenAbsent) {
  // One starting command line and what must be added to it. The names in appended have to stand in
  // the order in which the application looks for them, because they are compared as a sequence.
  struct Case {
    const char* what;
    std::string process_type;
    std::vector<std::string> before;
    std::vector<std::string> appended;
  };
  const std::vector<Case> cases = {
      {"an empty browser command line", "", {}, {kGpu, kCompositing, kBeginFrame, kShaderCache}},
      {"disable-gpu kept once", "", {kGpu}, {kCompositing, kBeginFrame, kShaderCache}},
      {"all four: unchanged", "", {kShaderCache, kBeginFrame, kCompositing, kGpu}, {}},
      {"other switches are not looked at", "", {"single-process", "disable-gpu-vsync"},
       {kGpu, kCompositing, kBeginFrame, kShaderCache}},
      {"a renderer's command line too", "renderer", {kBeginFrame}, {kGpu, kCompositing, kShaderCache}},
      {"any process type", "gpu-process", {}, {kGpu, kCompositing, kBeginFrame, kShaderCache}},
  };
  // One application object serves all the cases, so a result remembered from one command line
  // would show as a wrong call in the next.
  CefRefPtr<myCefApp> app(new myCefApp());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CefRefPtr<RecordingCommandLine> line(new RecordingCommandLine(c.before));
    app->OnBeforeCommandLineProcessing(CefString(c.process_type), line.get());
    std::vector<std::string> expected_calls;
    // Rebuilds the exact log: a lookup for each switch, followed at once by its append when it was
    // absent. With disable-gpu present it starts "has disable-gpu", "has disable-gpu-compositing",
    // "append disable-gpu-compositing".
    for (const char* sw : {kGpu, kCompositing, kBeginFrame, kShaderCache}) {
      expected_calls.push_back(std::string("has ") + sw);
      bool appended = false;
      for (const auto& a : c.appended) appended = appended || a == sw;
      if (appended) expected_calls.push_back(std::string("append ") + sw);
    }
    EXPECT_EQ(line->calls, expected_calls);
    // New switches go behind the existing ones, and those keep their order. This also catches a
    // removal or a reordering, which the call log alone would not describe.
    std::vector<std::string> after = c.before;
    after.insert(after.end(), c.appended.begin(), c.appended.end());
    EXPECT_EQ(line->switches(), after);
  }
}

TEST(ApplicationObject, CountsFromZeroAndHandsOutOneHandler) {
  myCefApp* raw = new myCefApp();
  // A new object has a count of zero, not one. The first CefRefPtr brings it to one, so a raw
  // pointer that is never wrapped is never released.
  EXPECT_FALSE(raw->HasOneRef());
  CefRefPtr<CefApp> app(raw);
  EXPECT_TRUE(app->HasOneRef());
  CefRefPtr<CefBrowserProcessHandler> first = app->GetBrowserProcessHandler();
  CefRefPtr<CefBrowserProcessHandler> second = app->GetBrowserProcessHandler();
  ASSERT_TRUE(first);
  EXPECT_EQ(first.get(), second.get());
  EXPECT_FALSE(first->HasOneRef()) << "the application object and the two callers hold it";
  second = nullptr;
  EXPECT_EQ(app->GetRenderProcessHandler(), nullptr);
  EXPECT_EQ(app->GetResourceBundleHandler(), nullptr);

  // Raises the count to two by hand, so that the matching Release can be seen to return false and
  // leave the CefRefPtr as the one holder.
  app->AddRef();
  EXPECT_FALSE(app->Release()) << "not the last reference";
  EXPECT_TRUE(app->HasOneRef());
  // The handler outlives the application object while a reference to it remains.
  app = nullptr;
  EXPECT_TRUE(first->HasOneRef());
  // The downcast is unchecked and relies on the application object handing out a
  // myCefBrowserProcessHandler. The window handle is copied now because the pump can't be asked
  // once the handler is gone.
  HWND window = static_cast<myCefBrowserProcessHandler*>(first.get())->GetPump()->GetWindow();
  EXPECT_TRUE(IsWindow(window));
  first = nullptr;  // the last release deletes the handler, and with it the pump and its window
  EXPECT_FALSE(IsWindow(window));
}

TEST(BrowserProcessHandler, PassesEveryWorkRequestUnchangedToThePump) {
  CefRefPtr<myCefBrowserProcessHandler> handler(new myCefBrowserProcessHandler());
  HWND window = handler->GetPump()->GetWindow();
  ASSERT_NE(window, nullptr);
  MSG msg;
  // Empties the window's queue first, so that the messages read below are just those posted by the
  // requests.
  while (PeekMessageW(&msg, window, 0, 0, PM_REMOVE)) {
  }
  // The values cover zero, a negative number and one wider than 32 bits. The last would lose its
  // upper part, and -1 its sign, if the delay passed through a narrower or unsigned type on its
  // way to lParam.
  const int64 delays[] = {0, -1, 25, 0x7FFFFFFF, 0x7FFFFFFFFFFFLL};
  for (int64 d : delays) handler->OnScheduleMessagePumpWork(d);
  // Posted messages come out in the order they went in, so the second loop can match each one to
  // its delay by position.
  for (int64 d : delays) {
    ASSERT_TRUE(PeekMessageW(&msg, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, 0x401u);
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_EQ(static_cast<int64>(msg.lParam), d);
  }
  EXPECT_FALSE(handler->GetPump()->IsWorkTimerPending()) << "a request only posts";
}

}  // namespace
