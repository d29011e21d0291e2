// CefFrame: a frame of a browser's page. Methods may be called on any thread; loads and edit
// commands are carried to the UI thread and never call back before they return. GetURL gives
// the last committed URL (empty for a new browser until its first commit, also right after
// LoadURL). GetSource answers asynchronously on the UI thread through a renderer round trip.
#pragma once

#include "include/cef_base.h"
#include "include/cef_request.h"
#include "include/cef_string_visitor.h"
#include "include/cef_v8.h"

class CefBrowser;

class CefFrame : public virtual CefBaseRefCounted {
 public:
  virtual bool IsValid() = 0;
  virtual void Undo() = 0;
  virtual void Redo() = 0;
  virtual void Cut() = 0;
  virtual void Copy() = 0;
  virtual void Paste() = 0;
  virtual void Delete() = 0;
  virtual void SelectAll() = 0;
  virtual void ViewSource() = 0;
  virtual void GetSource(CefRefPtr<CefStringVisitor> visitor) = 0;
  virtual void GetText(CefRefPtr<CefStringVisitor> visitor) = 0;
  virtual void LoadRequest(CefRefPtr<CefRequest> request) = 0;
  virtual void LoadURL(const CefString& url) = 0;
  virtual void LoadString(const CefString& string_val, const CefString& url) = 0;
  virtual void ExecuteJavaScript(const CefString& code, const CefString& script_url, int start_line) = 0;
  virtual bool IsMain() = 0;
  virtual bool IsFocused() = 0;
  virtual CefString GetName() = 0;
  virtual int64 GetIdentifier() = 0;
  virtual CefRefPtr<CefFrame> GetParent() = 0;
  virtual CefString GetURL() = 0;
  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
  // The frame's script context: in the renderer process only (null in the browser process).
  virtual CefRefPtr<CefV8Context> GetV8Context() = 0;
};
