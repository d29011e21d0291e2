// Value objects of the engine: lists, process messages, command lines, requests, responses,
// menu models, context-menu parameters, drag data, download items, navigation entries.
#ifndef CEFSIM_OBJECTS_H_
#define CEFSIM_OBJECTS_H_

#include <mutex>
#include <vector>

#include "engine.h"
#include "include/cef_context_menu_handler.h"
#include "include/cef_download_handler.h"
#include "include/cef_drag_data.h"
#include "include/cef_menu_model.h"
#include "include/cef_navigation_entry.h"
#include "include/cef_request_callback.h"
#include "include/cef_response.h"

namespace sim {

// Backs CEF's value interfaces with plain in-memory objects that the engine fills and client code
// reads or edits through CefRefPtr handles. A process message owns a list of arguments, and each
// list slot is a Value whose type tells which of the other fields counts; a default one is null.
// Lists, command lines, requests and the request callback carry a mutex, menu models and responses
// do not, and the remaining types have no setters, so they stay as constructed. Details that are
// not modelled answer with fixed values such as an empty string, zero or false.
struct Value {
  CefValueType type = VTYPE_NULL;
  bool b = false;
  int i = 0;
  double d = 0;
  std::wstring s;
};

// Here m_ guards values_ but not read_only_, which is a plain flag. MessageFromJson shows the
// order to keep: fill the list, mark it read-only, and only then let other threads see it.
class ListValueImpl : public CefListValue {
 public:
  ListValueImpl() {}
  explicit ListValueImpl(std::vector<Value> v) : values_(std::move(v)) {}
  // This is one-way: the class declares nothing that makes a read-only list writable again. Code
  // that needs to edit such a list works on a Copy().
  void SetReadOnly() { read_only_ = true; }
  // Returns a copy taken under the lock, so a caller can walk the values without holding m_ and
  // without seeing later edits.
  std::vector<Value> Values() { std::lock_guard<std::mutex> l(m_); return values_; }
  json ToJson();

  bool IsValid() override { return true; }
  bool IsOwned() override { return false; }
  bool IsReadOnly() override { return read_only_; }
  // Compares addresses, so two lists with equal contents are not the same; IsEqual is the separate
  // question.
  bool IsSame(CefRefPtr<CefListValue> that) override { return that.get() == this; }
  bool IsEqual(CefRefPtr<CefListValue> that) override;
  // Values() holds the lock only while it copies. The new list is writable even if this one is
  // read-only, because the flag starts as false and is not carried over.
  CefRefPtr<CefListValue> Copy() override { return new ListValueImpl(Values()); }
  bool SetSize(size_t size) override;
  size_t GetSize() override { std::lock_guard<std::mutex> l(m_); return values_.size(); }
  bool Clear() override;
  bool Remove(size_t index) override;
  CefValueType GetType(size_t index) override;
  bool GetBool(size_t index) override;
  int GetInt(size_t index) override;
  double GetDouble(size_t index) override;
  CefString GetString(size_t index) override;
  bool SetNull(size_t index) override;
  bool SetBool(size_t index, bool value) override;
  bool SetInt(size_t index, int value) override;
  bool SetDouble(size_t index, double value) override;
  bool SetString(size_t index, const CefString& value) override;

 private:
  bool Set(size_t index, const Value& v);
  std::mutex m_;
  std::vector<Value> values_;
  bool read_only_ = false;
  SIM_REFCOUNTING(ListValueImpl, "CefListValue");
};

class ProcessMessageImpl : public CefProcessMessage {
 public:
  // A null args is replaced by a new empty list, so args_ is never null. ToJson, IsReadOnly and
  // the renderer's Handle rely on this and use the list without a check.
  explicit ProcessMessageImpl(const std::wstring& name, CefRefPtr<ListValueImpl> args = nullptr)
      : name_(name), args_(args ? args : CefRefPtr<ListValueImpl>(new ListValueImpl())) {}
  // A deep, read-only copy of any process message.
  static CefRefPtr<ProcessMessageImpl> CopyOf(CefRefPtr<CefProcessMessage> m);
  std::wstring Name() const { return name_; }
  CefRefPtr<ListValueImpl> Args() { return args_; }
  // This is the form in which the renderer journals what it sends and records what it receives.
  json ToJson() { return json{{"name", U8(name_)}, {"args", args_->ToJson()}}; }

