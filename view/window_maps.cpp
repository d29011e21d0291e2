#include "view/window_maps.h"

#include <map>

#include "view/cef_client.h"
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
  sBrowserWidgetMap.erase(hwnd);
}

void CefKzClient::UnregisterRenderWidget(CefKzClient* client, HWND hwnd) {
  zorv::VCriticalSectionLocker lock(sMapLock);
  client->fRenderWidget = nullptr;
  sRenderWidgetMap.erase(hwnd);
}

HWND CefKzClient::GetBrowserWidget() const {
  zorv::VCriticalSectionLocker lock(sMapLock);
  return fBrowserWidget;
}

HWND CefKzClient::GetRenderWidget() const {
  zorv::VCriticalSectionLocker lock(sMapLock);
  return fRenderWidget;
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
