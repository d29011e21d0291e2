// The page's context menu, the inspector item and the menu switches of the web view.
#include "view/context_menu.h"

#include "component/area_plugin.h"
#include "view/cef_client.h"
#include "view/cef_text.h"
#include "view/web_view_impl.h"

const char kInspectorWindowTitle[] = "Inspect Element";

namespace {

// One line of the edit menu: a command (id, label key, the edit-state flag that enables it) or
// a separator (id 0). Only "copy" stands in the menu of a selection that cannot be edited.
struct EditMenuLine {
  int id;
  const char* key;
  int enabledBy;
  bool editableOnly;
};

const EditMenuLine kEditMenu[] = {
    {MENU_ID_UNDO, "QMUndo", CM_EDITFLAG_CAN_UNDO, true},
    {MENU_ID_REDO, "QMRedo", CM_EDITFLAG_CAN_REDO, true},
    {0, nullptr, 0, true},
    {MENU_ID_CUT, "QMCut", CM_EDITFLAG_CAN_CUT, true},
    {MENU_ID_COPY, "QMCopy", CM_EDITFLAG_CAN_COPY, false},
    {MENU_ID_PASTE, "QMPaste", CM_EDITFLAG_CAN_PASTE, true},
    {MENU_ID_DELETE, "QMDelete", CM_EDITFLAG_CAN_DELETE, true},
    {0, nullptr, 0, true},
    {MENU_ID_SELECT_ALL, "QMSelectAll", CM_EDITFLAG_CAN_SELECT_ALL, true},
};

// The page menu: all left enabled, whatever the history holds.
struct PageMenuLine {
  int id;
  const char* key;
};

const PageMenuLine kPageMenu[] = {
    {MENU_ID_BACK, "QMBack"},
    {MENU_ID_FORWARD, "QMForward"},
    {MENU_ID_RELOAD, "QMReload"},
    {0, nullptr},
    {MENU_ID_PRINT, "QMPrint"},
};

void AddEditMenu(CefMenuModel& model, bool editable, int editState) {
  for (const EditMenuLine& line : kEditMenu) {
    if (line.editableOnly && !editable) continue;
    if (line.id == 0) {
      model.AddSeparator();
      continue;
    }
    model.AddItem(line.id, LocalizedMenuLabel(line.key));
    model.SetEnabledAt(model.GetCount() - 1, (editState & line.enabledBy) != 0);
  }
}

void AddPageMenu(CefMenuModel& model) {
  for (const PageMenuLine& line : kPageMenu) {
    if (line.id == 0)
      model.AddSeparator();
    else
      model.AddItem(line.id, LocalizedMenuLabel(line.key));
  }
}

}  // namespace

CefString LocalizedMenuLabel(const char* key) {
  zorv::VString label;
  VSurfpaneComponentCEF* primary = VSurfpaneComponentCEF::GetPrimary();
  zorv::ILocalizer* localizer = primary != nullptr ? primary->GetLocalizer() : nullptr;
  // The localizer's answer is not looked at: a key it lacks gives what it left in the label.
  if (localizer != nullptr) localizer->LocalizeByKey(zorv::VString(key), label);
  return ToCefString(label);
}

std::atomic<long> stdClient::sLive{0};

stdClient::stdClient() { ++sLive; }
stdClient::~stdClient() { --sLive; }
long stdClient::GetLiveCount() { return sLive.load(); }

// ---------------------------------------------------------------------------------------------
// CefKzClient as the context-menu handler (UI thread).