  bool IsValid() override { return true; }
  // The message has no flag of its own and no setter for its name, so the state of the argument
  // list is the state of the whole message.
  bool IsReadOnly() override { return args_->IsReadOnly(); }
  // The copy is read-only even while this message can still be edited. The raw pointer is fine
  // here because the returned handle takes its own reference before the temporary one is released.
  CefRefPtr<CefProcessMessage> Copy() override { return CopyOf(this).get(); }
  CefString GetName() override { return name_; }
  // Hands out the list itself and not a copy, so a value set through the returned handle becomes
  // part of this message.
  CefRefPtr<CefListValue> GetArgumentList() override { return args_.get(); }

 private:
  std::wstring name_;
  CefRefPtr<ListValueImpl> args_;
  SIM_REFCOUNTING(ProcessMessageImpl, "CefProcessMessage");
};

class CommandLineImpl : public CefCommandLine {
 public:
  CommandLineImpl() {}
  void InitFromProcess();
  std::vector<std::string> SwitchList();

  bool IsValid() override { return true; }
  bool IsReadOnly() override { return false; }
  CefRefPtr<CefCommandLine> Copy() override;
  void InitFromString(const CefString& command_line) override;
  void Reset() override;
  CefString GetCommandLineString() override;
  CefString GetProgram() override;
  void SetProgram(const CefString& program) override;
  bool HasSwitches() override;
  bool HasSwitch(const CefString& name) override;
  CefString GetSwitchValue(const CefString& name) override;
  void AppendSwitch(const CefString& name) override;
  void AppendSwitchWithValue(const CefString& name, const CefString& value) override;
  bool HasArguments() override;
  void AppendArgument(const CefString& argument) override;
  void PrependWrapper(const CefString& wrapper) override;

 private:
  void ParseArgs(const std::vector<std::wstring>& argv);
  std::mutex m_;
  std::wstring program_;
  // A vector of pairs keeps the switches in the order they were stored, which a map sorted by name
  // would lose. It does not prevent duplicate names by itself; that is up to the code that adds
  // them.
  std::vector<std::pair<std::wstring, std::wstring>> switches_;
  std::vector<std::wstring> arguments_;
  SIM_REFCOUNTING(CommandLineImpl, "CefCommandLine");
};

// The getters for the URL, the method and the read-only flag take m_. Those for the type, the
// transition and the identifier do not, so these three fields must keep the value they get at
// construction.
class RequestImpl : public CefRequest {
 public:
  RequestImpl(const std::wstring& url, ResourceType type, TransitionType transition, bool read_only);
  // Gives an empty, writable request: no URL, method GET, main-frame type and explicit transition.
  RequestImpl() : RequestImpl(L"", RT_MAIN_FRAME, TT_EXPLICIT, false) {}
  // Unlike the flag of a list, this one can be switched in both directions.
  void SetReadOnly(bool ro) { std::lock_guard<std::mutex> l(m_); read_only_ = ro; }
  std::wstring Url() { std::lock_guard<std::mutex> l(m_); return url_; }

  bool IsReadOnly() override { std::lock_guard<std::mutex> l(m_); return read_only_; }
  // Url() takes m_ itself. Locking here as well would deadlock, because std::mutex is not
  // recursive.
  CefString GetURL() override { return Url(); }
  void SetURL(const CefString& url) override;
  CefString GetMethod() override { std::lock_guard<std::mutex> l(m_); return method_; }
  void SetMethod(const CefString& method) override;
  CefString GetReferrerURL() override { return CefString(); }
  CefString GetHeaderByName(const CefString&) override { return CefString(); }
  // Flags are not stored: SetFlags drops its argument, so this stays 0 whatever was set before.
  int GetFlags() override { return 0; }
  void SetFlags(int) override {}
  CefString GetFirstPartyForCookies() override { return CefString(); }
  ResourceType GetResourceType() override { return type_; }
  TransitionType GetTransitionType() override { return transition_; }
  uint64 GetIdentifier() override { return id_; }

