// Objects of ours for the library-side families, as the simulated engine will have them: each
// records the calls it receives (Calls()), and all of them count their lives (FakesAlive()), so
// that a test sees what crossed and that nothing was kept.
#pragma once

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "include/cef_auth_callback.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_context_menu_handler.h"
#include "include/cef_download_handler.h"
#include "include/cef_download_item.h"
#include "include/cef_drag_data.h"
#include "include/cef_frame.h"
#include "include/cef_menu_model.h"
#include "include/cef_navigation_entry.h"
#include "include/cef_request.h"
#include "include/cef_request_callback.h"
#include "include/cef_response.h"
#include "include/cef_string_visitor.h"

namespace binding_test {

inline std::atomic<int>& FakesAlive() {
  static std::atomic<int> alive{0};
  return alive;
}

// The calls the fakes received, in order; taking them empties the record.
inline std::vector<std::string>& CallRecord() {
  static std::vector<std::string> calls;
  return calls;
}
inline void Record(const std::string& call) { CallRecord().push_back(call); }
inline std::vector<std::string> Calls() {
  std::vector<std::string> out;
  out.swap(CallRecord());
  return out;
}
inline std::string U8(const CefString& s) { return s.ToString(); }
inline std::string N(long long v) { return std::to_string(v); }

struct Alive {
  Alive() { ++FakesAlive(); }
  ~Alive() { --FakesAlive(); }
};

class FakeClient : public CefClient {
 private:
  Alive alive_;
  IMPLEMENT_REFCOUNTING(FakeClient);
};

class FakeRequestContext : public CefRequestContext {
 private:
  Alive alive_;
  IMPLEMENT_REFCOUNTING(FakeRequestContext);
};

class FakeBrowser;

class FakeHost : public CefBrowserHost {
 public:
  FakeHost(CefBrowser* browser, CefRefPtr<CefClient> client) : browser_(browser), client_(client) {}
  CefRefPtr<CefBrowser> GetBrowser() override { return browser_; }
  void CloseBrowser(bool force_close) override { Record("CloseBrowser " + N(force_close)); }
  bool TryCloseBrowser() override { return true; }
  void SetFocus(bool focus) override { Record("SetFocus " + N(focus)); }
  CefWindowHandle GetWindowHandle() override { return reinterpret_cast<CefWindowHandle>(0x5150); }
  CefWindowHandle GetOpenerWindowHandle() override { return nullptr; }
  bool HasView() override { return false; }
  CefRefPtr<CefClient> GetClient() override { return client_; }
  CefRefPtr<CefRequestContext> GetRequestContext() override { return nullptr; }
  double GetZoomLevel() override { return 1.5; }
  void SetZoomLevel(double) override {}
  void StartDownload(const CefString& url) override { Record("StartDownload " + U8(url)); }
  void Print() override {}
  void Find(int, const CefString&, bool, bool, bool) override {}
  void StopFinding(bool) override {}
  void ShowDevTools(const CefWindowInfo& wi, CefRefPtr<CefClient> client,
                    const CefBrowserSettings& settings, const CefPoint& at) override {
    Record("ShowDevTools name=" + U8(CefString(&wi.window_name)) + " style=" + N(wi.style) +
           " rect=" + N(wi.x) + "," + N(wi.y) + "," + N(wi.width) + "," + N(wi.height) +
           " client=" + (client ? "given" : "null") +
           " settings.size=" + N(static_cast<long long>(settings.size)) +
           " default_font_size=" + N(settings.default_font_size) + " at=" + N(at.x) + "," +
           N(at.y));
  }
  void CloseDevTools() override {}
  bool HasDevTools() override { return false; }
  // Visits two entries, as the engine would, and records the visitor's answers.
  void GetNavigationEntries(CefRefPtr<CefNavigationEntryVisitor> visitor, bool current_only) override;
  void SetMouseCursorChangeDisabled(bool) override {}
  bool IsMouseCursorChangeDisabled() override { return false; }
  bool IsWindowRenderingDisabled() override { return false; }
  void WasResized() override {}
  void WasHidden(bool) override {}
  void NotifyScreenInfoChanged() override {}
  void Invalidate(PaintElementType) override {}
  void SendKeyEvent(const CefKeyEvent& e) override {
    Record("SendKeyEvent type=" + N(e.type) + " modifiers=" + N(e.modifiers) +
           " code=" + N(e.windows_key_code) + " char=" + N(e.character) +
           " unmodified=" + N(e.unmodified_character) + " editable=" +
           N(e.focus_on_editable_field));
  }
  void SendMouseClickEvent(const CefMouseEvent&, MouseButtonType, bool, int) override {}
  void SendMouseMoveEvent(const CefMouseEvent&, bool) override {}
  void SendMouseWheelEvent(const CefMouseEvent&, int, int) override {}
  void SendFocusEvent(bool) override {}
  void SendCaptureLostEvent() override {}
  void NotifyMoveOrResizeStarted() override {}

