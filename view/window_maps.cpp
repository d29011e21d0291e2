#include "view/window_maps.h"

#include <map>

#include "view/cef_client.h"
#include "view/widget_procs.h"
#include "zorv/zorv.h"

namespace {

// Built at load time in this order (render map, widget map, lock) and destroyed in reverse.
std::map<HWND, CefKzClient*> sRenderWidgetMap;
std::map<HWND, CefKzClient*> sBrowserWidgetMap;
zorv::VCriticalSection sMapLock;

CefKzClient* FindIn(const std::map<HWND, CefKzClient*>& map, HWND hwnd) {
  zorv::VCriticalSectionLocker lock(sMapLock);
  auto it = map.find(hwnd);
  return it == map.end() ? nullptr : it->second;
}

// Removes the entry for hwnd when it names this client; an entry of another client stays.
void EraseEntry(std::map<HWND, CefKzClient*>& map, HWND hwnd, const CefKzClient* client) {
  auto it = map.find(hwnd);
  if (it != map.end() && it->second == client) map.erase(it);
}

// Puts the saved procedure back on a window this client subclassed (map lock held): only when
// the window still exists, its procedure is still ours and the map still gives it to this
// client. A handle that names another window by now, or a window that someone else subclassed
// on top of ours, keeps its procedure.
void RestoreLocked(const std::map<HWND, CefKzClient*>& map, HWND hwnd, WNDPROC ours,
                   WNDPROC saved, const CefKzClient* client) {
  if (hwnd == nullptr || saved == nullptr || !IsWindow(hwnd)) return;
  auto it = map.find(hwnd);
  if (it == map.end() || it->second != client) return;
  if (GetWindowLongPtrW(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(ours)) return;
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
}

WNDPROC Install(HWND hwnd, WNDPROC proc) {
  return reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}

void EraseClient(std::map<HWND, CefKzClient*>& map, CefKzClient* client) {
  for (auto it = map.begin(); it != map.end();) {
    if (it->second == client)
      it = map.erase(it);
    else
      ++it;
  }
}

}  // namespace

CefKzClient* FindClientByBrowserWidget(HWND hwnd) { return FindIn(sBrowserWidgetMap, hwnd); }

CefKzClient* FindClientByRenderWidget(HWND hwnd) { return FindIn(sRenderWidgetMap, hwnd); }

CefKzClient* FindClientByWindow(HWND hwnd) {
  CefKzClient* client = FindClientByBrowserWidget(hwnd);
  return client != nullptr ? client : FindClientByRenderWidget(hwnd);
}

void CefKzClient::RegisterBrowserWidget(CefKzClient* client, HWND hwnd) {
  zorv::VCriticalSectionLocker lock(sMapLock);
  client->fBrowserWidget = hwnd;
  sBrowserWidgetMap[hwnd] = client;
}

void CefKzClient::RegisterRenderWidget(CefKzClient* client, HWND hwnd) {
  zorv::VCriticalSectionLocker lock(sMapLock);
  client->fRenderWidget = hwnd;
  sRenderWidgetMap[hwnd] = client;
}

void CefKzClient::UnregisterBrowserWidget(CefKzClient* client, HWND hwnd) {
  zorv::VCriticalSectionLocker lock(sMapLock);
  client->fBrowserWidget = nullptr;
  EraseEntry(sBrowserWidgetMap, hwnd, client);
}

void CefKzClient::UnregisterRenderWidget(CefKzClient* client, HWND hwnd) {
  zorv::VCriticalSectionLocker lock(sMapLock);
  client->fRenderWidget = nullptr;
  EraseEntry(sRenderWidgetMap, hwnd, client);
}

HWND CefKzClient::GetBrowserWidget() const {
  zorv::VCriticalSectionLocker lock(sMapLock);
  return fBrowserWidget;
}

HWND CefKzClient::GetRenderWidget() const {
  zorv::VCriticalSectionLocker lock(sMapLock);
  return fRenderWidget;
}

bool CefKzClient::SubclassBrowserWidgetWindow(HWND widget) {
  if (widget == nullptr) return false;
  zorv::VCriticalSectionLocker lock(sMapLock);
  if (fWindowsReleased) return false;
  fBrowserWidget = widget;
  sBrowserWidgetMap[widget] = this;
  fSavedBrowserWidgetProc = Install(widget, &BrowserWidgetWndProc);
  return true;
}

bool CefKzClient::SubclassRenderWindow(HWND render, bool replace) {
  if (render == nullptr) return false;
  zorv::VCriticalSectionLocker lock(sMapLock);
  if (fWindowsReleased || (!replace && fRenderWidget != nullptr)) return false;
  ReleaseRenderWindowLocked();
  fRenderWidget = render;
  sRenderWidgetMap[render] = this;
  fSavedRenderWidgetProc = Install(render, &RenderWidgetWndProc);
  return true;
}

void CefKzClient::ReleaseRenderWindow() {
  zorv::VCriticalSectionLocker lock(sMapLock);
  ReleaseRenderWindowLocked();
}

void CefKzClient::ReleaseRenderWindowLocked() {
  if (fRenderWidget == nullptr) return;
  RestoreLocked(sRenderWidgetMap, fRenderWidget, &RenderWidgetWndProc, fSavedRenderWidgetProc,
                this);
  EraseEntry(sRenderWidgetMap, fRenderWidget, this);
  fRenderWidget = nullptr;
}

void CefKzClient::RestoreSubclassedWindows() {
  zorv::VCriticalSectionLocker lock(sMapLock);
  fWindowsReleased = true;
  if (fBrowserWidget != nullptr) {
    RestoreLocked(sBrowserWidgetMap, fBrowserWidget, &BrowserWidgetWndProc,
                  fSavedBrowserWidgetProc, this);
    EraseEntry(sBrowserWidgetMap, fBrowserWidget, this);
    fBrowserWidget = nullptr;
  }
  ReleaseRenderWindowLocked();
}

bool CefKzClient::LiftRenderWidgetSubclass(HWND render) {
  zorv::VCriticalSectionLocker lock(sMapLock);
  if (render == nullptr || render != fRenderWidget || fSavedRenderWidgetProc == nullptr) return false;
  if (GetWindowLongPtrW(render, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&RenderWidgetWndProc))
    return false;
  SetWindowLongPtrW(render, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(fSavedRenderWidgetProc));
  return true;
}

void CefKzClient::ReinstallRenderWidgetSubclass(HWND render) {
  zorv::VCriticalSectionLocker lock(sMapLock);
  // Not when the window went, was replaced or the client let go of its windows meanwhile; the
  // saved procedure stays as it was.
  if (fWindowsReleased || render == nullptr || render != fRenderWidget || !IsWindow(render)) return;
  SetWindowLongPtrW(render, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RenderWidgetWndProc));
}

