// Navigation in CEF's order, resource loads on the IO thread, popups, downloads, drags and
// context menus.
#include <algorithm>

#include "browser.h"

namespace sim {

namespace {

// A missing frame becomes JSON null, so records and journal entries still carry their "frame" key.
json FrameJson(CefRefPtr<FrameImpl> f) {
  if (!f) return nullptr;
  return json{{"id", f->id()}, {"main", f->IsMain()}};
}

// The length test comes first because the loop indexes s by the length of the prefix.
bool StartsWithNoCase(const std::wstring& s, const wchar_t* prefix) {
  size_t n = wcslen(prefix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (towlower(s[i]) != towlower(prefix[i])) return false;
  return true;
}

// Goes by the suffix of the URL alone, lower-cased and with query and fragment cut off:
// "img/Logo.PNG?v=2" is compared as "img/logo.png" and gives RT_IMAGE. A URL with no listed suffix
// is RT_SUB_RESOURCE.
cef_resource_type_t TypeOfResource(const std::wstring& url) {
  std::wstring l = url;
  for (auto& c : l) c = static_cast<wchar_t>(towlower(c));
  size_t q = l.find_first_of(L"?#");
  if (q != std::wstring::npos) l = l.substr(0, q);
  auto ends = [&](const wchar_t* e) {
    size_t n = wcslen(e);
    // The size test must stay in front: for a URL shorter than the suffix, l.size() - n would wrap
    // around to a huge offset and compare would throw.
    return l.size() >= n && l.compare(l.size() - n, n, e) == 0;
  };
  if (ends(L".png") || ends(L".jpg") || ends(L".jpeg") || ends(L".gif") || ends(L".ico") || ends(L".svg"))
    return RT_IMAGE;
  if (ends(L".css")) return RT_STYLESHEET;
  if (ends(L".js")) return RT_SCRIPT;
  return RT_SUB_RESOURCE;
}

// Applies a "fail the next load" order of the given stage to a page; true when it applied.
bool TakeFailNextLoad(const char* stage, Page* page) {
  Engine& e = E();
  std::lock_guard<std::recursive_mutex> l(e.mu);
  // An order for another stage is left in place, so it waits for the call that asks for its own
  // stage.
  if (!e.fail_next_load.is_object() || e.fail_next_load.value("stage", "") != stage) return false;
  const int code = e.fail_next_load.value("code", -2);
  const std::string text = e.fail_next_load.value("text", "");
  // With a null page the order is still used up; only its values are dropped.
  if (page) {
    // For the "status" stage the code is the HTTP status of a page that still loads. For the other
    // stages it becomes the load error, and an empty text is replaced by the name of the code.
    if (std::string(stage) == "status") {
      page->status = code;
      page->status_text = W(text);
    } else {
      page->error = code;
      page->error_text = text.empty() ? ErrorName(code) : text;
    }
  }
  // Cleared under the same lock that read it, so one order fails one load even when UI and IO ask
  // at the same time.
  e.fail_next_load = nullptr;
  return true;
}

// Writes the embedder's answer to OnBeforeDownload into the browser's download record. It keeps
// the browser's id and the index of the entry, not a reference, so an embedder that holds on to
// the callback does not keep the browser alive.
class BeforeDownloadCallbackImpl : public CefBeforeDownloadCallback {
 public:
  BeforeDownloadCallbackImpl(int browser_id, size_t index) : browser_id_(browser_id), index_(index) {}
  ~BeforeDownloadCallbackImpl() override {
    // Letting go of the callback without Continue counts as cancelling. That is seen when the last
    // reference goes, so a callback the embedder keeps leaves the download undecided until then.
    if (!continued_) Update([](json& d) { d["cancelled"] = true; });
  }
  void Continue(const CefString& download_path, bool show_dialog) override {
    Journal("call", "CefBeforeDownloadCallback::Continue", browser_id_,
            {{"download_path", U8(download_path)}, {"show_dialog", show_dialog}});
    // Atomic because the embedder may call Continue on one thread and drop the last reference on
    // another.
    continued_ = true;
    const std::string path = U8(download_path);
    const std::string thread = ThreadName();
    Update([&](json& d) {
      // Appended, not overwritten: a second Continue shows up as a second entry.
      d["continues"].push_back({{"path", path}, {"showDialog", show_dialog}, {"thread", thread}});
    });
  }

 private:
  // Runs f on the download entry with the engine lock held. When the browser can no longer be
  // found, or the index lies past the end of its list, nothing is written.
  template <class F>
  void Update(F f) {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    auto it = E().browsers.find(browser_id_);
    if (it == E().browsers.end()) return;
    json& list = it->second->rec_["downloads"];
    if (index_ < list.size()) f(list[index_]);
  }
  int browser_id_;
  size_t index_;
  std::atomic<bool> continued_{false};
  SIM_REFCOUNTING(BeforeDownloadCallbackImpl, "CefBeforeDownloadCallback");
};

// The three answers are journalled and change nothing else; the download record stays as it was.
class DownloadItemCallbackImpl : public CefDownloadItemCallback {
 public:
  explicit DownloadItemCallbackImpl(int browser_id) : browser_id_(browser_id) {}
  void Cancel() override { Journal("call", "CefDownloadItemCallback::Cancel", browser_id_, json::object()); }
  void Pause() override { Journal("call", "CefDownloadItemCallback::Pause", browser_id_, json::object()); }
  void Resume() override { Journal("call", "CefDownloadItemCallback::Resume", browser_id_, json::object()); }

 private:
  int browser_id_;
  SIM_REFCOUNTING(DownloadItemCallbackImpl, "CefDownloadItemCallback");
};

// Continue does not run the chosen command, it only journals it. The simulated user's choice comes
// in through ChooseMenu instead.
class RunContextMenuCallbackImpl : public CefRunContextMenuCallback {
 public:
  explicit RunContextMenuCallbackImpl(int browser_id) : browser_id_(browser_id) {}
  void Continue(int command_id, EventFlags flags) override {
    Journal("call", "CefRunContextMenuCallback::Continue", browser_id_, {{"command_id", command_id}, {"flags", flags}});
  }
  void Cancel() override { Journal("call", "CefRunContextMenuCallback::Cancel", browser_id_, json::object()); }

 private:
  int browser_id_;
  SIM_REFCOUNTING(RunContextMenuCallbackImpl, "CefRunContextMenuCallback");
};

// Holds the client for the length of one dispatch and asks it for a handler at each call. A null
// client gives null handlers, so callers need to test only the handler.
struct Handlers {
  CefRefPtr<CefClient> client;
  CefRefPtr<CefRequestHandler> request() { return client ? client->GetRequestHandler() : nullptr; }
  CefRefPtr<CefLoadHandler> load() { return client ? client->GetLoadHandler() : nullptr; }
  CefRefPtr<CefDisplayHandler> display() { return client ? client->GetDisplayHandler() : nullptr; }
  CefRefPtr<CefLifeSpanHandler> life() { return client ? client->GetLifeSpanHandler() : nullptr; }
};

}  // namespace

// ---- callbacks used by the navigation steps ----
namespace {
// Returns true when the embedder refuses the navigation; with no request handler it is allowed. A
// null frame is treated as a sub-frame when the resource type is chosen.
bool BeforeBrowse(BrowserImpl* b, CefRefPtr<FrameImpl> frame, const std::wstring& url, bool is_redirect, int transition) {
  Handlers hs{b->ClientForDispatch()};
  CefRefPtr<CefRequestHandler> h = hs.request();
  if (!h) return false;
  CefRefPtr<RequestImpl> req =
      new RequestImpl(url, frame && frame->IsMain() ? RT_MAIN_FRAME : RT_SUB_FRAME,
                      static_cast<cef_transition_type_t>(transition), true);
  return Callback("OnBeforeBrowse", b->id(), {{"frame", FrameJson(frame)}, {"url", U8(url)}, {"is_redirect", is_redirect}},
                  [&] { return h->OnBeforeBrowse(b, frame.get(), req.get(), is_redirect); });
}

// The record is written before the handler is looked up, so an error is recorded even when the
// client has no load handler. The lock is released first: embedder code must not run inside it.
void LoadError(BrowserImpl* b, CefRefPtr<FrameImpl> frame, int code, const std::string& text, const std::wstring& url) {
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    b->rec_["loads"].push_back({{"event", "error"}, {"frame", FrameJson(frame)}, {"code", code}, {"url", U8(url)}});
  }
  Handlers hs{b->ClientForDispatch()};
  CefRefPtr<CefLoadHandler> h = hs.load();
  if (!h) return;
  Callback("OnLoadError", b->id(),
           {{"frame", FrameJson(frame)}, {"errorCode", code}, {"errorText", text}, {"failedUrl", U8(url)}},
           [&] { h->OnLoadError(b, frame.get(), static_cast<cef_errorcode_t>(code), text, url); });
}

void LoadingStateChange(BrowserImpl* b, bool loading) {
  // Read once, so that the journal and the handler are given the same two values.
  bool back = b->CanGoBack(), fwd = b->CanGoForward();
  Handlers hs{b->ClientForDispatch()};
  CefRefPtr<CefLoadHandler> h = hs.load();
  if (!h) return;
  Callback("OnLoadingStateChange", b->id(), {{"isLoading", loading}, {"canGoBack", back}, {"canGoForward", fwd}},
           [&] { h->OnLoadingStateChange(b, loading, back, fwd); });
}

// loading_ goes false before the handler runs, so an AbortLoad from then on finds nothing to
// abort. nav_serial_ stays as it is: valid() checks bound to this load still hold afterwards.
void EndLoading(BrowserImpl* b) {
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    b->loading_ = false;
    b->pending_url_.clear();
  }
  LoadingStateChange(b, false);
}

// The outcome of one document request. Consumers test canceled first, then page.error; page means
// something only when canceled is false. url is the address reached after redirects, or the
// refused one when blocked is set.
struct FetchResult {
  bool canceled = false;
  bool blocked = false;  // refused by OnBeforeBrowse (ERR_ABORTED with an empty text)
  std::wstring url;
  Page page;
};

// The text of OnLoadError for a cancelled navigation: none when OnBeforeBrowse refused it, as
// this build reports it.
std::string AbortText(const FetchResult& r) { return r.blocked ? std::string() : std::string("net::ERR_ABORTED"); }

// The request of a document (main or sub frame) on the IO thread; `done` runs on the UI thread.
void FetchDocument(CefRefPtr<BrowserImpl> b, CefRefPtr<FrameImpl> frame, std::wstring url, int transition,
                   std::function<bool()> valid, std::function<void(FetchResult)> done, int redirects) {
  // The navigation may have been replaced while this task waited. done is then never called:
  // whoever advanced the serial has already reported the end of the old load.
  if (!valid()) return;
  Handlers hs{b->ClientForDispatch()};
  CefRefPtr<CefRequestHandler> h = hs.request();
  const cef_resource_type_t type = frame->IsMain() ? RT_MAIN_FRAME : RT_SUB_FRAME;
  CefRefPtr<RequestImpl> req = new RequestImpl(url, type, static_cast<cef_transition_type_t>(transition), false);
  // The rest of the request once OnBeforeResourceLoad has been answered, run directly for an
  // immediate answer or posted to IO by the callback. It captures by value, so the browser, frame
  // and request stay alive while the embedder takes its time.
  auto go_on = [b, frame, url, transition, valid, done, redirects, req, h](bool allow) {
    // The handler may have changed the URL of the request; comparing loaded with url below is how
    // that is noticed. From here on the request is read-only.
    const std::wstring loaded = req->Url();
    req->SetReadOnly(true);
    {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      b->rec_["requests"].push_back({{"requested", U8(url)}, {"loaded", U8(loaded)}, {"frame", FrameJson(frame)},
                                     {"type", static_cast<int>(req->GetResourceType())}, {"canceled", !allow},
                                     {"thread", ThreadName()}});
    }
    if (!allow) {
      FetchResult r;
      r.canceled = true;
      r.url = loaded;
      // Posted because done belongs to the UI thread. blocked stays false, so the error text will
      // be net::ERR_ABORTED, unlike a refusal by OnBeforeBrowse.
      PostUI([done, r] { done(r); });
      return;
    }
    // Looked up by the changed URL: outside redirect mode the new address is loaded in place of
    // the old one, with no redirect callbacks.
    Page page = LookupPage(loaded);
    bool redirect_mode;
    {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      redirect_mode = E().set_url_redirects;
    }
    bool internal = false;
    if (redirect_mode && loaded != url) {
      // SetURL as this build treats it: an internal redirect to the new URL.
      page = Page();
      // The blank page carries nothing but the redirect. Delay, error and content of the target
      // come into play when FetchDocument runs again for it, and a pending failure order is
      // likewise left for that run.
      page.redirect = loaded;
      internal = true;
    } else {
      // The second call is made only when the first did not apply, so one response takes at most
      // one order.
      TakeFailNextLoad("response", &page) || TakeFailNextLoad("status", &page);
    }
    // Runs on IO, at once or after the page's delay. The delay is long enough for another
    // navigation to begin, hence the fresh valid() check at its start.
    auto respond = [b, frame, url, transition, valid, done, redirects, req, h, loaded, internal](Page page) {
      if (!valid()) return;
      // redirects starts at 0 and grows by one per hop, so ten redirects are followed (counts 0 to
      // 9). A response that arrives with the count at 10 is handled as an ordinary one even if it
      // names another target.
      if (!page.redirect.empty() && redirects < 10) {
        // The request redirected from: for an internal redirect the one that was asked for.
        const std::wstring from = internal ? url : loaded;
        // After an internal redirect req already holds the new URL, so the handler is shown a
        // fresh request with the URL first asked for. A server redirect shows req itself.
        CefRefPtr<RequestImpl> redirected =
            internal ? CefRefPtr<RequestImpl>(new RequestImpl(url, req->GetResourceType(), req->GetTransitionType(), true))
                     : req;
        CefRefPtr<ResponseImpl> resp = new ResponseImpl(0, 302, L"Found", page.mime);
        CefString new_url(page.redirect);
        if (h)
          Callback("OnResourceRedirect", b->id(),
                   {{"frame", FrameJson(frame)}, {"url", U8(from)}, {"new_url", U8(page.redirect)}, {"internal", internal}},
                   [&] { h->OnResourceRedirect(b.get(), frame.get(), redirected.get(), resp.get(), new_url); });
        // Read back after the callback because OnResourceRedirect receives new_url by reference
        // and may change it; the changed address is the one fetched.
        std::wstring target = new_url.ToWString();
        // After an internal redirect OnBeforeBrowse sees the old URL, after a server redirect the
        // new one.
        const std::wstring browse = internal ? from : target;
        // OnBeforeBrowse belongs to the UI thread, so each redirect goes from IO to UI and back to
        // IO. The navigation can be replaced at either hop, so both ends check valid().
        PostUI([b, frame, target, browse, transition, valid, done, redirects] {
          if (!valid()) return;
          if (BeforeBrowse(b.get(), frame, browse, true, transition | TT_SERVER_REDIRECT_FLAG)) {
            FetchResult r;
            r.canceled = true;
            r.blocked = true;
            r.url = browse;
            // Called directly, without a post: this is already the UI thread.
            done(r);
            return;
          }
          PostIO([b, frame, target, transition, valid, done, redirects] {
            // The target goes through the whole request again, including OnBeforeResourceLoad. The
            // redirect flag is or-ed in, so adding it once more on a later hop changes nothing.
            FetchDocument(b, frame, target, transition | TT_SERVER_REDIRECT_FLAG, valid, done, redirects + 1);
          });
        });
        return;
      }
      // A page with an error also passes through OnResourceResponse; the error is acted on only
      // when done receives the page.
      CefRefPtr<ResponseImpl> resp = new ResponseImpl(page.error, page.status, page.status_text, page.mime);
      if (h) {
        Callback("OnResourceResponse", b->id(),
                 {{"frame", FrameJson(frame)}, {"url", U8(loaded)}, {"status", page.status},
                  {"statusText", U8(page.status_text)}, {"mime", U8(page.mime)}},
                 [&] { return h->OnResourceResponse(b.get(), frame.get(), req.get(), resp.get()); });
      }
      FetchResult r;
      r.url = loaded;
      r.page = page;
      PostUI([done, r] { done(r); });
    };
    if (page.delay_ms > 0)
      PostIO([respond, page] { respond(page); }, page.delay_ms);  // the server answers late
    else
      respond(page);
  };
  cef_return_value_t rv = RV_CONTINUE;
  if (h) {
    // The embedder may answer from a thread of its own, so the answer is posted back to IO, where
    // go_on expects to run.
    CefRefPtr<RequestCallbackImpl> cb = new RequestCallbackImpl([go_on](bool allow) {
      PostIO([go_on, allow] { go_on(allow); });
    });
    rv = Callback("OnBeforeResourceLoad", b->id(), {{"frame", FrameJson(frame)}, {"url", U8(url)}},
                  [&] { return h->OnBeforeResourceLoad(b.get(), frame.get(), req.get(), cb.get()); });
    if (rv == RV_CONTINUE_ASYNC) return;  // the callback continues
  }
  // Any answer other than RV_CANCEL or RV_CONTINUE_ASYNC lets the request go on.
  go_on(rv != RV_CANCEL);
}

// A sub-resource (or any late request) on the IO thread.
void FetchResource(CefRefPtr<BrowserImpl> b, CefRefPtr<FrameImpl> frame, const Resource& res) {
  Handlers hs{b->ClientForDispatch()};
  CefRefPtr<CefRequestHandler> h = hs.request();
  CefRefPtr<RequestImpl> req = new RequestImpl(res.url, TypeOfResource(res.url), TT_LINK, false);
  cef_return_value_t rv = RV_CONTINUE;
  // Answering this callback does nothing. A sub-resource is settled by the return value alone, and
  // everything but RV_CANCEL proceeds at once.
  CefRefPtr<RequestCallbackImpl> cb = new RequestCallbackImpl([](bool) {});
  if (h)
    rv = Callback("OnBeforeResourceLoad", b->id(), {{"frame", FrameJson(frame)}, {"url", U8(res.url)}},
                  [&] { return h->OnBeforeResourceLoad(b.get(), frame.get(), req.get(), cb.get()); });
  // As with documents, the handler may have changed the URL. The record keeps both, and the
  // response is reported under the changed one.
  const std::wstring loaded = req->Url();
  req->SetReadOnly(true);
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    b->rec_["requests"].push_back({{"requested", U8(res.url)}, {"loaded", U8(loaded)}, {"frame", FrameJson(frame)},
                                   {"type", static_cast<int>(req->GetResourceType())}, {"canceled", rv == RV_CANCEL},
                                   {"thread", ThreadName()}});
  }
  // An explicit text wins. Otherwise it follows from the status: 0 gives an empty text, 404 gives
  // "Error", 200 or 304 gives "OK".
  const std::wstring status_text = !res.status_text.empty() ? res.status_text
                                   : res.status == 0         ? L""
                                   : res.status >= 400       ? L"Error"
                                                             : L"OK";
  // A resource with a network error gets status 0 whatever status it was configured with, as no
  // HTTP answer arrived.
  CefRefPtr<ResponseImpl> resp = new ResponseImpl(res.error, res.error ? 0 : res.status, status_text, L"");
  // A cancelled request gets no response; this build has no load-complete notification.
  if (!h || rv == RV_CANCEL) return;
  Callback("OnResourceResponse", b->id(),
           {{"frame", FrameJson(frame)}, {"url", U8(loaded)}, {"status", resp->GetStatus()},
            {"statusText", U8(status_text)}},
           [&] { return h->OnResourceResponse(b.get(), frame.get(), req.get(), resp.get()); });
}
}  // namespace