 private:
  std::mutex m_;
  std::wstring url_;
  std::wstring method_ = L"GET";
  ResourceType type_;
  TransitionType transition_;
  bool read_only_;
  uint64 id_;
  SIM_REFCOUNTING(RequestImpl, "CefRequest");
};

class ResponseImpl : public CefResponse {
 public:
  // The error arrives as a plain int and is cast without a range check, so the caller must pass a
  // number that is a cef_errorcode_t value.
  ResponseImpl(int error, int status, const std::wstring& status_text, const std::wstring& mime)
      : error_(static_cast<cef_errorcode_t>(error)), status_(status), status_text_(status_text), mime_(mime) {}
  bool IsReadOnly() override { return true; }
  cef_errorcode_t GetError() override { return error_; }
  void SetError(cef_errorcode_t error) override { error_ = error; }
  int GetStatus() override { return status_; }
  void SetStatus(int status) override { status_ = status; }
  CefString GetStatusText() override { return status_text_; }
  void SetStatusText(const CefString& t) override { status_text_ = t.ToWString(); }
  CefString GetMimeType() override { return mime_; }
  void SetMimeType(const CefString& m) override { mime_ = m.ToWString(); }
  // No headers are kept, so a lookup gives an empty string for any name.
  CefString GetHeader(const CefString&) override { return CefString(); }

 private:
  cef_errorcode_t error_;
  int status_;
  std::wstring status_text_;
  std::wstring mime_;
  SIM_REFCOUNTING(ResponseImpl, "CefResponse");
};

// Wraps the engine's continuation in done_, so that the client can answer a pending question
// later. The bool it receives is the client's decision.
class RequestCallbackImpl : public CefRequestCallback {
 public:
  explicit RequestCallbackImpl(std::function<void(bool)> done) : done_(std::move(done)) {}
  void Continue(bool allow) override;
  // Cancelling is the same as answering no, so both ways out pass through Continue and its
  // handling of done_.
  void Cancel() override { Continue(false); }

 private:
  std::mutex m_;
  std::function<void(bool)> done_;
  SIM_REFCOUNTING(RequestCallbackImpl, "CefRequestCallback");
};

// The defaults describe a normal, visible, enabled command. The group matters for radio items; the
// other Add methods leave it at 0.
struct MenuItem {
  int id = 0;
  cef_menu_item_type_t type = MENUITEMTYPE_COMMAND;
  std::wstring label;
  bool enabled = true;
  bool visible = true;
  bool checked = false;
  int group = 0;
};

// Methods that take a command id look up its index and pass it to their ...At twin, where Valid()
// does the bounds check. A new property should follow the same pair, so that the check stays in
// one place. There is no mutex, so a model must not be used from two threads at once.
class MenuModelImpl : public CefMenuModel {
 public:
  json Snapshot();
  bool IsSubMenu() override { return false; }
  bool Clear() override { items_.clear(); return true; }
  int GetCount() override { return static_cast<int>(items_.size()); }
  // A separator has no command, and its id of -1 is also what GetCommandIdAt returns for a bad
  // index. To tell the two apart, ask GetTypeAt, which gives MENUITEMTYPE_SEPARATOR for the first
  // and MENUITEMTYPE_NONE for the second.
  bool AddSeparator() override { MenuItem i; i.id = -1; i.type = MENUITEMTYPE_SEPARATOR; items_.push_back(i); return true; }
  bool AddItem(int command_id, const CefString& label) override { return Add(command_id, label, MENUITEMTYPE_COMMAND, 0); }
  bool AddCheckItem(int command_id, const CefString& label) override { return Add(command_id, label, MENUITEMTYPE_CHECK, 0); }
  bool AddRadioItem(int command_id, const CefString& label, int group_id) override { return Add(command_id, label, MENUITEMTYPE_RADIO, group_id); }
  bool InsertSeparatorAt(int index) override;
  bool InsertItemAt(int index, int command_id, const CefString& label) override;
  bool Remove(int command_id) override { return RemoveAt(GetIndexOf(command_id)); }
  bool RemoveAt(int index) override;
  int GetIndexOf(int command_id) override;
  int GetCommandIdAt(int index) override { return Valid(index) ? items_[index].id : -1; }
  bool SetCommandIdAt(int index, int command_id) override { if (!Valid(index)) return false; items_[index].id = command_id; return true; }
  CefString GetLabel(int command_id) override { return GetLabelAt(GetIndexOf(command_id)); }
  CefString GetLabelAt(int index) override { return Valid(index) ? CefString(items_[index].label) : CefString(); }
  bool SetLabel(int command_id, const CefString& label) override { return SetLabelAt(GetIndexOf(command_id), label); }
  bool SetLabelAt(int index, const CefString& label) override { if (!Valid(index)) return false; items_[index].label = label.ToWString(); return true; }
  MenuItemType GetType(int command_id) override { return GetTypeAt(GetIndexOf(command_id)); }
  MenuItemType GetTypeAt(int index) override { return Valid(index) ? items_[index].type : MENUITEMTYPE_NONE; }
  bool IsVisible(int command_id) override { return IsVisibleAt(GetIndexOf(command_id)); }
  // A bad index reads as not visible, just like a hidden item. IsEnabledAt and IsCheckedAt treat
  // it the same way, so false does not prove that the item exists.
  bool IsVisibleAt(int index) override { return Valid(index) && items_[index].visible; }
  bool SetVisible(int command_id, bool v) override { return SetVisibleAt(GetIndexOf(command_id), v); }
  bool SetVisibleAt(int index, bool v) override { if (!Valid(index)) return false; items_[index].visible = v; return true; }
  bool IsEnabled(int command_id) override { return IsEnabledAt(GetIndexOf(command_id)); }
  bool IsEnabledAt(int index) override { return Valid(index) && items_[index].enabled; }
  bool SetEnabled(int command_id, bool e) override { return SetEnabledAt(GetIndexOf(command_id), e); }
  bool SetEnabledAt(int index, bool e) override { if (!Valid(index)) return false; items_[index].enabled = e; return true; }
  bool IsChecked(int command_id) override { return IsCheckedAt(GetIndexOf(command_id)); }
  bool IsCheckedAt(int index) override { return Valid(index) && items_[index].checked; }
  bool SetChecked(int command_id, bool c) override { return SetCheckedAt(GetIndexOf(command_id), c); }
  // Changes this one item and does not look at its group, so the other radio items of the group
  // keep their state.
  bool SetCheckedAt(int index, bool c) override { if (!Valid(index)) return false; items_[index].checked = c; return true; }

