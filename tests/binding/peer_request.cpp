// Peer side of requests: cef_request_create, the string multimaps that carry header maps,
// requests, responses, the request and authentication callbacks, and a request of the other
// side called from C.
#include "capi/request.h"
#include "peer_export.h"
#include "peer_objects.h"

namespace peer {

namespace {

std::string Num(long long v) { return std::to_string(v); }

typedef std::vector<std::pair<std::wstring, std::wstring>> Headers;

struct Request : Record {
  Request() : Record("request") { InitFace(&face, this); }
  Face<cef_request_t> face;
  std::wstring url, method = L"GET", first_party;
  Headers headers;
  int flags = 0;
  bool read_only = false;
};
Request* R(cef_request_t* s) { return Of<Request>(s); }

struct PostData : Record {
  PostData() : Record("post_data") { InitFace(&face, this); }
  Face<cef_post_data_t> face;
};

struct Response : Record {
  Response() : Record("response") { InitFace(&face, this); }
  Face<cef_response_t> face;
  int status = 0;
  std::wstring status_text, mime_type;
  Headers headers;
};
Response* P(cef_response_t* s) { return Of<Response>(s); }

struct RequestCallback : Record {
  RequestCallback() : Record("callback") { InitFace(&face, this); }
  Face<cef_request_callback_t> face;
};
struct AuthCallback : Record {
  AuthCallback() : Record("callback") { InitFace(&face, this); }
  Face<cef_auth_callback_t> face;
};

void CEF_CALLBACK SetUrl(cef_request_t* s, const cef_string_t* url) {
  if (R(s)->read_only) return;
  R(s)->url = Wide(url);
}
void CEF_CALLBACK SetMethod(cef_request_t* s, const cef_string_t* method) {
  if (R(s)->read_only) return;
  R(s)->method = Wide(method);
}

}  // namespace
}  // namespace peer

using namespace peer;

// ---- String multimaps of the peer.

namespace {
// Counted among the peer's live records (kind "multimap"), so that one never freed shows.
struct Multimap : Record {
  Multimap() : Record("multimap") {}
  Headers items;
};
Multimap* Map(cef_string_multimap_t m) { return static_cast<Multimap*>(m); }
}  // namespace

PEER_EXPORT cef_string_multimap_t CEF_CALLBACK cef_string_multimap_alloc() { return new Multimap(); }
PEER_EXPORT int CEF_CALLBACK cef_string_multimap_size(cef_string_multimap_t m) {
  return static_cast<int>(Map(m)->items.size());
}
PEER_EXPORT int CEF_CALLBACK cef_string_multimap_key(cef_string_multimap_t m, int i,
                                                     cef_string_t* key) {
  if (i < 0 || i >= static_cast<int>(Map(m)->items.size())) return 0;
  const std::wstring& k = Map(m)->items[i].first;
  return cef_string_utf16_set(k.data(), k.size(), key, 1);
}
PEER_EXPORT int CEF_CALLBACK cef_string_multimap_value(cef_string_multimap_t m, int i,
                                                       cef_string_t* value) {
  if (i < 0 || i >= static_cast<int>(Map(m)->items.size())) return 0;
  const std::wstring& v = Map(m)->items[i].second;
  return cef_string_utf16_set(v.data(), v.size(), value, 1);
}
PEER_EXPORT int CEF_CALLBACK cef_string_multimap_append(cef_string_multimap_t m,
                                                        const cef_string_t* key,
                                                        const cef_string_t* value) {
  Map(m)->items.emplace_back(Wide(key), Wide(value));
  return 1;
}
PEER_EXPORT void CEF_CALLBACK cef_string_multimap_free(cef_string_multimap_t m) { delete Map(m); }

// ---- Requests.

namespace {

Request* NewRequest() {
  Request* r = new Request();
  cef_request_t& c = r->face.c;
  c.is_read_only = [](cef_request_t* s) CEF_CALLBACK -> int { return R(s)->read_only; };
  c.get_url = [](cef_request_t* s) CEF_CALLBACK { return NewUserFree(R(s)->url); };
  c.set_url = &SetUrl;
  c.get_method = [](cef_request_t* s) CEF_CALLBACK { return NewUserFree(R(s)->method); };
  c.set_method = &SetMethod;
  c.get_post_data = [](cef_request_t*) CEF_CALLBACK -> cef_post_data_t* { return nullptr; };
  c.set_post_data = [](cef_request_t*, cef_post_data_t* d) CEF_CALLBACK { Drop(d); };
  c.get_header_map = [](cef_request_t* s, cef_string_multimap_t map) CEF_CALLBACK {
    for (const auto& h : R(s)->headers) {
      const cef_string_t k = View(h.first), v = View(h.second);
      cef_string_multimap_append(map, &k, &v);
    }
  };
  c.set_header_map = [](cef_request_t* s, cef_string_multimap_t map) CEF_CALLBACK {
    R(s)->headers = Map(map)->items;
  };
  c.get_flags = [](cef_request_t* s) CEF_CALLBACK -> int { return R(s)->flags; };
  c.set_flags = [](cef_request_t* s, int flags) CEF_CALLBACK { R(s)->flags = flags; };
  c.get_first_party_for_cookies = [](cef_request_t* s) CEF_CALLBACK {
    return NewUserFree(R(s)->first_party);
  };
  c.get_resource_type = [](cef_request_t*) CEF_CALLBACK { return RT_SUB_RESOURCE; };
  c.get_transition_type = [](cef_request_t*) CEF_CALLBACK { return TT_LINK; };
  c.get_identifier = [](cef_request_t*) CEF_CALLBACK -> uint64 { return 0x100000001ull; };
  return r;
}

}  // namespace

