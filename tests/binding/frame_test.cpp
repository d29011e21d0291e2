// Frames and string visitors across the C interface, against the peer's frames
// (peer_frame.cpp): loads and scripts with non-ASCII text, the source through our visitor, a
// frame of ours called from C, and missing members.
#include <cstddef>

#include "binding/browser.h"
#include "binding/frame.h"
#include "binding/request.h"
#include "lib_test_support.h"

namespace {

using namespace binding_test;

using FrameTest = LibBound;

CefRefPtr<CefFrame> PeerFrame(int browser_id, size_t size = 0) {
  return cefbind::ToCpp<CefFrame>(PeerFn<PeerNewFrameFn>("peer_new_frame")(browser_id, size));
}

TEST_F(FrameTest, GetSourceAndGetTextReachOurVisitorWithNonAsciiTextAndReleaseIt) {
  CefRefPtr<CefFrame> frame = PeerFrame(20);
  CefRefPtr<RecordingStringVisitor> source(new RecordingStringVisitor()),
      text(new RecordingStringVisitor());
  frame->GetSource(source);
  frame->GetText(text);
  frame->GetSource(nullptr);  // nothing to answer to: not passed on
  EXPECT_EQ(PeerLog(), (std::vector<std::string>{"frame 1 get_source", "frame 1 get_text"}));
  // The peer answers later: until then it holds both visitors.
  EXPECT_FALSE(source->HasOneRef());
  EXPECT_TRUE(source->received.empty());
  const std::wstring page = L"<html>\u00E9\u4E2D\U0001F600 &amp;</html>";
  EXPECT_EQ(PeerFn<PeerRunStringVisitorsFn>("peer_run_string_visitors")(page.c_str()), 2);
  EXPECT_EQ(source->received, std::vector<std::wstring>{page});
  EXPECT_EQ(text->received, std::vector<std::wstring>{page});
  EXPECT_TRUE(source->HasOneRef());
  EXPECT_TRUE(text->HasOneRef());
}

TEST_F(FrameTest, LoadsAndScriptsCarryTheirTextAndTheRequestIsHandedOver) {
  CefRefPtr<CefFrame> frame = PeerFrame(21);
  EXPECT_EQ(frame->GetURL().ToWString(), L"http://frame.test/");
  frame->LoadURL(L"http://neu.test/\u00F6\u4E2D?q=1");
  EXPECT_EQ(frame->GetURL().ToWString(), L"http://neu.test/\u00F6\u4E2D?q=1");
  frame->LoadString(L"<p>\u00DF</p>", "http://string.test/");
  frame->ExecuteJavaScript(L"document.title = '\u20AC';", "http://script.test/a.js", 42);
  frame->Copy();
  frame->Delete();
  frame->Undo();
  CefRefPtr<CefRequest> request = CefRequest::Create();
  ASSERT_TRUE(request);
  request->SetURL(L"http://request.test/\u00E4");
  frame->LoadRequest(request);
  frame->LoadRequest(nullptr);
  EXPECT_EQ(PeerLog(), (std::vector<std::string>{
                           "frame 1 load_url http://neu.test/\u00F6\u4E2D?q=1",
                           "frame 1 load_string <p>\u00DF</p> at http://string.test/",
                           "frame 1 execute_java_script document.title = '\u20AC'; at "
                           "http://script.test/a.js:42",
                           "frame 1 copy", "frame 1 del", "frame 1 undo",
                           "frame 1 load_request url=http://request.test/\u00E4"}));
  // The peer released the request it was given; ours is the only reference left.
  request = nullptr;
  EXPECT_EQ(PeerLibLive("request"), 0);
  EXPECT_EQ(frame->GetName().ToWString(), L"");
  EXPECT_FALSE(frame->GetParent());
  EXPECT_TRUE(frame->IsValid());
  EXPECT_FALSE(frame->IsFocused());
}

TEST_F(FrameTest, OurFrameCalledFromCHandsOutAUserfreeUrlTakesTheLoadAndGivesItsBrowser) {
  CefRefPtr<FakeFrame> frame(new FakeFrame(new FakeBrowser(55), L"http://ours.test/\u00FC"));
  const std::wstring url = L"http://peer.test/\u00E9\u4E2D\U0001F600";
  PeerFn<PeerCallFrameFn>("peer_call_frame")(cefbind::ToC(CefRefPtr<CefFrame>(frame.get())),
                                              url.c_str());
  EXPECT_EQ(PeerLog(), (std::vector<std::string>{
                           "get_url=http://ours.test/\u00FC",
                           "get_identifier=" + N(0x1234567890ll), "get_browser id=55",
                           "get_v8context=null", "after visit_dom: opaque alive=0"}));
  EXPECT_EQ(frame->loaded, std::vector<std::wstring>{url});
  // The URL string was the peer's to free, with its own function.
  EXPECT_EQ(PeerLive("string"), 0);
  EXPECT_TRUE(frame->HasOneRef());
  EXPECT_EQ(cefbind::LiveCppToC(), 0);
}

TEST_F(FrameTest, FrameMembersPastTheSizeGiveEmptyAndNull) {
  CefRefPtr<CefFrame> frame = PeerFrame(22, offsetof(cef_frame_t, get_url));
  EXPECT_EQ(frame->GetIdentifier(), 1);  // before the size
  EXPECT_TRUE(frame->IsMain());
  EXPECT_TRUE(frame->GetURL().empty());
  EXPECT_FALSE(frame->GetBrowser());
  EXPECT_EQ(PeerLive("string"), 0);
}

TEST_F(FrameTest, TheirStringVisitorIsCalledThroughItsStructure) {
  // A visitor of theirs (the simulated engine hands the component's visitors on this way) is
  // wrapped once and unwrapped to its own structure when it goes back.
  CefRefPtr<RecordingStringVisitor> ours(new RecordingStringVisitor());
  cef_string_visitor_t* s = cefbind::ToC(CefRefPtr<CefStringVisitor>(ours.get()));
  CefRefPtr<CefStringVisitor> theirs = cefbind::CefStringVisitorCToCpp::Wrap(s);
  theirs->Visit(L"\u00C4\u00D6\u00DC");
  EXPECT_EQ(cefbind::ToC(theirs), s);  // the same structure, with one more reference
  s->base.release(&s->base);
  theirs = nullptr;
  EXPECT_EQ(ours->received, std::vector<std::wstring>{L"\u00C4\u00D6\u00DC"});
  EXPECT_TRUE(ours->HasOneRef());
}

}  // namespace