 private:
  CefRefPtr<CefBrowser> browser_;
  CefRefPtr<CefClient> client_;
  Alive alive_;
  IMPLEMENT_REFCOUNTING(FakeHost);
};

// A browser of ours. Its host is made at each GetHost (holding the browser), so that the two
// make no cycle.
class FakeBrowser : public CefBrowser {
 public:
  explicit FakeBrowser(int id, CefRefPtr<CefClient> client = nullptr) : id_(id), client_(client) {}
  CefRefPtr<CefBrowserHost> GetHost() override { return new FakeHost(this, client_); }
  bool CanGoBack() override { return false; }
  void GoBack() override { Record("GoBack"); }
  bool CanGoForward() override { return false; }
  void GoForward() override {}
  bool IsLoading() override { return false; }
  void Reload() override {}
  void ReloadIgnoreCache() override {}
  void StopLoad() override {}
  int GetIdentifier() override { return id_; }
  bool IsSame(CefRefPtr<CefBrowser> that) override { return that && that->GetIdentifier() == id_; }
  bool IsPopup() override { return false; }
  bool HasDocument() override { return true; }
  CefRefPtr<CefFrame> GetMainFrame() override { return nullptr; }
  CefRefPtr<CefFrame> GetFocusedFrame() override { return nullptr; }
  CefRefPtr<CefFrame> GetFrame(int64) override { return nullptr; }
  CefRefPtr<CefFrame> GetFrame(const CefString&) override { return nullptr; }
  size_t GetFrameCount() override { return 0; }
  bool SendProcessMessage(CefProcessId, CefRefPtr<CefProcessMessage>) override { return false; }

 private:
  int id_;
  CefRefPtr<CefClient> client_;
  Alive alive_;
  IMPLEMENT_REFCOUNTING(FakeBrowser);
};

class FakeFrame : public CefFrame {
 public:
  FakeFrame(CefRefPtr<CefBrowser> browser, const std::wstring& url) : browser_(browser), url_(url) {}
  bool IsValid() override { return true; }
  void Undo() override {}
  void Redo() override {}
  void Cut() override {}
  void Copy() override {}
  void Paste() override {}
  void Delete() override {}
  void SelectAll() override {}
  void ViewSource() override {}
  void GetSource(CefRefPtr<CefStringVisitor>) override {}
  void GetText(CefRefPtr<CefStringVisitor>) override {}
  void LoadRequest(CefRefPtr<CefRequest>) override {}
  void LoadURL(const CefString& url) override {
    loaded.push_back(url.ToWString());
    Record("LoadURL " + U8(url));
  }
  void LoadString(const CefString&, const CefString&) override {}
  void ExecuteJavaScript(const CefString&, const CefString&, int) override {}
  bool IsMain() override { return true; }
  bool IsFocused() override { return false; }
  CefString GetName() override { return CefString(); }
  int64 GetIdentifier() override { return 0x1234567890ll; }
  CefRefPtr<CefFrame> GetParent() override { return nullptr; }
  CefString GetURL() override { return url_; }
  CefRefPtr<CefBrowser> GetBrowser() override { return browser_; }
  CefRefPtr<CefV8Context> GetV8Context() override { return nullptr; }

  std::vector<std::wstring> loaded;

 private:
  CefRefPtr<CefBrowser> browser_;
  std::wstring url_;
  Alive alive_;
  IMPLEMENT_REFCOUNTING(FakeFrame);
};

class FakeNavigationEntry : public CefNavigationEntry {
 public:
  bool IsValid() override { return true; }
  CefString GetURL() override { return "http://entry.test/"; }
  CefString GetDisplayURL() override { return "http://entry.test/"; }
  CefString GetOriginalURL() override { return "http://entry.test/"; }
  CefString GetTitle() override { return "Entry"; }
  TransitionType GetTransitionType() override { return TT_LINK; }
  bool HasPostData() override { return false; }
  int GetHttpStatusCode() override { return 200; }