PEER_EXPORT cef_request_t* CEF_CALLBACK cef_request_create() { return &NewRequest()->face.c; }

PEER_EXPORT cef_request_t* CEF_CALLBACK peer_new_request(const wchar_t* url,
                                                         const wchar_t* referrer,
                                                         int read_only) {
  Request* r = NewRequest();
  r->url = url;
  if (referrer != nullptr) r->headers.emplace_back(L"Referer", referrer);
  r->headers.emplace_back(L"X-Mixed", L"one");
  r->headers.emplace_back(L"x-mixed", L"two");
  r->read_only = read_only != 0;
  return &r->face.c;
}

PEER_EXPORT cef_response_t* CEF_CALLBACK peer_new_response() {
  Response* r = new Response();
  r->status = 404;
  r->status_text = L"Nicht gefunden \u00C4";
  r->mime_type = L"text/html";
  r->headers.emplace_back(L"Content-Type", L"text/html; charset=utf-8");
  cef_response_t& c = r->face.c;
  c.is_read_only = [](cef_response_t*) CEF_CALLBACK -> int { return 0; };
  c.get_status = [](cef_response_t* s) CEF_CALLBACK -> int { return P(s)->status; };
  c.set_status = [](cef_response_t* s, int v) CEF_CALLBACK { P(s)->status = v; };
  c.get_status_text = [](cef_response_t* s) CEF_CALLBACK { return NewUserFree(P(s)->status_text); };
  c.set_status_text = [](cef_response_t* s, const cef_string_t* v) CEF_CALLBACK {
    P(s)->status_text = Wide(v);
  };
  c.get_mime_type = [](cef_response_t* s) CEF_CALLBACK { return NewUserFree(P(s)->mime_type); };
  c.set_mime_type = [](cef_response_t* s, const cef_string_t* v) CEF_CALLBACK {
    P(s)->mime_type = Wide(v);
  };
  c.get_header = [](cef_response_t* s, const cef_string_t* name) CEF_CALLBACK {
    for (const auto& h : P(s)->headers) {
      if (h.first == Wide(name)) return NewUserFree(h.second);
    }
    return NewUserFree(L"");
  };
  return &c;
}

PEER_EXPORT cef_request_callback_t* CEF_CALLBACK peer_new_request_callback() {
  RequestCallback* r = new RequestCallback();
  r->face.c.cont = [](cef_request_callback_t*, int allow) CEF_CALLBACK {
    Log("request_callback cont allow=" + Num(allow));
  };
  r->face.c.cancel = [](cef_request_callback_t*) CEF_CALLBACK { Log("request_callback cancel"); };
  return &r->face.c;
}

PEER_EXPORT cef_auth_callback_t* CEF_CALLBACK peer_new_auth_callback() {
  AuthCallback* r = new AuthCallback();
  r->face.c.cont = [](cef_auth_callback_t*, const cef_string_t* user, const cef_string_t* pass)
                       CEF_CALLBACK {
    Log("auth_callback cont user=" + Utf8(user) + " password=" + Utf8(pass));
  };
  r->face.c.cancel = [](cef_auth_callback_t*) CEF_CALLBACK { Log("auth_callback cancel"); };
  return &r->face.c;
}

PEER_EXPORT void CEF_CALLBACK peer_call_request(cef_request_t* request, const wchar_t* url) {
  Log("get_url=" + Utf8(TakeUserFree(request->get_url(request))));
  Log("get_method=" + Utf8(TakeUserFree(request->get_method(request))));
  cef_string_multimap_t map = cef_string_multimap_alloc();
  request->get_header_map(request, map);
  for (const auto& h : Map(map)->items) Log("header " + Utf8(h.first) + ": " + Utf8(h.second));
  request->set_header_map(request, map);
  const std::wstring u(url);
  const cef_string_t uv = View(u);
  request->set_url(request, &uv);
  Log("after set_url get_url=" + Utf8(TakeUserFree(request->get_url(request))));
  const std::wstring m(L"POST");
  const cef_string_t mv = View(m);
  request->set(request, &uv, &mv, &(new PostData())->face.c, map);
  request->set_post_data(request, &(new PostData())->face.c);
  Log(std::string("get_post_data=") + (request->get_post_data(request) ? "set" : "null"));
  Log("after set get_method=" + Utf8(TakeUserFree(request->get_method(request))) +
      " post_data alive=" + Num(Live("post_data")));
  cef_string_multimap_free(map);
  Drop(request);
}