// ---- navigation ----
void BrowserImpl::StartNavigation(Nav n) {
  // Keeps the browser alive until the posted task has run.
  CefRefPtr<BrowserImpl> self(this);
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    if (state_ == State::Closed) return;
    // Only URL loads have a pending URL; text loads leave it alone. EndLoading clears it.
    if (!n.is_string) pending_url_ = n.url;
  }
  // On UI the render window comes inside the request itself.
  RenderWindowForNavigation(n.is_string && n.url.empty() ? L"about:blank" : n.url);
  PostUI([self, n] { self->NavigateOnUI(n); });
}

// Returns true when the text was taken over, and the caller must then not load it itself. The
// first URL navigation in NavigateOnUI sets renderer_started_ and runs what was held; from then
// on, or once the browser is closed, this returns false.
bool BrowserImpl::HoldStringUntilRenderer(const Nav& n) {
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    if (renderer_started_ || state_ == State::Closed) return false;
    // Testing renderer_started_ and adding to the list happen under one lock, so no text can slip
    // in after NavigateOnUI has emptied the list and be forgotten.
    held_strings_.push_back(n);
  }
  Journal("note", "loadStringHeld", id_, {{"url", U8(n.url)}});
  return true;
}

// Loads the texts in the order they came. Each NavigateOnUI aborts the one before if that is still
// loading: of two texts A and B, A can commit and get its history entry and then be cut short by
// B.
void BrowserImpl::RunHeldStrings(std::vector<Nav> held) {
  for (Nav& n : held) {
    Journal("note", "heldStringLoads", id_, {{"url", U8(n.url)}});
    NavigateOnUI(n);
  }
}

