// A small HTTP server on 127.0.0.1 inside the test process, for pages the real engine loads:
// GET only, fixed answers by path, every connection answered on a thread of its own and closed
// after one response. Started on a free port by Start, stopped by Stop (or the destructor),
// which closes every socket and joins every thread.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nav_test {

class LoopbackServer {
 public:
  struct Answer {
    int status = 200;
    std::string reason = "OK";
    std::string type = "text/html";
    std::string body;
  };

  LoopbackServer() = default;
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Before Start. Paths not set are answered 404 "Not Found".
  void Set(const std::string& path, const Answer& answer);
  bool Start();
  void Stop();

  int Port() const { return fPort; }
  std::string URL(const std::string& path) const;
  // The paths asked for so far, in order.
  std::vector<std::string> Requests() const;

 private:
  void Accept();
  void Serve(SOCKET connection);

  std::map<std::string, Answer> fAnswers;
  SOCKET fListener = INVALID_SOCKET;
  int fPort = 0;
  std::thread fAcceptThread;
  mutable std::mutex fLock;
  std::vector<SOCKET> fConnections;
  std::vector<std::thread> fThreads;
  std::vector<std::string> fRequests;
  std::atomic<bool> fStopping{false};
  bool fStarted = false;
};

}  // namespace nav_test
