// The process-wide window maps under concurrent use: window procedures look clients up on any
// thread while clients register and unregister their windows and go away (their destructor
// removes what is left). Every lookup answers null or a client that really holds that window.
#include "tests/view/view_harness.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <mutex>
#include <set>
#include <thread>

using namespace view_test;

// Freed memory of this executable is overwritten before it goes back, so that a lookup that
// walks a map node while another thread erases it (a lookup without the map lock) follows
// poisoned pointers and faults at once, instead of reading what the node still held.
void* operator new(size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void* operator new[](size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  std::memset(p, 0xDD, _msize(p));
  std::free(p);
}
void operator delete[](void* p) noexcept { ::operator delete(p); }
void operator delete(void* p, size_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, size_t) noexcept { ::operator delete(p); }

namespace {

HWND FakeWindow(uintptr_t n) { return reinterpret_cast<HWND>(0x20000 + n * 16); }

// The handles: every fourth one is held for the whole test by one client (the keeper), the
// others each belong to one writer thread, whose clients alone ever hold them. The held ones lie
// between the others in the maps' order, so every insertion and erasure of a writer rebalances
// the trees around them.
const uintptr_t kHandles = 64;
const int kWriters = 4, kReaders = 4;
bool IsKept(uintptr_t n) { return n % 4 == 0; }
int WriterOf(uintptr_t n) { return static_cast<int>((n / 4) % kWriters); }

struct Writer {
  std::vector<uintptr_t> handles;
  std::mutex m;
  std::set<const CefKzClient*> clients;  // every client it made, recorded before it registers
  bool Made(const CefKzClient* client) {
    std::lock_guard<std::mutex> l(m);
    return clients.count(client) != 0;
  }
};

}  // namespace

// Writers make clients, register and unregister many of their windows in both maps and let the
// clients go (the destructor removes what is left) while readers look windows up the three ways
// the window procedures do. A kept window is always found, with its keeper; any other lookup
// answers null or a client of the writer that owns the window; nothing is left at the end.
TEST(WindowMapsUnderRace, LookupsRacingRegisterUnregisterAndClientDestruction) {
  const int kLifetimes = 4000;
  std::vector<Writer> writers(kWriters);
  CefRefPtr<CefKzClient> keeper = new CefKzClient(nullptr);
  for (uintptr_t n = 0; n < kHandles; ++n) {
    if (IsKept(n)) {
      CefKzClient::RegisterBrowserWidget(keeper.get(), FakeWindow(n));
      CefKzClient::RegisterRenderWidget(keeper.get(), FakeWindow(n));
    } else {
      writers[WriterOf(n)].handles.push_back(n);
    }
  }
  std::atomic<int> writing{kWriters};
  std::atomic<long> lookups{0}, found{0}, wrong{0}, keptMissed{0};

  std::vector<std::thread> threads;
  for (int w = 0; w < kWriters; ++w) {
    threads.emplace_back([&, w] {
      Writer& me = writers[w];
      unsigned seed = 12345u + static_cast<unsigned>(w);
      auto pick = [&] {
        seed = seed * 1103515245u + 12345u;
        return FakeWindow(me.handles[(seed >> 16) % me.handles.size()]);
      };
      for (int life = 0; life < kLifetimes; ++life) {
        CefRefPtr<CefKzClient> client = new CefKzClient(nullptr);
        {
          std::lock_guard<std::mutex> l(me.m);
          me.clients.insert(client.get());
        }
        std::vector<HWND> widgets, renders;
        for (int k = 0; k < 12; ++k) {
          widgets.push_back(pick());
          renders.push_back(pick());
          CefKzClient::RegisterBrowserWidget(client.get(), widgets.back());
          CefKzClient::RegisterRenderWidget(client.get(), renders.back());
        }
        for (int k = 0; k < 12; k += 2) {
          CefKzClient::UnregisterBrowserWidget(client.get(), widgets[k]);
          CefKzClient::UnregisterRenderWidget(client.get(), renders[k + 1]);
        }
        // The last reference goes: the destructor removes whatever entries are left.
        client = nullptr;
      }
      --writing;
    });
  }
  for (int r = 0; r < kReaders; ++r) {
    threads.emplace_back([&, r] {
      unsigned seed = 777u + static_cast<unsigned>(r);
      while (writing.load() > 0) {
        seed = seed * 1103515245u + 12345u;
        const uintptr_t n = (seed >> 16) % kHandles;
        const HWND hwnd = FakeWindow(n);
        CefKzClient* client = nullptr;
        switch ((seed >> 8) % 3) {
          case 0: client = FindClientByWindow(hwnd); break;
          case 1: client = FindClientByBrowserWidget(hwnd); break;
          default: client = FindClientByRenderWidget(hwnd); break;
        }
        ++lookups;
        if (IsKept(n)) {
          if (client != keeper.get()) ++keptMissed;
          continue;
        }
        if (client == nullptr) continue;
        ++found;
        if (!writers[WriterOf(n)].Made(client)) ++wrong;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_GT(lookups.load(), 0);
  EXPECT_GT(found.load(), 0) << "no lookup ever met a writer's window";
  EXPECT_EQ(keptMissed.load(), 0) << "lookups of a window held all along that did not find its client";
  EXPECT_EQ(wrong.load(), 0) << "lookups that answered a client that never held the window";
  EXPECT_EQ(GetBrowserWidgetMapSize(), kHandles / 4);
  EXPECT_EQ(GetRenderWidgetMapSize(), kHandles / 4);
  keeper = nullptr;
  EXPECT_EQ(GetBrowserWidgetMapSize(), 0u);
  EXPECT_EQ(GetRenderWidgetMapSize(), 0u);
  EXPECT_EQ(CefKzClient::GetLiveCount(), 0);
}