// Ends the running load of the main frame and its sub-frames, and does nothing when no load is
// running. It calls handlers, so it belongs on the UI thread.
void BrowserImpl::AbortLoad(const char* why) {
  std::wstring url;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    if (!loading_) return;
    // This makes valid() false for the tasks still queued for the load. It has to precede the
    // reports below, or a late step could report progress after the abort.
    ++nav_serial_;
    url = loading_url_;
  }
  std::vector<std::pair<CefRefPtr<FrameImpl>, std::wstring>> frames;
  {
    // Collected under the lock, reported after it. Clearing the flag here keeps a sub-frame from
    // being reported as aborted twice.
    std::lock_guard<std::recursive_mutex> l(E().mu);
    for (auto& f : subframes_)
      if (f->loading) {
        f->loading = false;
        frames.emplace_back(f, f->loading_url);
      }
  }
  Journal("note", "loadAborted", id_, {{"why", why}, {"url", U8(url)}});
  // The order the embedder sees: the error of the main frame, then those of the sub-frames, then
  // the end of loading.
  LoadError(this, main_, ERR_ABORTED, "net::ERR_ABORTED", url);
  for (auto& f : frames) LoadError(this, f.first, ERR_ABORTED, "net::ERR_ABORTED", f.second);
  EndLoading(this);
}

