#include "tests/navigation/recording_listener.h"

#include <sstream>

namespace nav_test {

namespace {

ListenerCall CallOf(const char* name) {
  ListenerCall c;
  c.name = name;
  return c;
}

DWORD sMainThread = GetCurrentThreadId();  // the thread that runs static initialisers: main

std::mutex sLaunchLock;
std::vector<std::string>* sLaunched = nullptr;

std::string ThreadName() { return GetCurrentThreadId() == sMainThread ? "UI" : "other"; }

}  // namespace

std::string ListenerCall::Text() const {
  std::ostringstream out;
  out << name;
  if (!url.empty()) out << " " << url;
  if (name == "OnProgressChanged") out << " " << progress;
  if (name == "OnLoadFailed") out << " \"" << text << "\" " << code;
  return out.str();
}

RecordingListener::RecordingListener() = default;
RecordingListener::~RecordingListener() = default;

void RecordingListener::Record(ListenerCall call) {
  CheckAlive("RecordingListener");
  call.thread = ThreadName();
  call.threadId = GetCurrentThreadId();
  const std::string name = call.name;
  {
    std::lock_guard<std::mutex> hold(fLock);
    fCalls.push_back(std::move(call));
  }
  if (name != "OnBeforeFileURLLoad" && onCall) onCall(name);
  CheckAlive("RecordingListener");
}

void RecordingListener::OnBeforeFileURLLoad(zorv::VURL& url, bool& changed) {
  ListenerCall c;
  c.name = "OnBeforeFileURLLoad";
  c.url = Text(url);
  c.code = changed ? 1 : 0;
  Record(c);
  if (onFileURL) onFileURL(url, changed);
  CheckAlive("RecordingListener");
}

void RecordingListener::OnLoadStarted() { Record(CallOf("OnLoadStarted")); }
void RecordingListener::OnLoadFinished() { Record(CallOf("OnLoadFinished")); }

void RecordingListener::OnProgressChanged(double progress) {
  ListenerCall c;
  c.name = "OnProgressChanged";
  c.progress = progress;
  Record(c);
}

void RecordingListener::OnLoadFailed(const zorv::VURL* url, const zorv::VString* text, int code) {
  ListenerCall c;
  c.name = "OnLoadFailed";
  c.url = url != nullptr ? Text(*url) : "<null>";
  c.text = text != nullptr ? Utf8(*text) : "<null>";
  c.code = code;
  Record(c);
}

void RecordingListener::OnURLBlocked(const zorv::VURL& url) {
  ListenerCall c;
  c.name = "OnURLBlocked";
  c.url = Text(url);
  Record(c);
}

void RecordingListener::OnExternalURL(const zorv::VURL& url) {
  ListenerCall c;
  c.name = "OnExternalURL";
  c.url = Text(url);
  Record(c);
}

void RecordingListener::OnNewWindowRequested(const zorv::VURL& target) {
  ListenerCall c;
  c.name = "OnNewWindowRequested";
  c.url = Text(target);
  Record(c);
}

void RecordingListener::OnFocusRequested() { Record(CallOf("OnFocusRequested")); }

bool RecordingListener::IsJSBridgeEnabled() {
  CheckAlive("RecordingListener");
  if (recordBridge) Record(CallOf("IsJSBridgeEnabled"));
  return true;
}

void RecordingListener::OnJSBridgeQuery(const zorv::VJSONValue&, IWebViewJSBridgeCallback*) {
  CheckAlive("RecordingListener");
  if (recordBridge) Record(CallOf("OnJSBridgeQuery"));
}

std::vector<ListenerCall> RecordingListener::Calls() const {
  std::lock_guard<std::mutex> hold(fLock);
  return fCalls;
}

std::vector<ListenerCall> RecordingListener::Named(const std::string& name) const {
  std::vector<ListenerCall> out;
  for (const ListenerCall& c : Calls())
    if (c.name == name) out.push_back(c);
  return out;
}

std::vector<std::string> RecordingListener::Sequence(const std::string& thread) const {
  std::vector<std::string> out;
  for (const ListenerCall& c : Calls())
    if (c.thread == thread) out.push_back(c.Text());
  return out;
}

size_t RecordingListener::Count(const std::string& name) const { return Named(name).size(); }

void RecordingListener::Clear() {
  std::lock_guard<std::mutex> hold(fLock);
  fCalls.clear();
}

LaunchRecorder::LaunchRecorder() {
  std::lock_guard<std::mutex> hold(sLaunchLock);
  sLaunched = new std::vector<std::string>();
  fPrevious = SetSystemBrowserLauncher(&LaunchRecorder::Record);
}

LaunchRecorder::~LaunchRecorder() {
  SetSystemBrowserLauncher(fPrevious);
  std::lock_guard<std::mutex> hold(sLaunchLock);
  delete sLaunched;
  sLaunched = nullptr;
}

void LaunchRecorder::Record(const wchar_t* url) {
  std::lock_guard<std::mutex> hold(sLaunchLock);
  if (sLaunched != nullptr) sLaunched->push_back(Utf8(zorv::VString(url)));
}

std::vector<std::string> LaunchRecorder::Launched() const {
  std::lock_guard<std::mutex> hold(sLaunchLock);
  return sLaunched != nullptr ? *sLaunched : std::vector<std::string>();
}

void LaunchRecorder::Clear() {
  std::lock_guard<std::mutex> hold(sLaunchLock);
  if (sLaunched != nullptr) sLaunched->clear();
}

DWORD MainThread() { return sMainThread; }

std::string Utf8(const zorv::VString& text) {
  std::string out;
  char buffer[512];
  const zorv::VSize needed = text.ToUTF8(buffer, sizeof(buffer));
  if (needed < sizeof(buffer)) return std::string(buffer, needed);
  out.resize(needed + 1);
  text.ToUTF8(&out[0], out.size());
  out.resize(needed);
  return out;
}

zorv::VURL URL(const std::string& text) { return zorv::VURL(zorv::VString(text.c_str()), true); }

std::string Text(const zorv::VURL& url) { return Utf8(url.GetAbsoluteURL()); }

FilterSet Filters(std::initializer_list<std::pair<const char*, bool>> entries) {
  FilterSet s;
  for (const auto& e : entries) {
    s.patterns.push_back(zorv::VString(e.first));
    s.flags.push_back(e.second);
  }
  return s;
}

}  // namespace nav_test
