// CefKzClient::OwnerCall: one handler call of the client that uses its owner (the XWebViewCEF)
// or the owner's listener.
//
// CEF calls some handlers on its IO thread while the host's main task may be detaching the view
// and then destroying it, and a host task may replace the listener and destroy the old one. So
// a handler that needs the owner enters a call first: it reads the owner under the client's
// state lock and, when there is one, counts itself in flight under that same lock. Detaching
// clears the owner under the lock and then waits (WaitForOwnerCalls) until every call that
// entered before has left; replacing the listener does the same after storing the new one.
// Calls on the waiting thread itself (a listener that detaches the view, or replaces itself,
// from inside its own call) are not waited for: they read the owner anew at each use
// (Owner(), Listener()) and find none once the view detached.
//
// Nothing is called while the lock is held: the listener call itself runs outside it.
#pragma once

#include "view/cef_client.h"
#include "view/web_view_impl.h"

class CefKzClient::OwnerCall {
 public:
  explicit OwnerCall(CefKzClient* client);
  ~OwnerCall();
  OwnerCall(const OwnerCall&) = delete;
  OwnerCall& operator=(const OwnerCall&) = delete;

  // The owner now, or null: none when the call began, or detached since (on this thread).
  XWebViewCEF* Owner() const;
  // The owner's listener now, or null.
  IWebViewListener* Listener() const;

 private:
  CefKzClient* fClient;
  uint64_t fSerial;  // 0: entered without an owner, not in flight
};