// One navigation from start to request. The old load is ended, a new serial taken, loading
// announced and OnBeforeBrowse asked; then a text commits right away while a URL is fetched on IO.
// Every handler on the way can close the browser or navigate again, which is why valid() is asked
// after each of them.
void BrowserImpl::NavigateOnUI(Nav n) {
  CefRefPtr<BrowserImpl> self(this);
  if (Closed()) return;
  // A script URL is not a load: it aborts nothing and leaves serial and history alone. If
  // OnBeforeBrowse lets it through, the code is recorded as a script of the main frame.
  if (StartsWithNoCase(n.url, L"javascript:")) {
    if (!BeforeBrowse(this, main_, n.url, false, n.transition)) {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      rec_["scripts"].push_back({{"frame", main_->id()}, {"code", U8(n.url)}, {"via", "url"}});
    }
    return;
  }
  // An empty URL is ignored, but an empty URL on a text load is allowed; the render window then
  // takes about:blank.
  if (n.url.empty() && !n.is_string) {
    Journal("note", "emptyUrlIgnored", id_, json::object());
    return;
  }
  // Needed here as well as in StartNavigation, because history moves, reloads and held texts come
  // to this method directly.
  RenderWindowForNavigation(n.url.empty() ? L"about:blank" : n.url);
  // Comes before the new serial and the new loading state, so the embedder sees the old load fail
  // and end before the new one begins.
  AbortLoad("new navigation");
  uint64_t serial;
  std::vector<Nav> held;  // texts that waited for the renderer this navigation starts
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    // The first URL navigation counts as the start of the renderer; a text load does not. The swap
    // empties the list, so the nested NavigateOnUI calls for these texts find nothing more to run.
    if (!n.is_string && !renderer_started_) {
      renderer_started_ = true;
      held.swap(held_strings_);
    }
    // Advanced even though AbortLoad may just have done so, since that happens only when a load
    // was running. From serial 4 a busy browser goes to 5 and then 6, an idle one straight to 5.
    serial = ++nav_serial_;
    loading_ = true;
    loading_url_ = n.url;
    n.serial = serial;
  }
  LoadingStateChange(this, true);
  // True as long as this is still the browser's current navigation. Each continuation carries a
  // copy, and with it a reference that keeps the browser alive.
  auto valid = [self, serial] {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    return self->nav_serial_ == serial && self->state_ != State::Closed;
  };
  if (!valid()) return;
  if (BeforeBrowse(this, main_, n.url, false, n.transition)) {
    // Refused: ERR_ABORTED without a text, for the refused URL; no load start or end.
    if (!valid()) return;
    LoadError(this, main_, ERR_ABORTED, std::string(), n.url);
    EndLoading(this);
    // The renderer already counts as started and the list is empty, so texts not run here would be
    // lost along with the refused navigation.
    RunHeldStrings(held);
    return;
  }
  if (!valid()) return;
  if (!held.empty()) {
    // The new renderer gets the held texts first: this navigation fails as an aborted one (no
    // text, no load start or end) and leaves no history entry; the texts load instead.
    LoadError(this, main_, ERR_ABORTED, std::string(), n.url);
    EndLoading(this);
    RunHeldStrings(held);
    return;
  }
  Page early;
  // This failure happens before anything is requested, so no resource callback is made for the
  // document. It strikes text loads too, as they pass this point as well.
  if (TakeFailNextLoad("beforeCommit", &early)) {
    LoadError(this, main_, early.error, early.error_text, n.url);
    EndLoading(this);
    return;
  }
  // Takes the outcome of the request on the UI thread. Cancellation, error and download each end
  // the loading and leave current page and history untouched; only what remains becomes the new
  // document.
  auto commit = [self, n, valid](FetchResult r) {
    if (!valid()) return;
    if (r.canceled) {
      LoadError(self.get(), self->main_, ERR_ABORTED, AbortText(r), r.url);
      EndLoading(self.get());
      return;
    }
    if (r.page.error != 0) {
      LoadError(self.get(), self->main_, r.page.error, r.page.error_text, r.url);
      EndLoading(self.get());
      return;
    }
    if (r.page.download) {
      json a = {{"url", U8(r.url)}, {"mime", U8(r.page.mime)}};
      self->Download(a);
      EndLoading(self.get());
      return;
    }
    // ---- commit ----
    Page page = r.page;
    // Declared outside the locked block so that old_subframes, which may hold the last references
    // to the replaced frames, is released after the lock.
    std::vector<CefRefPtr<FrameImpl>> old_subframes, new_subframes;
    bool cross = false, need_render = false;
    {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      auto& hist = self->history_;
      // A history move goes to the existing entry and a reload stays on the current one. Both
      // overwrite URL and status, since a redirect may lead elsewhere this time.
      if (n.history_target >= 0 && n.history_target < static_cast<int>(hist.size())) {
        self->current_ = n.history_target;
        hist[self->current_].url = r.url;
        hist[self->current_].status = page.status;
      } else if (n.reload && self->current_ >= 0) {
        hist[self->current_].url = r.url;
        hist[self->current_].status = page.status;
      } else {
        // A new page cuts off the forward entries: with A, B, C and B current (index 1), loading D
        // leaves A, B, D and current_ 2.
        if (self->current_ + 1 < static_cast<int>(hist.size())) hist.resize(self->current_ + 1);
        // The HTML of a text load is kept in the entry because it cannot be fetched again when the
        // user goes back or reloads.
        hist.push_back(HistoryEntry{r.url, r.url, page.status, n.is_string, n.is_string ? n.html : std::wstring()});
        self->current_ = static_cast<int>(hist.size()) - 1;
      }
      self->main_->url = r.url;
      self->main_->source = page.html;
      // A page that names no frame leaves the main frame's earlier name in place.
      if (!page.frame_name.empty()) self->main_->name_ = page.frame_name;
      old_subframes.swap(self->subframes_);
      // SubframeNavigate checks this flag, so work still queued for a replaced frame stops.
      for (auto& f : old_subframes) f->valid = false;
      for (auto& sf : page.frames) {
        // Ids come from one counter for the whole engine, taken under its lock, so frames of
        // different browsers do not share an id.
        CefRefPtr<FrameImpl> f = new FrameImpl(self->id(), E().next_frame_id++, false, sf.name, self->main_->id());
        new_subframes.push_back(f);
      }
      self->subframes_ = new_subframes;
      // The request for a process change is used up by this commit, even when there is no render
      // window to swap.
      cross = self->cross_process_next_ && self->render_;
      self->cross_process_next_ = false;
      need_render = !self->render_ && self->params_->opts.value("render", "onLoad") == "onShow";
    }
    // The window work is decided under the lock but done outside it.
    if (cross) {
      self->SwapRenderWindow();
    } else if (need_render) {
      self->CreateRenderWindow();
    }
    // Must precede NewDocument, or the new document would be handed to the renderer that crashed.
    self->RestartRendererIfCrashed();
    {
      std::vector<int64> sub_ids;
      for (auto& f : new_subframes) sub_ids.push_back(f->id());
      bool auto_bridge;
      {
        std::lock_guard<std::recursive_mutex> l(E().mu);
        auto_bridge = E().auto_bridge;
        // Called under the lock so that renderer_ cannot be replaced in the middle of the call.
        // The bridge is set up only if both the page and the engine setting ask for it.
        if (self->renderer_)
          self->renderer_->NewDocument(self->main_->id(), sub_ids, page.has_title ? page.title : r.url,
                                       page.bridge && auto_bridge, page.script);
      }
    }
    Handlers hs{self->ClientForDispatch()};
    if (CefRefPtr<CefDisplayHandler> d = hs.display())
      Callback("OnAddressChange", self->id(), {{"frame", FrameJson(self->main_)}, {"url", U8(r.url)}},
               [&] { d->OnAddressChange(self.get(), self->main_.get(), r.url); });
    {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      self->rec_["loads"].push_back({{"event", "start"}, {"frame", FrameJson(self->main_)}, {"url", U8(r.url)}});
    }
    if (CefRefPtr<CefLoadHandler> lh = hs.load())
      Callback("OnLoadStart", self->id(), {{"frame", FrameJson(self->main_)}},
               [&] { lh->OnLoadStart(self.get(), self->main_.get(), static_cast<cef_transition_type_t>(n.transition)); });
    // Sub-resources of the main frame on IO, then the sub-frames one after another, then the end.
    auto finish = [self, page, r, valid] {
      if (!valid()) return;
      const std::wstring title = page.has_title ? page.title : r.url;
      {
        std::lock_guard<std::recursive_mutex> l(E().mu);
        // Kept with the history entry even when there is no display handler to tell.
        if (self->current_ >= 0) self->history_[self->current_].title = title;
      }
      Handlers hs2{self->ClientForDispatch()};
      if (CefRefPtr<CefDisplayHandler> d = hs2.display())
        Callback("OnTitleChange", self->id(), {{"title", U8(title)}}, [&] { d->OnTitleChange(self.get(), title); });
      // An action can start another navigation on the spot, through OpenFromTab. The check that
      // follows then keeps this load from also reporting an end after it was aborted.
      self->RunOnLoadActions(page.on_load);
      if (!valid()) return;
      {
        std::lock_guard<std::recursive_mutex> l(E().mu);
        self->rec_["loads"].push_back({{"event", "end"}, {"frame", FrameJson(self->main_)}, {"status", page.status}});
      }
      if (CefRefPtr<CefLoadHandler> lh = hs2.load())
        Callback("OnLoadEnd", self->id(), {{"frame", FrameJson(self->main_)}, {"httpStatusCode", page.status}},
                 [&] { lh->OnLoadEnd(self.get(), self->main_.get(), page.status); });
      EndLoading(self.get());
    };
    // With a "concurrent" page the sub-frames load while IO still serves the main frame's
    // sub-resources; the end waits for both.
    const bool concurrent = page.concurrent;
    // A plain counter is enough because join runs only on the UI thread. A concurrent page waits
    // for two parties, the sub-resources and the sub-frame chain; otherwise the chain starts after
    // the resources and is the only one.
    auto remaining = std::make_shared<int>(concurrent ? 2 : 1);
    auto join = [remaining, finish] {
      if (--*remaining == 0) finish();
    };
    auto frames = std::make_shared<std::vector<std::pair<CefRefPtr<FrameImpl>, std::wstring>>>();
    // new_subframes was built from page.frames in the same order, so the index pairs each frame
    // with its URL.
    for (size_t i = 0; i < new_subframes.size(); ++i) frames->emplace_back(new_subframes[i], page.frames[i].url);
    // The chain holds itself only weakly: whoever continues it holds it, so an aborted load
    // frees it (and its browser reference).
    auto next_frame = std::make_shared<std::function<void(size_t)>>();
    std::weak_ptr<std::function<void(size_t)>> weak_next = next_frame;
    *next_frame = [self, frames, weak_next, join, valid](size_t i) {
      if (!valid()) return;
      // The chain is through. A page without sub-frames gets here with i = 0 and joins at once.
      if (i >= frames->size()) {
        join();
        return;
      }
      // The strong reference goes into the callback of the sub-frame load and so keeps the chain
      // alive until that frame is finished.
      auto nf = weak_next.lock();
      if (!nf) return;
      self->SubframeNavigate((*frames)[i].first, (*frames)[i].second, [nf, i] { (*nf)(i + 1); });
    };
    std::vector<Resource> resources = page.resources;
    CefRefPtr<FrameImpl> main = self->main_;
    PostIO([self, main, resources, next_frame, valid, concurrent, join] {
      for (const Resource& res : resources) {
        // Asked before each resource, so an abort on the UI thread stops the remaining requests.
        if (!valid()) return;
        FetchResource(self, main, res);
      }
      if (concurrent)
        PostUI([join, valid] {
          if (valid()) join();
        });
      else
        PostUI([next_frame] {
          if (*next_frame) (*next_frame)(0);
        });
    });
    // This is still the UI thread, so the first sub-frame starts without waiting for IO.
    if (concurrent) (*next_frame)(0);
  };
  // A text has no document request: it commits at once, with neither OnBeforeResourceLoad nor
  // OnResourceResponse for the main frame.
  if (n.is_string) {
    FetchResult r;
    r.url = n.url;
    r.page.html = n.html;
    Page looked;
    (void)looked;
    // The tags are searched in a lower-cased copy, but the title is cut from the original.
    // Lower-casing goes character by character, so positions agree: in "<TITLE>Hi</TITLE>" a is 0
    // and b is 9, and substr(7, 2) gives "Hi".
    std::wstring lower = n.html;
    for (auto& c : lower) c = static_cast<wchar_t>(towlower(c));
    size_t a = lower.find(L"<title>"), b = a == std::wstring::npos ? a : lower.find(L"</title>", a);
    if (a != std::wstring::npos && b != std::wstring::npos) {
      r.page.has_title = true;
      r.page.title = n.html.substr(a + 7, b - a - 7);
    }
    commit(r);
    return;
  }
  CefRefPtr<FrameImpl> main = main_;
  const std::wstring url = n.url;
  const int transition = n.transition;
  PostIO([self, main, url, transition, valid, commit] { FetchDocument(self, main, url, transition, valid, commit, 0); });
}