 private:
  // With three items, 0 to 2 pass while -1 and 3 fail. In an empty model every index fails.
  bool Valid(int index) const { return index >= 0 && index < static_cast<int>(items_.size()); }
  // Appends without looking for the id among the existing items, so adding the same id twice
  // leaves two entries. It has no failing case and returns true to fit the interface.
  bool Add(int id, const CefString& label, cef_menu_item_type_t type, int group) {
    MenuItem i;
    i.id = id;
    i.type = type;
    i.label = label.ToWString();
    i.group = group;
    items_.push_back(i);
    return true;
  }
  std::vector<MenuItem> items_;
  SIM_REFCOUNTING(MenuModelImpl, "CefMenuModel");
};

// A fixed snapshot of where and on what the menu was opened. Links, media, selection and spelling
// are not modelled and read as empty or none.
class ContextMenuParamsImpl : public CefContextMenuParams {
 public:
  ContextMenuParamsImpl(int x, int y, int type, int edit, const std::wstring& page_url, const std::wstring& frame_url)
      : x_(x), y_(y), type_(type), edit_(edit), page_url_(page_url), frame_url_(frame_url) {}
  int GetXCoord() override { return x_; }
  int GetYCoord() override { return y_; }
  // The type is a set of bits kept as an int, and the cast only restores the enum type that the
  // interface wants.
  TypeFlags GetTypeFlags() override { return static_cast<TypeFlags>(type_); }
  CefString GetLinkUrl() override { return CefString(); }
  CefString GetUnfilteredLinkUrl() override { return CefString(); }
  CefString GetSourceUrl() override { return CefString(); }
  bool HasImageContents() override { return false; }
  CefString GetPageUrl() override { return page_url_; }
  CefString GetFrameUrl() override { return frame_url_; }
  CefString GetFrameCharset() override { return CefString("utf-8"); }
  MediaType GetMediaType() override { return CM_MEDIATYPE_NONE; }
  MediaStateFlags GetMediaStateFlags() override { return CM_MEDIAFLAG_NONE; }
  CefString GetSelectionText() override { return CefString(); }
  CefString GetMisspelledWord() override { return CefString(); }
  // Derived from the same bits as GetTypeFlags, so the two cannot disagree. For example, a type of
  // CM_TYPEFLAG_PAGE | CM_TYPEFLAG_EDITABLE is editable, and CM_TYPEFLAG_PAGE alone is not.
  bool IsEditable() override { return (type_ & CM_TYPEFLAG_EDITABLE) != 0; }
  bool IsSpellCheckEnabled() override { return false; }
  EditStateFlags GetEditStateFlags() override { return static_cast<EditStateFlags>(edit_); }
  bool IsCustomMenu() override { return false; }
  bool IsPepperMenu() override { return false; }

