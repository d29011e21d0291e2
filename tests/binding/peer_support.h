// Shared helpers of the binding tests: the peer module, loaded from the host folder.
#pragma once

#include <windows.h>

#include <string>

#include "peer.h"

namespace binding_test {

inline std::wstring HostFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path);
  return p.substr(0, p.find_last_of(L'\\') + 1);
}

inline HMODULE Peer() {
  static HMODULE peer = LoadLibraryExW((HostFolder() + L"binding_peer.dll").c_str(), nullptr,
                                       LOAD_WITH_ALTERED_SEARCH_PATH);
  return peer;
}

template <class F>
F PeerFn(const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(Peer(), name)));
}
inline long PeerLive(const char* kind) { return PeerFn<PeerLiveFn>("peer_live")(kind); }

}  // namespace binding_test
