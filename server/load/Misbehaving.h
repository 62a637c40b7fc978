// Misbehaving: clients that would take a server down that gives each connection a
// thread, run beside the normal load: slow ones that send their request a byte a
// second and never finish it, and connections that send nothing at all. Each connects
// from a loopback address of its own (127.0.1.x for the slow ones, 127.0.2.x and on for
// the idle ones, forty to an address) to the server on this machine; a connection the
// server closes is opened again, so the pressure stays until stop().
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

class Misbehaving {
 public:
  Misbehaving(std::string host, int port, int slow, int idle);
  ~Misbehaving() { stop(); }
  void stop();

  int64_t closedByServer() const { return closed_; }  // deadlines and refusals
  int64_t opened() const { return opened_; }

 private:
  struct Client {
    int fd = -1;
    std::string from;
    bool slow = false;
    size_t sent = 0;
  };
  void run();
  void open(Client& c);

  std::string host_;
  int port_;
  std::vector<Client> clients_;
  std::atomic<bool> stop_ = false;
  std::atomic<int64_t> closed_ = 0, opened_ = 0;
  std::thread thread_;
};