// Loads one sub-frame and then calls done, also when the frame was refused or failed, so one bad
// frame does not stop those after it. When the load has been replaced or aborted, done is not
// called and the chain ends there.
void BrowserImpl::SubframeNavigate(CefRefPtr<FrameImpl> frame, const std::wstring& url, std::function<void()> done) {
  CefRefPtr<BrowserImpl> self(this);
  uint64_t serial;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    // A sub-frame takes no serial of its own. It shares that of the page, so aborting or replacing
    // the page ends it too.
    serial = nav_serial_;
    frame->loading = true;
    frame->loading_url = url;
  }
  auto valid = [self, serial, frame] {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    return self->nav_serial_ == serial && self->state_ != State::Closed && frame->valid;
  };
  auto finish = [done] {
    if (done) done();
  };
  if (BeforeBrowse(this, frame, url, false, TT_AUTO_SUBFRAME)) {
    {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      // Cleared before the error is reported, so that an AbortLoad set off by the handler does not
      // report the frame a second time.
      frame->loading = false;
    }
    LoadError(this, frame, ERR_ABORTED, std::string(), url);
    finish();
    return;
  }
  auto committed = [self, frame, valid, finish](FetchResult r) {
    if (!valid()) return;
    if (r.canceled || r.page.error != 0) {
      {
        std::lock_guard<std::recursive_mutex> l(E().mu);
        frame->loading = false;
      }
      LoadError(self.get(), frame, r.canceled ? ERR_ABORTED : r.page.error,
                r.canceled ? AbortText(r) : r.page.error_text, r.url);
      finish();
      return;
    }
    {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      // URL and source change only at commit; until then the frame still shows what it had before.
      frame->url = r.url;
      frame->source = r.page.html;
      self->rec_["loads"].push_back({{"event", "start"}, {"frame", FrameJson(frame)}, {"url", U8(r.url)}});
    }
    Handlers hs{self->ClientForDispatch()};
    if (CefRefPtr<CefLoadHandler> lh = hs.load())
      Callback("OnLoadStart", self->id(), {{"frame", FrameJson(frame)}},
               [&] { lh->OnLoadStart(self.get(), frame.get(), TT_AUTO_SUBFRAME); });
    // Of the page only source, resources and status are used: frames nested in a sub-frame and its
    // on-load actions are not run.
    std::vector<Resource> resources = r.page.resources;
    const int status = r.page.status;
    PostIO([self, frame, resources, valid, finish, status] {
      for (const Resource& res : resources) {
        if (!valid()) return;
        FetchResource(self, frame, res);
      }
      PostUI([self, frame, valid, finish, status] {
        if (!valid()) return;
        {
          std::lock_guard<std::recursive_mutex> l(E().mu);
          // The frame counts as loading until its resources are done, so an AbortLoad before this
          // point reports it as aborted.
          frame->loading = false;
          self->rec_["loads"].push_back({{"event", "end"}, {"frame", FrameJson(frame)}, {"status", status}});
        }
        Handlers hs2{self->ClientForDispatch()};
        if (CefRefPtr<CefLoadHandler> lh = hs2.load())
          Callback("OnLoadEnd", self->id(), {{"frame", FrameJson(frame)}, {"httpStatusCode", status}},
                   [&] { lh->OnLoadEnd(self.get(), frame.get(), status); });
        finish();
      });
    });
  };
  PostIO([self, frame, url, valid, committed] { FetchDocument(self, frame, url, TT_AUTO_SUBFRAME, valid, committed, 0); });
}