 private:
  Alive alive_;
  IMPLEMENT_REFCOUNTING(FakeNavigationEntry);
};

inline void FakeHost::GetNavigationEntries(CefRefPtr<CefNavigationEntryVisitor> visitor,
                                           bool current_only) {
  Record("GetNavigationEntries current_only=" + N(current_only));
  for (int i = 0; i < 2; ++i) {
    const bool more = visitor->Visit(new FakeNavigationEntry(), i == 0, i, 2);
    Record("Visit " + N(i) + " -> " + N(more));
    if (!more) break;
  }
}

// Records every entry it visits and answers false at `stop_at` (-1: never).
class RecordingEntryVisitor : public CefNavigationEntryVisitor {
 public:
  explicit RecordingEntryVisitor(int stop_at) : stop_at_(stop_at) {}
  bool Visit(CefRefPtr<CefNavigationEntry> entry, bool current, int index, int total) override {
    Record("Visit " + U8(entry->GetURL()) + " | " + U8(entry->GetTitle()) +
           " status=" + N(entry->GetHttpStatusCode()) + " current=" + N(current) +
           " index=" + N(index) + " total=" + N(total));
    return index != stop_at_;
  }

 private:
  int stop_at_;
  Alive alive_;
  IMPLEMENT_REFCOUNTING(RecordingEntryVisitor);
};

class RecordingStringVisitor : public CefStringVisitor {
 public:
  void Visit(const CefString& string) override { received.push_back(string.ToWString()); }
  std::vector<std::wstring> received;

 private:
  Alive alive_;
  IMPLEMENT_REFCOUNTING(RecordingStringVisitor);
};

class FakeRequest : public CefRequest {
 public:
  bool IsReadOnly() override { return false; }
  CefString GetURL() override { return url; }
  void SetURL(const CefString& u) override {
    url = u.ToWString();
    Record("SetURL " + U8(u));
  }
  CefString GetMethod() override { return method; }
  void SetMethod(const CefString& m) override {
    method = m.ToWString();
    Record("SetMethod " + U8(m));
  }
  CefString GetReferrerURL() override { return referrer; }
  CefString GetHeaderByName(const CefString&) override { return CefString(); }
  int GetFlags() override { return 0; }
  void SetFlags(int) override {}
  CefString GetFirstPartyForCookies() override { return CefString(); }
  ResourceType GetResourceType() override { return RT_MAIN_FRAME; }
  TransitionType GetTransitionType() override { return TT_LINK; }
  uint64 GetIdentifier() override { return 9; }

  std::wstring url = L"http://ours.test/", method = L"GET", referrer;

 private:
  Alive alive_;
  IMPLEMENT_REFCOUNTING(FakeRequest);
};

class FakeResponse : public CefResponse {
 public:
  bool IsReadOnly() override { return true; }
  cef_errorcode_t GetError() override { return ERR_NONE; }
  void SetError(cef_errorcode_t) override {}
  int GetStatus() override { return 200; }
  void SetStatus(int) override {}
  CefString GetStatusText() override { return "OK"; }
  void SetStatusText(const CefString&) override {}
  CefString GetMimeType() override { return "text/plain"; }
  void SetMimeType(const CefString&) override {}
  CefString GetHeader(const CefString&) override { return CefString(); }

 private:
  Alive alive_;
  IMPLEMENT_REFCOUNTING(FakeResponse);
};

class FakeRequestCallback : public CefRequestCallback {
 public:
  void Continue(bool allow) override { Record("Continue " + N(allow)); }
  void Cancel() override { Record("Cancel"); }

 private:
  Alive alive_;
  IMPLEMENT_REFCOUNTING(FakeRequestCallback);
};

class FakeAuthCallback : public CefAuthCallback {
 public:
  void Continue(const CefString& user, const CefString& password) override {
    Record("Continue " + U8(user) + " " + U8(password));
  }
  void Cancel() override { Record("Cancel"); }

