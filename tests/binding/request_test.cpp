// Requests, responses and their callbacks across the C interface, against the peer's
// (peer_request.cpp): CefRequest::Create, URLs with non-ASCII text, headers and the referrer
// through the header map, a response, the callbacks, and a request of ours called from C.
#include "binding/request.h"
#include "binding/strings.h"
#include "lib_test_support.h"

namespace {

using namespace binding_test;

using RequestTest = LibBound;

CefRefPtr<CefRequest> PeerRequest(const wchar_t* url, const wchar_t* referrer, bool read_only) {
  return cefbind::ToCpp<CefRequest>(
      PeerFn<PeerNewRequestFn>("peer_new_request")(url, referrer, read_only ? 1 : 0));
}

TEST_F(RequestTest, ACreatedRequestIsThePeersAndKeepsWhatIsSetOnIt) {
  CefRefPtr<CefRequest> request = CefRequest::Create();
  ASSERT_TRUE(request);
  EXPECT_EQ(PeerLibLive("request"), 1);
  EXPECT_FALSE(request->IsReadOnly());
  EXPECT_EQ(request->GetURL().ToWString(), L"");
  request->SetURL(L"http://\u00FCber.test/\u4E2D?a=\u00E9");
  EXPECT_EQ(request->GetURL().ToWString(), L"http://\u00FCber.test/\u4E2D?a=\u00E9");
  EXPECT_EQ(request->GetMethod().ToWString(), L"GET");
  request->SetMethod("POST");
  EXPECT_EQ(request->GetMethod().ToWString(), L"POST");
  const int flags = (1 << 0) | (1 << 6);  // cef_urlrequest_flags_t bits, as an int
  request->SetFlags(flags);
  EXPECT_EQ(request->GetFlags(), flags);
  EXPECT_EQ(request->GetResourceType(), RT_SUB_RESOURCE);
  EXPECT_EQ(request->GetTransitionType(), TT_LINK);
  EXPECT_EQ(request->GetIdentifier(), 0x100000001ull);  // all 64 bits
  EXPECT_EQ(PeerLive("string"), 0);
  request = nullptr;
  EXPECT_EQ(PeerLibLive("request"), 0);
}

struct HeaderCase {
  const wchar_t* referrer;
  const char* name;
  std::wstring value;
};

TEST_F(RequestTest, HeadersAndTheReferrerAreReadFromTheHeaderMapWithoutRegardToCase) {
  const HeaderCase cases[] = {
      {L"http://ref.test/\u00E4", "Referer", L"http://ref.test/\u00E4"},
      {L"http://ref.test/\u00E4", "REFERER", L"http://ref.test/\u00E4"},
      {L"http://ref.test/", "x-MIXED", L"one"},  // the first of two
      {L"http://ref.test/", "X-Missing", L""},
      {nullptr, "Referer", L""},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    CefRefPtr<CefRequest> request = PeerRequest(L"http://h.test/", c.referrer, false);
    EXPECT_EQ(request->GetHeaderByName(c.name).ToWString(), c.value);
    if (std::string(c.name) == "Referer") {
      EXPECT_EQ(request->GetReferrerURL().ToWString(), c.value);
    }
  }
  EXPECT_EQ(PeerLive("string"), 0);  // every key and value written into our strings was freed
}

TEST_F(RequestTest, AReadOnlyRequestSaysSoAndTheLibraryKeepsItsUrl) {
  CefRefPtr<CefRequest> request = PeerRequest(L"http://fixed.test/", nullptr, true);
  EXPECT_TRUE(request->IsReadOnly());
  request->SetURL("http://other.test/");
  EXPECT_EQ(request->GetURL().ToWString(), L"http://fixed.test/");
}

TEST_F(RequestTest, TheirResponseAnswersAndHasNoErrorMembers) {
  CefRefPtr<CefResponse> response =
      cefbind::ToCpp<CefResponse>(PeerFn<PeerNewResponseFn>("peer_new_response")());
  ASSERT_TRUE(response);
  EXPECT_FALSE(response->IsReadOnly());
  EXPECT_EQ(response->GetStatus(), 404);
  EXPECT_EQ(response->GetStatusText().ToWString(), L"Nicht gefunden \u00C4");
  EXPECT_EQ(response->GetMimeType().ToWString(), L"text/html");
  EXPECT_EQ(response->GetHeader("Content-Type").ToWString(), L"text/html; charset=utf-8");
  response->SetStatus(200);
  response->SetStatusText(L"\u00DCberall OK");
  response->SetMimeType("text/plain");
  EXPECT_EQ(response->GetStatus(), 200);
  EXPECT_EQ(response->GetStatusText().ToWString(), L"\u00DCberall OK");
  EXPECT_EQ(response->GetMimeType().ToWString(), L"text/plain");
  response->SetError(ERR_ABORTED);
  EXPECT_EQ(response->GetError(), ERR_NONE);
}

TEST_F(RequestTest, TheirCallbacksReceiveTheAnswers) {
  CefRefPtr<CefRequestCallback> request_callback = cefbind::ToCpp<CefRequestCallback>(
      PeerFn<PeerNewRequestCallbackFn>("peer_new_request_callback")());
  CefRefPtr<CefAuthCallback> auth_callback =
      cefbind::ToCpp<CefAuthCallback>(PeerFn<PeerNewAuthCallbackFn>("peer_new_auth_callback")());
  request_callback->Continue(true);
  request_callback->Continue(false);
  request_callback->Cancel();
  auth_callback->Continue(L"j\u00FCrgen", L"p\u00E4ss \u4E2D");
  auth_callback->Cancel();
  EXPECT_EQ(PeerLog(), (std::vector<std::string>{
                           "request_callback cont allow=1", "request_callback cont allow=0",
                           "request_callback cancel",
                           "auth_callback cont user=j\u00FCrgen password=p\u00E4ss \u4E2D",
                           "auth_callback cancel"}));
}

TEST_F(RequestTest, OurRequestCalledFromCGivesItsReferrerAsAHeaderAndReleasesThePostData) {
  CefRefPtr<FakeRequest> request(new FakeRequest());
  request->referrer = L"http://from.test/\u00E9";
  PeerFn<PeerCallRequestFn>("peer_call_request")(
      cefbind::ToC(CefRefPtr<CefRequest>(request.get())), L"http://to.test/\u4E2D");
  EXPECT_EQ(PeerLog(), (std::vector<std::string>{
                           "get_url=http://ours.test/", "get_method=GET",
                           "header Referer: http://from.test/\u00E9",
                           "after set_url get_url=http://to.test/\u4E2D", "get_post_data=null",
                           "after set get_method=POST post_data alive=0"}));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SetURL http://to.test/\u4E2D",
                                               "SetURL http://to.test/\u4E2D", "SetMethod POST"}));
  EXPECT_TRUE(request->HasOneRef());
}