// A request the page makes by itself, outside any load. It carries no valid() check, so it goes
// through even if a navigation starts meanwhile. Status and error are those of the page registered
// for the URL.
void BrowserImpl::PageRequest(CefRefPtr<FrameImpl> frame, const std::wstring& url) {
  CefRefPtr<BrowserImpl> self(this);
  Resource res;
  res.url = url;
  Page p = LookupPage(url);
  res.status = p.status;
  res.error = p.error;
  PostIO([self, frame, res] { FetchResource(self, frame, res); });
}

// ---- history, reload, stop ----
void BrowserImpl::HistoryMove(int delta) {
  CefRefPtr<BrowserImpl> self(this);
  PostUI([self, delta] {
    Nav n;
    {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      // Worked out when the task runs, from the entry committed by then. With current_ at 2, a
      // second step back that runs before the first has committed aims at entry 1 again. A target
      // outside the list is ignored.
      int target = self->current_ + delta;
      if (self->current_ < 0 || target < 0 || target >= static_cast<int>(self->history_.size())) return;
      n.url = self->history_[target].url;
      n.is_string = self->history_[target].is_string;
      n.html = self->history_[target].html;
      // Tells commit to go to this entry instead of adding a new one.
      n.history_target = target;
      n.transition = TT_EXPLICIT | TT_FORWARD_BACK_FLAG;
    }
    self->NavigateOnUI(n);
  });
}

void BrowserImpl::DoReload(bool ignore_cache) {
  CefRefPtr<BrowserImpl> self(this);
  (void)ignore_cache;
  PostUI([self] {
    Nav n;
    {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      // Nothing has been committed yet, so there is nothing to reload.
      if (self->current_ < 0) return;
      n.url = self->history_[self->current_].url;
      n.is_string = self->history_[self->current_].is_string;
      n.html = self->history_[self->current_].html;
      n.reload = true;
      n.transition = TT_RELOAD;
    }
    self->NavigateOnUI(n);
  });
}

void BrowserImpl::GoBack() {
  // Journalled here and not in HistoryMove, which the context menu also uses: a menu command is
  // not a call by the embedder.
  Journal("call", "CefBrowser::GoBack", id_, json::object());
  HistoryMove(-1);
}
void BrowserImpl::GoForward() {
  Journal("call", "CefBrowser::GoForward", id_, json::object());
  HistoryMove(1);
}
void BrowserImpl::Reload() {
  Journal("call", "CefBrowser::Reload", id_, json::object());
  DoReload(false);
}
void BrowserImpl::ReloadIgnoreCache() {
  Journal("call", "CefBrowser::ReloadIgnoreCache", id_, json::object());
  DoReload(true);
}
void BrowserImpl::StopLoad() {
  Journal("call", "CefBrowser::StopLoad", id_, json::object());
  CefRefPtr<BrowserImpl> self(this);
  // AbortLoad calls handlers, so it is posted to UI whatever thread StopLoad came in on.
  PostUI([self] { self->AbortLoad("StopLoad"); });
}

// ---- page actions ----
void BrowserImpl::RunOnLoadActions(const json& actions) {
  if (!actions.is_array()) return;
  // Actions run in list order. The first key that matches decides what an action is; one with none
  // of these keys is skipped.
  for (const json& a : actions) {
    if (a.contains("popup")) {
      json p = a;
      // OpenPopup reads the address from "url", so the action is copied and its value moved to
      // that key.
      p["url"] = a["popup"];
      OpenPopup(p);
    } else if (a.contains("openFromTab")) {
      json p = a;
      p["url"] = a["openFromTab"];
      OpenFromTab(p);
    } else if (a.contains("query")) {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      // A crashed renderer keeps its object until it is restarted, so the pointer alone does not
      // show that it can take a query.
      if (renderer_ && !renderer_crashed_)
        renderer_->PageQuery(W(a["query"].get<std::string>()), a.value("persistent", false), main_->id(), true);
    } else if (a.contains("title")) {
      std::wstring t = W(a["title"].get<std::string>());
      Handlers hs{ClientForDispatch()};
      if (CefRefPtr<CefDisplayHandler> d = hs.display())
        Callback("OnTitleChange", id_, {{"title", U8(t)}}, [&] { d->OnTitleChange(this, t); });
    }
  }
}

void BrowserImpl::OpenPopup(const json& args) {
  CefRefPtr<BrowserImpl> self(this);
  // Closed is asked when the task runs, because the browser may close between the request and its
  // turn on IO.
  auto run = [self, args] {
    if (self->Closed()) return;
    const std::wstring url = W(args.value("url", ""));
    const std::wstring frame_name = W(args.value("frameName", ""));
    const int disp = args.value("disposition", static_cast<int>(WOD_NEW_POPUP));
    const bool gesture = args.value("gesture", true);
    CefPopupFeatures features;
    CefWindowInfo wi;
    wi.SetAsPopup(nullptr, CefString());
    // Client, window info and settings are passed by reference and may be changed by the handler;
    // the popup is created with what it leaves there. The settings are a copy, so the opener's own
    // stay as they are.
    CefRefPtr<CefClient> client = self->ClientForDispatch();
    CefBrowserSettings settings = self->params_->settings;
    bool no_js = false;
    CefRefPtr<CefLifeSpanHandler> h = client ? client->GetLifeSpanHandler() : nullptr;
    CefRefPtr<CefClient> opener_client = client;
    bool cancel = false;
    if (h)
      cancel = Callback("OnBeforePopup", self->id(),
                        {{"url", U8(url)}, {"frameName", U8(frame_name)}, {"disposition", disp}, {"gesture", gesture}},
                        [&] {
                          return h->OnBeforePopup(self.get(), self->main_.get(), url, frame_name,
                                                  static_cast<cef_window_open_disposition_t>(disp), gesture, features,
                                                  wi, client, settings, &no_js);
                        });
    {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      // Refused popups are recorded too. sameClient tells whether the handler left the opener's
      // client in place.
      self->rec_["popups"].push_back({{"url", U8(url)}, {"disposition", disp}, {"gesture", gesture}, {"refused", cancel},
                                      {"thread", ThreadName()}, {"sameClient", client.get() == opener_client.get()}});
    }
    if (cancel) return;
    auto p = std::make_shared<CreateParams>();
    p->window_info = wi;
    p->client = client;
    p->url = url;
    p->settings = settings;
    p->popup = true;
    p->opener_id = self->id();
    // Asked on IO, created on UI.
    PostUI([p] { CreateBrowserNow(p); });
  };
  PostIO(run);  // this build asks OnBeforePopup on its IO thread
}

