#include "view/owner_calls.h"

#include <algorithm>

CefKzClient::OwnerCall::OwnerCall(CefKzClient* client) : fClient(client), fSerial(0) {
  zorv::VCriticalSectionLocker lock(client->fStateLock);
  if (client->fOwner == nullptr) return;
  fSerial = ++client->fOwnerCallSerial;
  client->fOwnerCalls.emplace_back(fSerial, GetCurrentThreadId());
}

CefKzClient::OwnerCall::~OwnerCall() {
  if (fSerial == 0) return;
  zorv::VCriticalSectionLocker lock(fClient->fStateLock);
  auto& calls = fClient->fOwnerCalls;
  for (auto it = calls.begin(); it != calls.end(); ++it) {
    if (it->first == fSerial) {
      calls.erase(it);
      break;
    }
  }
  for (HANDLE waiter : fClient->fOwnerCallWaiters) SetEvent(waiter);
}

XWebViewCEF* CefKzClient::OwnerCall::Owner() const {
  if (fSerial == 0) return nullptr;
  zorv::VCriticalSectionLocker lock(fClient->fStateLock);
  return fClient->fOwner;
}

IWebViewListener* CefKzClient::OwnerCall::Listener() const {
  XWebViewCEF* owner = Owner();
  return owner != nullptr ? owner->GetListener() : nullptr;
}

void CefKzClient::WaitForOwnerCalls() {
  const DWORD self = GetCurrentThreadId();
  HANDLE wake = nullptr;
  bool registered = false;
  uint64_t last = 0;
  for (bool first = true;; first = false) {
    {
      zorv::VCriticalSectionLocker lock(fStateLock);
      if (first) last = fOwnerCallSerial;  // the calls that began before now
      const bool busy = std::any_of(fOwnerCalls.begin(), fOwnerCalls.end(),
                                    [&](const std::pair<uint64_t, DWORD>& call) {
                                      return call.first <= last && call.second != self;
                                    });
      if (!busy) {
        if (registered) {
          fOwnerCallWaiters.erase(
              std::find(fOwnerCallWaiters.begin(), fOwnerCallWaiters.end(), wake));
        }
        break;
      }
      if (first) {
        wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        registered = wake != nullptr;
        if (registered) fOwnerCallWaiters.push_back(wake);
      }
    }
    if (!registered) {
      // Without an event the wait still ends, one scheduling turn at a time.
      SwitchToThread();
      continue;
    }
    // A listener in flight may be sending this thread a message and waiting for the answer:
    // sent messages are served while waiting, nothing else.
    const DWORD woke = MsgWaitForMultipleObjectsEx(1, &wake, INFINITE, QS_SENDMESSAGE, 0);
    if (woke == WAIT_OBJECT_0 + 1) {
      MSG msg;
      PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
  }
  if (wake != nullptr) CloseHandle(wake);
}
