#include "view/widget_procs.h"

#include <windowsx.h>

#include <deque>

#include "component/web_view.h"
#include "include/web_view_listener.h"
#include "view/cef_client.h"
#include "view/owner_calls.h"
#include "view/web_view_impl.h"
#include "view/window_maps.h"

const wchar_t kRenderWidgetClass[] = L"Chrome_RenderWidgetHostHWND";

namespace {

// The new or going child of a WM_PARENTNOTIFY is the page's render window.
bool IsRenderWindow(HWND child) {
  wchar_t name[256] = {0};
  if (child == nullptr || GetClassNameW(child, name, 256) == 0) return false;
  return lstrcmpW(name, kRenderWidgetClass) == 0;
}

// Characters of VK_PACKET key-downs passed on and not yet seen, oldest first (the window
// procedures run on the thread that owns the windows): the characters the loop translates from
// them go on too. A few at most are ever pending; the oldest are dropped beyond that.
struct PacketCharacter {
  HWND widget;
  WPARAM character;
};
thread_local std::deque<PacketCharacter> tPacketCharacters;
const size_t kMaxPacketCharacters = 64;

bool TakePacketCharacter(HWND widget, WPARAM character) {
  for (auto it = tPacketCharacters.begin(); it != tPacketCharacters.end(); ++it) {
    if (it->widget == widget && it->character == character) {
      tPacketCharacters.erase(tPacketCharacters.begin(), it + 1);
      return true;
    }
  }
  return false;
}

LRESULT PassOn(WNDPROC saved, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (saved == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return CallWindowProcW(saved, hwnd, message, wParam, lParam);
}

}  // namespace

HWND CefKzClient::GetOwnerHostWindow() const {
  zorv::VCriticalSectionLocker lock(fStateLock);
  return fOwner != nullptr ? fOwner->GetHostWindow() : nullptr;
}

void CefKzClient::SubclassRenderWidget() {
  if (GetBrowser().get() == nullptr) return;
  HWND widget = GetBrowserWidget();
  if (widget == nullptr || GetRenderWidget() != nullptr) return;
  HWND render = FindWindowExW(widget, nullptr, kRenderWidgetClass, nullptr);
  if (render == nullptr) return;
  // A render window registered by its creation notice meanwhile wins.
  SubclassRenderWindow(render, false);
}

LRESULT CALLBACK BrowserWidgetWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CefKzClient::ClientWindows found;
  if (!CefKzClient::FindWindowsOf(hwnd, &found))
    return DefWindowProcW(hwnd, message, wParam, lParam);
  CefKzClient* client = found.client.get();
  const WNDPROC saved = found.savedBrowserWidgetProc;

  switch (message) {
    case WM_PARENTNOTIFY: {
      const UINT event = LOWORD(wParam);
      if ((event == WM_CREATE || event == WM_DESTROY) && client->GetBrowser().get() != nullptr &&
          IsRenderWindow(reinterpret_cast<HWND>(lParam))) {
        if (event == WM_CREATE) {
          client->SubclassRenderWindow(reinterpret_cast<HWND>(lParam));
        } else {
          // Whichever render window is going, the registered one is put back and let go.
          client->ReleaseRenderWindow();
        }
      }
      break;
    }
    case WM_KEYDOWN: {
      // Text from an input method (a VK_PACKET key-down carries its character in lParam's high
      // word, where the mark would change it) goes to the page as its other messages do.
      if (wParam == VK_PACKET) {
        if (tPacketCharacters.size() >= kMaxPacketCharacters) tPacketCharacters.pop_front();
        tPacketCharacters.push_back(PacketCharacter{hwnd, HIWORD(lParam)});
        break;
      }
      if (lParam & kHostSeenMark)
        return PassOn(saved, hwnd, message, wParam, lParam & ~kHostSeenMark);
      // Without an owner (after detach), or without a host window to hear it, the key goes on.
      HWND host = client->GetOwnerHostWindow();
      if (host == nullptr) break;
      PostMessageW(host, WM_KEYDOWN, wParam, lParam);
      return 0;
    }
    case WM_CHAR:
      // The message loop translates the key-down that came back from the host into a WM_CHAR
      // with the same lParam, mark included: that one is the page's text and goes on with the
      // mark cleared. Every other WM_CHAR (the one translated from the first, unmarked
      // key-down among them) is swallowed.
      if (lParam & kHostSeenMark)
        return PassOn(saved, hwnd, message, wParam, lParam & ~kHostSeenMark);
      if (TakePacketCharacter(hwnd, wParam)) break;
      return 0;
    default:
      break;
  }
  return PassOn(saved, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK RenderWidgetWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CefKzClient::ClientWindows found;
  if (!CefKzClient::FindWindowsOf(hwnd, &found))
    return DefWindowProcW(hwnd, message, wParam, lParam);
  CefKzClient* client = found.client.get();
  // Without an owner (after detach) every message is answered 0.
  if (client->GetOwner() == nullptr) return 0;
  const WNDPROC saved = found.savedRenderWidgetProc;

  switch (message) {
    case WM_PARENTNOTIFY: {
      const UINT event = LOWORD(wParam);
      if (event != WM_LBUTTONDOWN && event != WM_RBUTTONDOWN && event != WM_MBUTTONDOWN) break;
      // A press in a child window of the page: the page's own procedure first, then the host
      // is asked to focus the web view when it is not focused and can take the focus. The
      // call counts as in flight, so that a host task replacing the listener meanwhile waits
      // until it has returned.
      CefKzClient::OwnerCall call(client);
      const LRESULT result = PassOn(saved, hwnd, message, wParam, lParam);
      XWebViewCEF* owner = call.Owner();
      IWebViewListener* listener = call.Listener();
      VWebView* view = owner != nullptr ? owner->GetHostView() : nullptr;
      if (listener != nullptr && view != nullptr &&
          zorv::IFocusable::sFocus != static_cast<zorv::IFocusable*>(view) && view->IsEnabled())
        listener->OnFocusRequested();
      return result;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      // Without a host window there is nobody to hand the press to: the page keeps it.
      HWND host = client->GetOwnerHostWindow();
      if (host == nullptr) break;
      POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      MapWindowPoints(hwnd, host, &point, 1);
      return SendMessageW(host, message, wParam, MAKELPARAM(point.x, point.y));
    }
    default:
      break;
  }
  return PassOn(saved, hwnd, message, wParam, lParam);
}