// Must run on the UI thread, as it may call NavigateOnUI directly. When no handler takes the URL
// over, this same browser loads it, whatever the disposition says.
void BrowserImpl::OpenFromTab(const json& args) {
  const std::wstring url = W(args.value("url", ""));
  const int disp = args.value("disposition", static_cast<int>(WOD_NEW_FOREGROUND_TAB));
  const bool gesture = args.value("gesture", true);
  Handlers hs{ClientForDispatch()};
  bool handled = false;
  if (CefRefPtr<CefRequestHandler> h = hs.request())
    handled = Callback("OnOpenURLFromTab", id_, {{"url", U8(url)}, {"disposition", disp}, {"gesture", gesture}},
                       [&] { return h->OnOpenURLFromTab(this, main_.get(), url, static_cast<cef_window_open_disposition_t>(disp), gesture); });
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    rec_["popups"].push_back({{"openFromTab", U8(url)}, {"disposition", disp}, {"handled", handled}});
  }
  if (!handled) {
    Nav n;
    n.url = url;
    n.transition = TT_LINK;
    NavigateOnUI(n);
  }
}

void BrowserImpl::Download(const json& args) {
  const std::wstring url = W(args.value("url", ""));
  std::wstring name = W(args.value("name", ""));
  if (name.empty()) {
    // The suggested name is what follows the last slash: "files/setup.zip" gives "setup.zip". A
    // query stays part of it, and a URL ending in a slash gives an empty name.
    size_t slash = url.find_last_of(L'/');
    name = slash == std::wstring::npos ? url : url.substr(slash + 1);
  }
  const std::wstring mime = W(args.value("mime", "application/octet-stream"));
  size_t index;
  uint32 did;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    did = next_download_id_++;
    // The size before the append is the index of the new entry. Both happen under one lock, and
    // before the handler is asked, so its callback always has an entry to write to.
    index = rec_["downloads"].size();
    rec_["downloads"].push_back({{"id", did}, {"url", U8(url)}, {"name", U8(name)}, {"continues", json::array()},
                                 {"cancelled", false}});
  }
  Handlers hs{ClientForDispatch()};
  CefRefPtr<CefDownloadHandler> h = hs.client ? hs.client->GetDownloadHandler() : nullptr;
  if (!h) {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    rec_["downloads"][index]["cancelled"] = true;
    rec_["downloads"][index]["noHandler"] = true;
    return;
  }
  CefRefPtr<DownloadItemImpl> item = new DownloadItemImpl(did, url, name, mime);
  {
    // The block limits the life of this reference. If the embedder kept none of its own, the
    // callback goes away at its end and marks the download cancelled before any update is sent.
    CefRefPtr<BeforeDownloadCallbackImpl> cb = new BeforeDownloadCallbackImpl(id_, index);
    Callback("OnBeforeDownload", id_, {{"url", U8(url)}, {"suggested_name", U8(name)}, {"id", did}},
             [&] { h->OnBeforeDownload(this, item.get(), name, cb.get()); });
  }
  if (args.value("updated", false)) {
    CefRefPtr<DownloadItemCallbackImpl> icb = new DownloadItemCallbackImpl(id_);
    Callback("OnDownloadUpdated", id_, {{"id", did}}, [&] { h->OnDownloadUpdated(this, item.get(), icb.get()); });
  }
}

// A true result from the handler refuses the drag. Without a handler it is recorded as not
// refused, and the "handler" field tells the two cases apart.
void BrowserImpl::DragEnter(const json& args) {
  const int mask = args.value("mask", static_cast<int>(DRAG_OPERATION_COPY));
  CefRefPtr<DragDataImpl> data = new DragDataImpl(W(args.value("link", "")));
  Handlers hs{ClientForDispatch()};
  CefRefPtr<CefDragHandler> h = hs.client ? hs.client->GetDragHandler() : nullptr;
  bool refused = false;
  if (h)
    refused = Callback("OnDragEnter", id_, {{"mask", mask}},
                       [&] { return h->OnDragEnter(this, data.get(), static_cast<cef_drag_operations_mask_t>(mask)); });
  std::lock_guard<std::recursive_mutex> l(E().mu);
  rec_["drags"].push_back({{"mask", mask}, {"refused", refused}, {"handler", h.get() != nullptr}});
}

void BrowserImpl::ContextMenu(const json& args) {
  CefRefPtr<FrameImpl> frame = main_;
  if (args.contains("frame") && args["frame"].is_number()) {
    CefRefPtr<CefFrame> f = GetFrame(args["frame"].get<int64>());
    // An id that matches no frame leaves the menu on the main frame.
    if (f) frame = static_cast<FrameImpl*>(f.get());
  }
  const int type = args.value("type", static_cast<int>(CM_TYPEFLAG_PAGE));
  const int edit = args.value("edit", 0);
  const int x = args.value("x", 0), y = args.value("y", 0);
  std::wstring page_url, frame_url;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    page_url = main_->url;
    frame_url = frame->url;
  }
  CefRefPtr<ContextMenuParamsImpl> params = new ContextMenuParamsImpl(x, y, type, edit, page_url, frame_url);
  CefRefPtr<MenuModelImpl> model = new MenuModelImpl();
  // The kinds are tested in this order: an editable field wins over a selection, and a selection
  // over the page. A selection inside a text field therefore gets the edit menu.
  if (type & CM_TYPEFLAG_EDITABLE) {
    model->AddItem(MENU_ID_UNDO, "&Undo");
    // GetCount() - 1 is the item just added, so each of these lines has to follow its AddItem
    // directly.
    model->SetEnabledAt(model->GetCount() - 1, (edit & CM_EDITFLAG_CAN_UNDO) != 0);
    model->AddItem(MENU_ID_REDO, "&Redo");
    model->SetEnabledAt(model->GetCount() - 1, (edit & CM_EDITFLAG_CAN_REDO) != 0);
    model->AddSeparator();
    model->AddItem(MENU_ID_CUT, "Cu&t");
    model->SetEnabledAt(model->GetCount() - 1, (edit & CM_EDITFLAG_CAN_CUT) != 0);
    model->AddItem(MENU_ID_COPY, "&Copy");
    model->SetEnabledAt(model->GetCount() - 1, (edit & CM_EDITFLAG_CAN_COPY) != 0);
    model->AddItem(MENU_ID_PASTE, "&Paste");
    model->SetEnabledAt(model->GetCount() - 1, (edit & CM_EDITFLAG_CAN_PASTE) != 0);
    model->AddItem(MENU_ID_DELETE, "&Delete");
    model->SetEnabledAt(model->GetCount() - 1, (edit & CM_EDITFLAG_CAN_DELETE) != 0);
    model->AddSeparator();
    model->AddItem(MENU_ID_SELECT_ALL, "Select &all");
    model->SetEnabledAt(model->GetCount() - 1, (edit & CM_EDITFLAG_CAN_SELECT_ALL) != 0);
  } else if (type & CM_TYPEFLAG_SELECTION) {
    model->AddItem(MENU_ID_COPY, "&Copy");
  } else if (type & (CM_TYPEFLAG_PAGE | CM_TYPEFLAG_FRAME)) {
    model->AddItem(MENU_ID_BACK, "&Back");
    model->SetEnabledAt(model->GetCount() - 1, CanGoBack());
    model->AddItem(MENU_ID_FORWARD, "&Forward");
    model->SetEnabledAt(model->GetCount() - 1, CanGoForward());
    model->AddSeparator();
    model->AddItem(MENU_ID_PRINT, "&Print...");
    model->AddItem(MENU_ID_VIEW_SOURCE, "View s&ource");
  }
  Handlers hs{ClientForDispatch()};
  CefRefPtr<CefContextMenuHandler> h = hs.client ? hs.client->GetContextMenuHandler() : nullptr;
  if (h)
    Callback("OnBeforeContextMenu", id_, {{"frame", FrameJson(frame)}, {"type", type}, {"edit", edit}, {"x", x}, {"y", y}},
             [&] { h->OnBeforeContextMenu(this, frame.get(), params.get(), model.get()); });
  // Taken after the handler has had its chance to change the model. A model left empty means no
  // menu, and RunContextMenu is then not asked.
  json snapshot = model->Snapshot();
  bool custom = false;
  if (h && !snapshot.empty()) {
    CefRefPtr<RunContextMenuCallbackImpl> cb = new RunContextMenuCallbackImpl(id_);
    custom = Callback("RunContextMenu", id_, json::object(),
                      [&] { return h->RunContextMenu(this, frame.get(), params.get(), model.get(), cb.get()); });
  }
  // Also in the journal: a browser that closes right after its menu keeps no record to read.
  Journal("note", "contextMenuModel", id_, {{"model", snapshot}, {"shown", !snapshot.empty() && !custom}});
  std::lock_guard<std::recursive_mutex> l(E().mu);
  rec_["menus"].push_back({{"type", type}, {"edit", edit}, {"x", x}, {"y", y}, {"frame", FrameJson(frame)},
                           {"model", snapshot}, {"shown", !snapshot.empty() && !custom}, {"custom", custom}});
  // Only a menu the engine itself shows counts as open. ChooseMenu and DismissMenu use the
  // parameters and frame kept here; with a custom or empty menu they find nothing.
  menu_open_ = !snapshot.empty() && !custom;
  menu_params_ = menu_open_ ? params : nullptr;
  menu_frame_ = menu_open_ ? frame : nullptr;
}