 private:
  Alive alive_;
  IMPLEMENT_REFCOUNTING(FakeAuthCallback);
};

// A working menu model of ours.
class FakeMenuModel : public CefMenuModel {
 public:
  struct Item {
    int id;
    std::wstring label;
    MenuItemType type;
    bool visible = true, enabled = true, checked = false;
  };
  std::vector<Item> items;

  bool IsSubMenu() override { return false; }
  bool Clear() override {
    items.clear();
    return true;
  }
  int GetCount() override { return static_cast<int>(items.size()); }
  bool AddSeparator() override { return Add(Item{-1, L"", MENUITEMTYPE_SEPARATOR}); }
  bool AddItem(int id, const CefString& l) override {
    return Add(Item{id, l.ToWString(), MENUITEMTYPE_COMMAND});
  }
  bool AddCheckItem(int id, const CefString& l) override {
    return Add(Item{id, l.ToWString(), MENUITEMTYPE_CHECK});
  }
  bool AddRadioItem(int id, const CefString& l, int) override {
    return Add(Item{id, l.ToWString(), MENUITEMTYPE_RADIO});
  }
  bool InsertSeparatorAt(int index) override {
    return Insert(index, Item{-1, L"", MENUITEMTYPE_SEPARATOR});
  }
  bool InsertItemAt(int index, int id, const CefString& l) override {
    return Insert(index, Item{id, l.ToWString(), MENUITEMTYPE_COMMAND});
  }
  bool Remove(int id) override { return RemoveAt(GetIndexOf(id)); }
  bool RemoveAt(int index) override {
    if (!At(index)) return false;
    items.erase(items.begin() + index);
    return true;
  }
  int GetIndexOf(int id) override {
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].id == id) return static_cast<int>(i);
    }
    return -1;
  }
  int GetCommandIdAt(int index) override { return At(index) ? At(index)->id : -1; }
  bool SetCommandIdAt(int index, int id) override { return At(index) && (At(index)->id = id, true); }
  CefString GetLabel(int id) override { return GetLabelAt(GetIndexOf(id)); }
  CefString GetLabelAt(int index) override { return At(index) ? At(index)->label : L""; }
  bool SetLabel(int id, const CefString& l) override { return SetLabelAt(GetIndexOf(id), l); }
  bool SetLabelAt(int index, const CefString& l) override {
    return At(index) && (At(index)->label = l.ToWString(), true);
  }
  MenuItemType GetType(int id) override { return GetTypeAt(GetIndexOf(id)); }
  MenuItemType GetTypeAt(int index) override { return At(index) ? At(index)->type : MENUITEMTYPE_NONE; }
  bool IsVisible(int id) override { return IsVisibleAt(GetIndexOf(id)); }
  bool IsVisibleAt(int index) override { return At(index) && At(index)->visible; }
  bool SetVisible(int id, bool v) override { return SetVisibleAt(GetIndexOf(id), v); }
  bool SetVisibleAt(int index, bool v) override { return At(index) && (At(index)->visible = v, true); }
  bool IsEnabled(int id) override { return IsEnabledAt(GetIndexOf(id)); }
  bool IsEnabledAt(int index) override { return At(index) && At(index)->enabled; }
  bool SetEnabled(int id, bool v) override { return SetEnabledAt(GetIndexOf(id), v); }
  bool SetEnabledAt(int index, bool v) override { return At(index) && (At(index)->enabled = v, true); }
  bool IsChecked(int id) override { return IsCheckedAt(GetIndexOf(id)); }
  bool IsCheckedAt(int index) override { return At(index) && At(index)->checked; }
  bool SetChecked(int id, bool v) override { return SetCheckedAt(GetIndexOf(id), v); }
  bool SetCheckedAt(int index, bool v) override { return At(index) && (At(index)->checked = v, true); }

 private:
  Item* At(int index) {
    return index >= 0 && index < static_cast<int>(items.size()) ? &items[index] : nullptr;
  }
  bool Add(Item item) {
    items.push_back(item);
    return true;
  }
  bool Insert(int index, Item item) {
    if (index < 0 || index > static_cast<int>(items.size())) return false;
    items.insert(items.begin() + index, item);
    return true;
  }
  Alive alive_;
  IMPLEMENT_REFCOUNTING(FakeMenuModel);
};