bool CefKzClient::AddRefIfAlive() const {
  int32_t count = fRefCount.load(std::memory_order_acquire);
  while (count > 0) {
    if (fRefCount.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel)) return true;
  }
  return false;
}

bool CefKzClient::FindWindowsOf(HWND hwnd, ClientWindows* out) {
  zorv::VCriticalSectionLocker lock(sMapLock);
  auto it = sBrowserWidgetMap.find(hwnd);
  if (it == sBrowserWidgetMap.end()) {
    it = sRenderWidgetMap.find(hwnd);
    if (it == sRenderWidgetMap.end()) return false;
  }
  CefKzClient* client = it->second;
  if (!client->AddRefIfAlive()) return false;
  out->client = client;     // a second reference ...
  client->Release();        // ... for the one taken above
  out->savedBrowserWidgetProc = client->fSavedBrowserWidgetProc;
  out->savedRenderWidgetProc = client->fSavedRenderWidgetProc;
  return true;
}

void ForgetClientWindows(CefKzClient* client) {
  zorv::VCriticalSectionLocker lock(sMapLock);
  EraseClient(sBrowserWidgetMap, client);
  EraseClient(sRenderWidgetMap, client);
}

size_t GetBrowserWidgetMapSize() {
  zorv::VCriticalSectionLocker lock(sMapLock);
  return sBrowserWidgetMap.size();
}

size_t GetRenderWidgetMapSize() {
  zorv::VCriticalSectionLocker lock(sMapLock);
  return sRenderWidgetMap.size();
}
