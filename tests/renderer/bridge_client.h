// The browser side of the real-engine bridge test: a client that records every process message
// of its browser (with the thread it arrived on) before handing it to the message router, and
// a router handler that records queries and cancellations. The page reports what its callbacks
// saw through queries whose request begins "report:" (a JSON array), which the handler answers
// at once and records as reports.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "include/cef_client.h"
#include "include/wrapper/cef_message_router.h"

namespace real_test {

// One process message as it arrived, its arguments as text ("i:5", "b:1", "s:text").
struct Received {
  std::string name;
  std::vector<std::string> args;
  DWORD thread = 0;
};

struct Query {
  int64 id = 0;
  std::string request;
  bool persistent = false;
  bool main_frame = false;
  int64 frame_id = 0;
  CefRefPtr<CefMessageRouterBrowserSide::Callback> callback;
};

class QueryRecorder : public CefMessageRouterBrowserSide::Handler {
 public:
  bool OnQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int64 query_id,
               const CefString& request, bool persistent,
               CefRefPtr<Callback> callback) override;
  void OnQueryCanceled(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                       int64 query_id) override;

  std::vector<Query> queries;      // not reports, in arrival order
  std::vector<std::string> reports;  // the JSON arrays of "report:" queries
  std::vector<int64> canceled;
};

class BridgeClient : public CefClient, public CefLifeSpanHandler, public CefLoadHandler,
                     public CefDisplayHandler {
 public:
  BridgeClient();

  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId source_process,
                                CefRefPtr<CefProcessMessage> message) override;
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;
  void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                 int httpStatusCode) override;
  bool OnConsoleMessage(CefRefPtr<CefBrowser> browser, const CefString& message,
                        const CefString& source, int line) override;

  // Sends a message with string arguments to the renderer.
  bool Send(const std::wstring& name, const std::vector<std::wstring>& args);
  // Sends the router's success answer for a request, as the browser side would, bypassing it.
  bool SendRouterSuccess(int context_id, int request_id, const std::wstring& response);

  CefRefPtr<CefBrowser> browser;
  bool closed = false;
  int main_frame_loads = 0;
  std::vector<Received> received;    // every message, router messages included
  std::vector<std::string> console;  // the page's console lines
  QueryRecorder queries;

 private:
  CefRefPtr<CefMessageRouterBrowserSide> router_;
  IMPLEMENT_REFCOUNTING(BridgeClient);
};

}  // namespace real_test