class FakeMenuParams : public CefContextMenuParams {
 public:
  int GetXCoord() override { return 5; }
  int GetYCoord() override { return 6; }
  TypeFlags GetTypeFlags() override { return CM_TYPEFLAG_SELECTION; }
  CefString GetLinkUrl() override { return L"http://ours.test/\u00DF"; }
  CefString GetUnfilteredLinkUrl() override { return CefString(); }
  CefString GetSourceUrl() override { return CefString(); }
  bool HasImageContents() override { return false; }
  CefString GetPageUrl() override { return CefString(); }
  CefString GetFrameUrl() override { return CefString(); }
  CefString GetFrameCharset() override { return CefString(); }
  MediaType GetMediaType() override { return CM_MEDIATYPE_NONE; }
  MediaStateFlags GetMediaStateFlags() override { return CM_MEDIAFLAG_NONE; }
  CefString GetSelectionText() override { return L"W\u00F6rter"; }
  CefString GetMisspelledWord() override { return CefString(); }
  bool IsEditable() override { return false; }
  bool IsSpellCheckEnabled() override { return false; }
  EditStateFlags GetEditStateFlags() override { return CM_EDITFLAG_CAN_COPY; }
  bool IsCustomMenu() override { return false; }
  bool IsPepperMenu() override { return false; }

 private:
  Alive alive_;
  IMPLEMENT_REFCOUNTING(FakeMenuParams);
};

class FakeRunMenuCallback : public CefRunContextMenuCallback {
 public:
  void Continue(int id, EventFlags flags) override { Record("Continue " + N(id) + " " + N(flags)); }
  void Cancel() override { Record("Cancel"); }

 private:
  Alive alive_;
  IMPLEMENT_REFCOUNTING(FakeRunMenuCallback);
};

class FakeDragData : public CefDragData {
 public:
  explicit FakeDragData(const std::wstring& url) : url_(url) {}
  CefRefPtr<CefDragData> Clone() override { return new FakeDragData(url_ + L"#copy"); }
  bool IsReadOnly() override { return true; }
  bool IsLink() override { return true; }
  bool IsFragment() override { return false; }
  bool IsFile() override { return false; }
  CefString GetLinkURL() override { return url_; }
  CefString GetLinkTitle() override { return L"\u00DCber"; }
  CefString GetLinkMetadata() override { return CefString(); }
  CefString GetFragmentText() override { return CefString(); }
  CefString GetFragmentHtml() override { return CefString(); }
  CefString GetFragmentBaseURL() override { return CefString(); }
  CefString GetFileName() override { return CefString(); }

 private:
  std::wstring url_;
  Alive alive_;
  IMPLEMENT_REFCOUNTING(FakeDragData);
};

class FakeDownloadItem : public CefDownloadItem {
 public:
  bool IsValid() override { return true; }
  bool IsInProgress() override { return true; }
  bool IsComplete() override { return false; }
  bool IsCanceled() override { return false; }
  int64 GetCurrentSpeed() override { return 1000; }
  int GetPercentComplete() override { return -1; }
  int64 GetTotalBytes() override { return -1; }
  int64 GetReceivedBytes() override { return 10; }
  CefString GetFullPath() override { return CefString(); }
  uint32 GetId() override { return 3; }
  CefString GetURL() override { return CefString(); }
  CefString GetOriginalUrl() override { return CefString(); }
  CefString GetSuggestedFileName() override { return L"\u00C4pfel.txt"; }
  CefString GetContentDisposition() override { return CefString(); }
  CefString GetMimeType() override { return CefString(); }

 private:
  Alive alive_;
  IMPLEMENT_REFCOUNTING(FakeDownloadItem);
};

class FakeBeforeDownloadCallback : public CefBeforeDownloadCallback {
 public:
  void Continue(const CefString& path, bool show_dialog) override {
    Record("Continue " + U8(path) + " " + N(show_dialog));
  }

 private:
  Alive alive_;
  IMPLEMENT_REFCOUNTING(FakeBeforeDownloadCallback);
};

class FakeDownloadItemCallback : public CefDownloadItemCallback {
 public:
  void Cancel() override { Record("Cancel"); }
  void Pause() override { Record("Pause"); }
  void Resume() override { Record("Resume"); }

 private:
  Alive alive_;
  IMPLEMENT_REFCOUNTING(FakeDownloadItemCallback);
};

}  // namespace binding_test
