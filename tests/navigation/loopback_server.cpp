/*
 * Runs a loopback HTTP listener whose accept thread hands each connection to a Serve thread.
 * Answers are set before Start and then read without a lock, while fLock guards the connections,
 * threads and request log that the threads share. Stop ends the accept thread first, then wakes
 * and joins the serving threads.
 */
#include "tests/navigation/loopback_server.h"

#include <ws2tcpip.h>

#include <sstream>

namespace nav_test {

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Set(const std::string& path, const Answer& answer) { fAnswers[path] = answer; }

bool LoopbackServer::Start() {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return false;
  // Set as soon as Winsock is up, so that Stop still cleans up when a later step here fails.
  fStarted = true;
  fListener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (fListener == INVALID_SOCKET) return false;
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // a free port
  if (bind(fListener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) return false;
  if (listen(fListener, 16) != 0) return false;
  int length = sizeof(address);
  // Binding to port 0 lets the system choose, so the actual port has to be read back for URL.
  if (getsockname(fListener, reinterpret_cast<sockaddr*>(&address), &length) != 0) return false;
  fPort = ntohs(address.sin_port);
  fAcceptThread = std::thread([this] { Accept(); });
  return true;
}

void LoopbackServer::Stop() {
  if (!fStarted) return;
  fStopping = true;
  if (fListener != INVALID_SOCKET) closesocket(fListener);
  fListener = INVALID_SOCKET;
  // Joined before fLock is taken, since Accept needs that lock; afterwards no connection or thread
  // can be added.
  if (fAcceptThread.joinable()) fAcceptThread.join();
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> hold(fLock);
    // A connection the engine opened ahead and never used ends here.
    for (SOCKET s : fConnections) shutdown(s, SD_BOTH);
    // Joined outside the lock, because Serve takes it again before it ends.
    threads.swap(fThreads);
  }
  for (std::thread& t : threads) t.join();
  WSACleanup();
  fStarted = false;
}

std::string LoopbackServer::URL(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(fPort) + path;
}

std::vector<std::string> LoopbackServer::Requests() const {
  std::lock_guard<std::mutex> hold(fLock);
  return fRequests;
}

void LoopbackServer::Accept() {
  for (;;) {
    SOCKET connection = accept(fListener, nullptr, nullptr);
    if (connection == INVALID_SOCKET) return;  // closed by Stop
    std::lock_guard<std::mutex> hold(fLock);
    if (fStopping.load()) {
      closesocket(connection);
      return;
    }
    fConnections.push_back(connection);
    fThreads.emplace_back([this, connection] { Serve(connection); });
  }
}

void LoopbackServer::Serve(SOCKET connection) {
  std::string request;
  char buffer[2048];
  // The request head may arrive in pieces; a close, an error or Stop's shutdown ends the wait
  // early.
  while (request.find("\r\n\r\n") == std::string::npos) {
    const int got = recv(connection, buffer, sizeof(buffer), 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<size_t>(got));
  }
  if (request.compare(0, 4, "GET ") == 0) {
    const size_t end = request.find(' ', 4);
    // For "GET /a.html HTTP/1.1" end is 11, so 7 characters from 4 give "/a.html"; a query string
    // stays part of the key.
    const std::string path = request.substr(4, end == std::string::npos ? std::string::npos : end - 4);
    Answer answer;
    auto it = fAnswers.find(path);
    if (it != fAnswers.end()) {
      answer = it->second;
    } else {
      answer.status = 404;
      answer.reason = "Not Found";
      answer.body = "<p>not found</p>";
    }
    {
      std::lock_guard<std::mutex> hold(fLock);
      fRequests.push_back(path);
    }
    std::ostringstream out;
    out << "HTTP/1.1 " << answer.status << " " << answer.reason << "\r\n"
        << "Content-Type: " << answer.type << "\r\n"
        << "Content-Length: " << answer.body.size() << "\r\n"
        << "Cache-Control: no-store\r\n"
        << "Connection: close\r\n\r\n"
        << answer.body;
    const std::string response = out.str();
    send(connection, response.data(), static_cast<int>(response.size()), 0);
  }
  shutdown(connection, SD_SEND);
  {
    // Unlisted before it is closed, so Stop cannot shut down a handle value that has since been
    // reused.
    std::lock_guard<std::mutex> hold(fLock);
    for (auto it = fConnections.begin(); it != fConnections.end(); ++it) {
      if (*it == connection) {
        fConnections.erase(it);
        break;
      }
    }
  }
  closesocket(connection);
}

}  // namespace nav_test