TEST_F(RequestTest, OurCallbacksAndResponseAnswerThroughTheirStructures) {
  CefRefPtr<FakeRequestCallback> rc(new FakeRequestCallback());
  CefRefPtr<FakeAuthCallback> ac(new FakeAuthCallback());
  CefRefPtr<FakeResponse> response(new FakeResponse());
  cef_request_callback_t* rs = cefbind::ToC(CefRefPtr<CefRequestCallback>(rc.get()));
  cef_auth_callback_t* as = cefbind::ToC(CefRefPtr<CefAuthCallback>(ac.get()));
  cef_response_t* ps = cefbind::ToC(CefRefPtr<CefResponse>(response.get()));
  rs->cont(rs, 1);
  rs->cancel(rs);
  const std::wstring user = L"\u00E4", password = L"\u4E2D";
  const cef_string_t u = {const_cast<wchar_t*>(user.c_str()), user.size(), nullptr},
                     p = {const_cast<wchar_t*>(password.c_str()), password.size(), nullptr};
  as->cont(as, &u, &p);
  EXPECT_EQ(ps->get_status(ps), 200);
  EXPECT_TRUE(ps->is_read_only(ps));
  EXPECT_EQ(cefbind::TakeUserFree(ps->get_status_text(ps)).ToWString(), L"OK");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Continue 1", "Cancel", "Continue \u00E4 \u4E2D"}));
  rs->base.release(&rs->base);
  as->base.release(&as->base);
  ps->base.release(&ps->base);
}

}  // namespace
