// Peer side of frames: a browser's main frame, the string visitors that get_source and
// get_text keep until the test runs them, and a frame of the other side called from C.
#include <mutex>

#include "capi/request.h"
#include "peer_export.h"
#include "peer_objects.h"

namespace peer {

namespace {

std::mutex gVisitorLock;
std::vector<cef_string_visitor_t*> gVisitors;  // each with the reference it came with

std::string Num(long long v) { return std::to_string(v); }

struct Frame : Record {
  Frame() : Record("frame") {}
  ~Frame() override { browser->Release(); }
  Face<cef_frame_t> face;
  Browser* browser = nullptr;  // one reference
  int64 id = 0;
  std::wstring name;
};
Frame* F(cef_frame_t* s) { return Of<Frame>(s); }

void Keep(cef_string_visitor_t* visitor) {
  std::lock_guard<std::mutex> hold(gVisitorLock);
  gVisitors.push_back(visitor);
}

}  // namespace

cef_frame_t* NewFrame(Browser* browser, int64 id, const std::wstring& name, size_t size) {
  Frame* f = new Frame();
  browser->AddRef();
  f->browser = browser;
  f->id = id;
  f->name = name;
  InitFace(&f->face, f, size);
  cef_frame_t& c = f->face.c;
  c.is_valid = [](cef_frame_t*) CEF_CALLBACK -> int { return 1; };
  c.undo = [](cef_frame_t* s) CEF_CALLBACK { Log("frame " + Num(F(s)->id) + " undo"); };
  c.copy = [](cef_frame_t* s) CEF_CALLBACK { Log("frame " + Num(F(s)->id) + " copy"); };
  c.del = [](cef_frame_t* s) CEF_CALLBACK { Log("frame " + Num(F(s)->id) + " del"); };
  c.get_source = [](cef_frame_t* s, cef_string_visitor_t* v) CEF_CALLBACK {
    Log("frame " + Num(F(s)->id) + " get_source");
    Keep(v);
  };
  c.get_text = [](cef_frame_t* s, cef_string_visitor_t* v) CEF_CALLBACK {
    Log("frame " + Num(F(s)->id) + " get_text");
    Keep(v);
  };
  c.load_request = [](cef_frame_t* s, cef_request_t* r) CEF_CALLBACK {
    Log("frame " + Num(F(s)->id) + " load_request url=" + Utf8(TakeUserFree(r->get_url(r))));
    Drop(r);
  };
  c.load_url = [](cef_frame_t* s, const cef_string_t* url) CEF_CALLBACK {
    Log("frame " + Num(F(s)->id) + " load_url " + Utf8(url));
    F(s)->browser->url = Wide(url);
  };
  c.load_string = [](cef_frame_t* s, const cef_string_t* text, const cef_string_t* url)
                      CEF_CALLBACK {
    Log("frame " + Num(F(s)->id) + " load_string " + Utf8(text) + " at " + Utf8(url));
  };
  c.execute_java_script = [](cef_frame_t* s, const cef_string_t* code, const cef_string_t* url,
                             int line) CEF_CALLBACK {
    Log("frame " + Num(F(s)->id) + " execute_java_script " + Utf8(code) + " at " + Utf8(url) +
        ":" + Num(line));
  };
  c.is_main = [](cef_frame_t* s) CEF_CALLBACK -> int { return F(s)->id == 1; };
  c.is_focused = [](cef_frame_t*) CEF_CALLBACK -> int { return 0; };
  c.get_name = [](cef_frame_t* s) CEF_CALLBACK { return NewUserFree(F(s)->name); };
  c.get_identifier = [](cef_frame_t* s) CEF_CALLBACK -> int64 { return F(s)->id; };
  c.get_parent = [](cef_frame_t*) CEF_CALLBACK -> cef_frame_t* { return nullptr; };
  c.get_url = [](cef_frame_t* s) CEF_CALLBACK { return NewUserFree(F(s)->browser->url); };
  c.get_browser = [](cef_frame_t* s) CEF_CALLBACK { return Give(&F(s)->browser->browser); };
  return &c;
}

}  // namespace peer

using namespace peer;

PEER_EXPORT cef_frame_t* CEF_CALLBACK peer_new_frame(int browser_id, size_t size) {
  Browser* b = new Browser();
  b->id = browser_id;
  b->url = L"http://frame.test/";
  cef_frame_t* f = NewFrame(b, 1, L"", size ? size : sizeof(cef_frame_t));
  b->Release();  // the frame holds it
  return f;
}

PEER_EXPORT void CEF_CALLBACK peer_call_frame(cef_frame_t* frame, const wchar_t* url) {
  Log("get_url=" + Utf8(TakeUserFree(frame->get_url(frame))));
  const std::wstring u(url);
  const cef_string_t view = View(u);
  frame->load_url(frame, &view);
  Log("get_identifier=" + Num(frame->get_identifier(frame)));
  cef_browser_t* browser = frame->get_browser(frame);
  Log("get_browser id=" + Num(browser ? browser->get_identifier(browser) : -1));
  Drop(browser);
  Log(std::string("get_v8context=") + (frame->get_v8context(frame) ? "set" : "null"));
  frame->visit_dom(frame, reinterpret_cast<cef_domvisitor_t*>(NewOpaque()));
  Log("after visit_dom: opaque alive=" + Num(Live("opaque")));
  Drop(frame);
}

PEER_EXPORT int CEF_CALLBACK peer_run_string_visitors(const wchar_t* text) {
  std::vector<cef_string_visitor_t*> visitors;
  {
    std::lock_guard<std::mutex> hold(gVisitorLock);
    visitors.swap(gVisitors);
  }
  const std::wstring t(text);
  const cef_string_t view = View(t);
  for (cef_string_visitor_t* v : visitors) {
    v->visit(v, &view);
    Drop(v);
  }
  return static_cast<int>(visitors.size());
}