 private:
  int x_, y_, type_, edit_;
  std::wstring page_url_, frame_url_;
  SIM_REFCOUNTING(ContextMenuParamsImpl, "CefContextMenuParams");
};

// The link alone decides the kind: a non-empty one makes this a link, an empty one a fragment, and
// it is never a file. Exactly one of IsLink and IsFragment is therefore true.
class DragDataImpl : public CefDragData {
 public:
  explicit DragDataImpl(const std::wstring& link) : link_(link) {}
  CefRefPtr<CefDragData> Clone() override { return new DragDataImpl(link_); }
  bool IsReadOnly() override { return true; }
  bool IsLink() override { return !link_.empty(); }
  bool IsFragment() override { return link_.empty(); }
  bool IsFile() override { return false; }
  CefString GetLinkURL() override { return link_; }
  CefString GetLinkTitle() override { return CefString(); }
  CefString GetLinkMetadata() override { return CefString(); }
  CefString GetFragmentText() override { return CefString(); }
  CefString GetFragmentHtml() override { return CefString(); }
  CefString GetFragmentBaseURL() override { return CefString(); }
  CefString GetFileName() override { return CefString(); }

 private:
  std::wstring link_;
  SIM_REFCOUNTING(DragDataImpl, "CefDragData");
};

// Describes a download that has just begun: in progress, nothing received, no target path yet. No
// state changes later, so it will not report completion or cancellation.
class DownloadItemImpl : public CefDownloadItem {
 public:
  DownloadItemImpl(uint32 id, const std::wstring& url, const std::wstring& name, const std::wstring& mime)
      : id_(id), url_(url), name_(name), mime_(mime) {}
  bool IsValid() override { return true; }
  bool IsInProgress() override { return true; }
  bool IsComplete() override { return false; }
  bool IsCanceled() override { return false; }
  int64 GetCurrentSpeed() override { return 0; }
  // As the total size is given as -1, meaning unknown, no percentage can be worked out, and -1
  // says so.
  int GetPercentComplete() override { return -1; }
  int64 GetTotalBytes() override { return -1; }
  int64 GetReceivedBytes() override { return 0; }
  CefString GetFullPath() override { return CefString(); }
  uint32 GetId() override { return id_; }
  CefString GetURL() override { return url_; }
  // Redirects are not modelled, so the original URL is the same as the current one.
  CefString GetOriginalUrl() override { return url_; }
  CefString GetSuggestedFileName() override { return name_; }
  CefString GetContentDisposition() override { return CefString(); }
  CefString GetMimeType() override { return mime_; }

 private:
  uint32 id_;
  std::wstring url_, name_, mime_;
  SIM_REFCOUNTING(DownloadItemImpl, "CefDownloadItem");
};

// An immutable record of one visited page. The plain, display and original URLs are all the same
// string, and the status is the number given at construction.
class NavigationEntryImpl : public CefNavigationEntry {
 public:
  NavigationEntryImpl(const std::wstring& url, const std::wstring& title, int status)
      : url_(url), title_(title), status_(status) {}
  bool IsValid() override { return true; }
  CefString GetURL() override { return url_; }
  CefString GetDisplayURL() override { return url_; }
  CefString GetOriginalURL() override { return url_; }
  CefString GetTitle() override { return title_; }
  TransitionType GetTransitionType() override { return TT_EXPLICIT; }
  bool HasPostData() override { return false; }
  int GetHttpStatusCode() override { return status_; }

 private:
  std::wstring url_, title_;
  int status_;
  SIM_REFCOUNTING(NavigationEntryImpl, "CefNavigationEntry");
};

}  // namespace sim

#endif  // CEFSIM_OBJECTS_H_
