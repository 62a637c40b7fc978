#include "Misbehaving.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

// A request head that never ends.
const std::string kEndless =
    "GET /produkty/software/vitrolan/app/login.php?appid=4&appprefix=vtln1&idinst=-1&verze=111 "
    "HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: " +
    std::string(100000, 'a');

}  // namespace

Misbehaving::Misbehaving(std::string host, int port, int slow, int idle)
    : host_(std::move(host)), port_(port) {
  for (int i = 0; i < slow; ++i)
    clients_.push_back({-1, "127.0.1." + std::to_string(i % 250 + 1), true, 0});
  for (int i = 0; i < idle; ++i) {
    const int address = i / 40;
    clients_.push_back(
        {-1, "127.0." + std::to_string(2 + address / 250) + "." + std::to_string(address % 250 + 1),
         false, 0});
  }
  if (!clients_.empty()) thread_ = std::thread([this] { run(); });
}

void Misbehaving::stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  for (Client& c : clients_) {
    if (c.fd >= 0) ::close(c.fd);
    c.fd = -1;
  }
}

void Misbehaving::open(Client& c) {
  if (c.fd >= 0) ::close(c.fd);
  c.fd = ::socket(AF_INET, SOCK_STREAM, 0);
  c.sent = 0;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, c.from.c_str(), &local.sin_addr);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(static_cast<uint16_t>(port_));
  inet_pton(AF_INET, host_ == "localhost" ? "127.0.0.1" : host_.c_str(), &server.sin_addr);
  if (::bind(c.fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      ::connect(c.fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
    ::close(c.fd);
    c.fd = -1;
    return;
  }
  // Above the descriptors the normal clients get: cpp-httplib waits with select(),
  // which takes none past 1023.
  const int high = ::fcntl(c.fd, F_DUPFD_CLOEXEC, 2048);
  if (high >= 0) {
    ::close(c.fd);
    c.fd = high;
  }
  ++opened_;
}

void Misbehaving::run() {
  for (Client& c : clients_) {
    if (stop_) return;
    open(c);
  }
  while (!stop_) {
    for (Client& c : clients_) {
      char buf[512];
      // Closed by the server (a deadline passed, or it refused the connection): again.
      const ssize_t n = c.fd < 0 ? 0 : ::recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
      const bool closed = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
      if (c.slow && !closed) {
        if (::send(c.fd, kEndless.data() + c.sent % kEndless.size(), 1, MSG_NOSIGNAL) == 1)
          ++c.sent;
      }
      if (closed || n > 0) {
        ++closed_;
        open(c);
      }
    }
    for (int i = 0; i < 10 && !stop_; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}