void CefKzClient::OnBeforeContextMenu(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>,
                                      CefRefPtr<CefContextMenuParams> params,
                                      CefRefPtr<CefMenuModel> model) {
  // Detached: the menu stays as CEF proposed it.
  if (GetOwner() == nullptr || model.get() == nullptr) return;

  model->Clear();
  if (!fContextMenuEnabled.load()) return;  // an empty model: CEF shows no menu

  const int type = params.get() != nullptr ? params->GetTypeFlags() : CM_TYPEFLAG_NONE;
  if ((type & (CM_TYPEFLAG_SELECTION | CM_TYPEFLAG_EDITABLE)) != 0) {
    // A selection or an editable field takes the edit menu, even on a page.
    AddEditMenu(*model, (type & CM_TYPEFLAG_EDITABLE) != 0, params->GetEditStateFlags());
  } else if ((type & (CM_TYPEFLAG_PAGE | CM_TYPEFLAG_FRAME)) != 0) {
    AddPageMenu(*model);
  }
  // A link or medium alone adds nothing of its own; no flag at all gets not even the inspector.
  if (type != CM_TYPEFLAG_NONE && fInspectorEnabled.load()) {
    if (model->GetCount() > 0) model->AddSeparator();
    model->AddItem(kMenuIdInspectElement, LocalizedMenuLabel("QMInspectElement"));
  }
}

bool CefKzClient::OnContextMenuCommand(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame>,
                                       CefRefPtr<CefContextMenuParams> params, int command_id,
                                       CefContextMenuHandler::EventFlags) {
  // Detached: every command counts as handled and nothing runs, not even CEF's own.
  if (GetOwner() == nullptr) return true;
  // CEF runs its own command for every other id, and for the inspector's once it is switched
  // off.
  if (command_id != kMenuIdInspectElement || !fInspectorEnabled.load()) return false;

  CefRefPtr<CefBrowserHost> host = browser.get() != nullptr ? browser->GetHost() : nullptr;
  if (host.get() == nullptr) return true;
  const CefPoint inspectAt = params.get() != nullptr
                                 ? CefPoint(params->GetXCoord(), params->GetYCoord())
                                 : CefPoint(0, 0);
  // A popup owned by the browser's own window: overlapped, clipping, visible, CEF's default
  // place and size, no extended style, no menu, windowed rendering.
  CefWindowInfo window;
  window.SetAsPopup(host->GetWindowHandle(), kInspectorWindowTitle);
  CefRefPtr<CefClient> client = new stdClient();
  CefBrowserSettings settings;
  host->ShowDevTools(window, client, settings, inspectAt);
  return true;
}

// The switches: each one bool, written whole on the task that sets it and read at the next
// menu or command.
void CefKzClient::SetContextMenuEnabled(bool enabled) { fContextMenuEnabled.store(enabled); }

void CefKzClient::SetInspectorEnabled(bool enabled) {
  fInspectorEnabled.store(enabled);
  if (enabled) return;
  // Switching it off closes an open developer-tools window (CEF carries the close to its UI
  // thread); without a browser only the flag changes.
  CefRefPtr<CefBrowser> browser = GetBrowser();
  if (browser.get() == nullptr) return;
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  if (host.get() != nullptr) host->CloseDevTools();
}

bool CefKzClient::IsContextMenuEnabled() const { return fContextMenuEnabled.load(); }
bool CefKzClient::IsInspectorEnabled() const { return fInspectorEnabled.load(); }

// ---------------------------------------------------------------------------------------------
// The web view's options ContextMenuEnabled and InspectorEnabled. The client exists from
// attaching on, and the web view calls these only after that; before, the setters change
// nothing and the getters answer off (no menu can appear without a client).

void XWebViewCEF::SetContextMenuEnabled(bool on) {
  CefRefPtr<CefKzClient> client = GetClient();
  if (client.get() != nullptr) client->SetContextMenuEnabled(on);
}

void XWebViewCEF::SetInspectorEnabled(bool on) {
  CefRefPtr<CefKzClient> client = GetClient();
  if (client.get() != nullptr) client->SetInspectorEnabled(on);
}

bool XWebViewCEF::IsContextMenuEnabled() {
  CefRefPtr<CefKzClient> client = GetClient();
  return client.get() != nullptr && client->IsContextMenuEnabled();
}

bool XWebViewCEF::IsInspectorEnabled() {
  CefRefPtr<CefKzClient> client = GetClient();
  return client.get() != nullptr && client->IsInspectorEnabled();
}
