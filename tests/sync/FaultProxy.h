// A proxy on loopback between the sync client and the server that breaks requests on
// purpose: cut before the server sees the request, cut after the server answered (the
// answer is lost), or the server killed while it works on the request. The server's
// port may change (after a restart); the proxy's stays.
#pragma once

#include <signal.h>

#include <atomic>
#include <random>

#include "online/TestServers.h"

class FaultProxy : public ThreadedServer {
 public:
  enum class Porucha { Zadna, PredOdeslanim, ZtracenaOdpoved, ZabitiServeru };

  FaultProxy() {
    auto predej = [this](const httplib::Request& req, httplib::Response& res) {
      int za = 0;
      const Porucha p = dalsi(za);
      if (p == Porucha::PredOdeslanim) return prerus(req, res);
      httplib::Client server("127.0.0.1", cil.load());
      server.set_read_timeout(30, 0);
      httplib::Headers h;
      for (const char* k : {"Authorization", "IDPozadavku"}) {
        if (req.has_header(k)) h.emplace(k, req.get_header_value(k));
      }
      const std::string typ = req.get_header_value("Content-Type");
      std::thread vrah;
      if (p == Porucha::ZabitiServeru) {
        ++zabiti;
        vrah = std::thread([this, za] {
          std::this_thread::sleep_for(std::chrono::microseconds(za));
          ::kill(static_cast<pid_t>(pidServeru.load()), SIGKILL);
        });
      }
      httplib::Result r =
          req.method == "HEAD"   ? server.Head(req.target.c_str(), h)
          : req.method == "POST" ? server.Post(req.target.c_str(), h, req.body, typ.c_str())
          : req.method == "PUT"  ? server.Put(req.target.c_str(), h, req.body, typ.c_str())
                                 : server.Get(req.target.c_str(), h);
      if (vrah.joinable()) vrah.join();
      if (!r || p != Porucha::Zadna) return prerus(req, res);
      res.status = r->status;
      res.set_content(r->body, r->get_header_value("Content-Type").c_str());
    };
    server.Get(".*", predej);
    server.Post(".*", predej);
    server.Put(".*", predej);
    start();
  }

  // From now on each request breaks with this probability (0 for none).
  void nastav(double pravdepodobnost, uint32_t seed) {
    std::lock_guard lock(mutex_);
    pravdepodobnost_ = pravdepodobnost;
    rng_.seed(seed);
    if (pravdepodobnost > 0) poruch = zabiti = 0;
  }

  std::atomic<int> cil{0};
  std::atomic<qint64> pidServeru{0};
  std::atomic<int> poruch{0};
  std::atomic<int> zabiti{0};

 private:
  // The next request's fault, and for a kill the microseconds before it.
  Porucha dalsi(int& za) {
    std::lock_guard lock(mutex_);
    if (std::uniform_real_distribution<double>(0, 1)(rng_) >= pravdepodobnost_)
      return Porucha::Zadna;
    ++poruch;
    za = std::uniform_int_distribution<int>(0, 3000)(rng_);
    return static_cast<Porucha>(std::uniform_int_distribution<int>(1, 3)(rng_));
  }
  // The connection ends after the headers: the client gets no whole answer. An answer
  // to HEAD has no body to break off, so there it is a gateway error.
  static void prerus(const httplib::Request& req, httplib::Response& res) {
    if (req.method == "HEAD") {
      res.status = 502;
      return;
    }
    res.status = 200;
    res.set_content_provider(1000, "application/json",
                             [](size_t, size_t, httplib::DataSink&) { return false; });
  }

  std::mutex mutex_;
  std::mt19937 rng_{1};
  double pravdepodobnost_ = 0;
};