// Plays the user's choice in the open menu: the handler is asked first, the default command runs
// only if it declines, and the dismissal comes last. The command is not checked against the items
// shown.
void BrowserImpl::ChooseMenu(const json& args) {
  CefRefPtr<ContextMenuParamsImpl> params;
  CefRefPtr<FrameImpl> frame;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    if (!menu_open_) {
      Journal("note", "chooseMenuWithoutMenu", id_, args);
      return;
    }
    // Local references, because the handler may close the menu and so clear the members.
    params = menu_params_;
    frame = menu_frame_;
  }
  const int command = args.value("command", 0);
  const int flags = args.value("flags", 0);
  Handlers hs{ClientForDispatch()};
  CefRefPtr<CefContextMenuHandler> h = hs.client ? hs.client->GetContextMenuHandler() : nullptr;
  bool handled = false;
  if (h)
    handled = Callback("OnContextMenuCommand", id_, {{"command_id", command}, {"event_flags", flags}},
                       [&] { return h->OnContextMenuCommand(this, frame.get(), params.get(), command, static_cast<cef_event_flags_t>(flags)); });
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    rec_["menuCommands"].push_back({{"command", command}, {"handled", handled}});
  }
  if (!handled) RunDefaultCommand(command, frame);
  DismissMenu();
}

void BrowserImpl::DismissMenu() {
  CefRefPtr<FrameImpl> frame;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    if (!menu_open_) return;
    frame = menu_frame_;
    // Cleared under the lock before the handler is called, so a second call returns early and each
    // menu is dismissed once.
    menu_open_ = false;
    menu_params_ = nullptr;
    menu_frame_ = nullptr;
  }
  Handlers hs{ClientForDispatch()};
  if (CefRefPtr<CefContextMenuHandler> h = hs.client ? hs.client->GetContextMenuHandler() : nullptr)
    Callback("OnContextMenuDismissed", id_, json::object(), [&] { h->OnContextMenuDismissed(this, frame.get()); });
}

void BrowserImpl::RunDefaultCommand(int id, CefRefPtr<FrameImpl> frame) {
  Journal("note", "defaultMenuCommand", id_, {{"command", id}});
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    // Recorded for every id, including those the switch below does nothing for.
    rec_["defaultCommands"].push_back(id);
  }
  if (!frame) frame = main_;
  switch (id) {
    case MENU_ID_BACK: HistoryMove(-1); break;
    case MENU_ID_FORWARD: HistoryMove(1); break;
    case MENU_ID_RELOAD: DoReload(false); break;
    case MENU_ID_RELOAD_NOCACHE: DoReload(true); break;
    case MENU_ID_STOPLOAD: AbortLoad("menu"); break;
    case MENU_ID_UNDO: frame->Edit("Undo", "menu"); break;
    case MENU_ID_REDO: frame->Edit("Redo", "menu"); break;
    case MENU_ID_CUT: frame->Edit("Cut", "menu"); break;
    case MENU_ID_COPY: frame->Edit("Copy", "menu"); break;
    case MENU_ID_PASTE: frame->Edit("Paste", "menu"); break;
    case MENU_ID_DELETE: frame->Edit("Delete", "menu"); break;
    case MENU_ID_SELECT_ALL: frame->Edit("SelectAll", "menu"); break;
    case MENU_ID_PRINT: {
      std::lock_guard<std::recursive_mutex> l(E().mu);
      // The counter must already hold a number: get<int> throws on a JSON null.
      rec_["prints"] = rec_["prints"].get<int>() + 1;
      break;
    }
    case MENU_ID_VIEW_SOURCE: frame->Edit("ViewSource", "menu"); break;
    default: break;
  }
}

// ---- renderer link ----
void DeliverToBrowser(int browser_id, CefRefPtr<ProcessMessageImpl> m) {
  // Looked up by id, so a message for a browser that is gone is dropped without a note.
  CefRefPtr<BrowserImpl> b = FindBrowser(browser_id);
  if (b) b->DeliverFromRenderer(m);
}

void BrowserImpl::DeliverFromRenderer(CefRefPtr<ProcessMessageImpl> m) {
  CefRefPtr<BrowserImpl> self(this);
  PostUI([self, m] {
    // Asked when the task runs, not when the message arrives: a client that has gone in between
    // gets nothing, and the message is journalled as dropped.
    CefRefPtr<CefClient> client = self->ClientForDispatch();
    if (!client) {
      Journal("note", "rendererMessageDropped", self->id(), m->ToJson());
      return;
    }
    Callback("OnProcessMessageReceived", self->id(), {{"source_process", "PID_RENDERER"}, {"message", m->ToJson()}},
             [&] { return client->OnProcessMessageReceived(self.get(), PID_RENDERER, m.get()); });
  });
}

void BrowserImpl::RestartRendererIfCrashed() {
  std::unique_ptr<Renderer> old;
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    if (!renderer_crashed_) return;
    // Pointer and crash flag change under one lock, so no other thread sees a cleared flag with
    // the dead renderer. The old one is moved out to be stopped after the lock is released.
    old = std::move(renderer_);
    renderer_crashed_ = false;
    renderer_.reset(new Renderer(id_));
    renderer_->Start();
  }
  if (old) old->Stop();
  Journal("note", "rendererRestarted", id_, json::object());
}

// A further crash is ignored until the renderer has been restarted, which happens when the next
// navigation commits. The crashed object stays in renderer_ until then.
void BrowserImpl::RendererCrashed(int status) {
  {
    std::lock_guard<std::recursive_mutex> l(E().mu);
    if (!renderer_ || renderer_crashed_) return;
    renderer_crashed_ = true;
    renderer_->Lose();
  }
  Journal("note", "rendererCrashed", id_, {{"status", status}});
  CefRefPtr<BrowserImpl> self(this);
  PostUI([self, status] {
    Handlers hs{self->ClientForDispatch()};
    if (CefRefPtr<CefRequestHandler> h = hs.request())
      Callback("OnRenderProcessTerminated", self->id(), {{"status", status}},
               [&] { h->OnRenderProcessTerminated(self.get(), static_cast<cef_termination_status_t>(status)); });
  });
}

}  // namespace sim
