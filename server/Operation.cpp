#include "Operation.h"

#include <httplib.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>

#include "HttpServer.h"
#include "Log.h"
#include "Options.h"
#include "RateLimiter.h"
#include "Scripts.h"
#include "Store.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each request is read, handled and answered on one worker thread.
thread_local std::optional<Clock::time_point> requestStart;

constexpr size_t kMaxBody = 64 * 1024;  // the scripts take GET requests without a body

// The refusal in the form of the route asked: JSON for sync, items for the scripts.
void refuseAs(const httplib::Request& req, httplib::Response& res, const std::string& message,
              int status) {
  if (isSyncPath(req.path)) {
    refuseSync(res, message, status);
  } else if (isWebPath(req.path)) {
    res.status = status;
    res.set_content(message + "\n", "text/plain; charset=utf-8");
  } else {
    refuse(res, message, status);
  }
}

// "/s/TOKEN/zaznam/ID" as "/s/-/zaznam/ID".
std::string loggedPath(const std::string& path) {
  if (path.rfind("/s/", 0) != 0) return path;
  const size_t end = path.find('/', 3);
  return "/s/-" + (end == std::string::npos ? std::string() : path.substr(end));
}

uint64_t contentLength(const httplib::Request& req) {
  return std::strtoull(req.get_header_value("Content-Length").c_str(), nullptr, 10);
}

// The client's address: the one the reverse proxy puts in its header (the last of a
// list, the one the proxy itself saw), else the peer of the connection.
std::string clientAddress(const httplib::Request& req, const std::string& header) {
  if (!header.empty() && req.has_header(header.c_str())) {
    std::string v = req.get_header_value(header.c_str());
    const size_t comma = v.rfind(',');
    if (comma != std::string::npos) v = v.substr(comma + 1);
    const size_t first = v.find_first_not_of(' ');
    const size_t last = v.find_last_not_of(' ');
    if (first != std::string::npos) return v.substr(first, last - first + 1);
  }
  // A request too malformed to be parsed has no address of its own.
  return req.remote_addr.empty() ? HttpServer::peerOfThisThread() : req.remote_addr;
}

// The memory the process holds, as the kernel counts it.
uint64_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  uint64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

void setUpOperation(httplib::Server& server, Store& store, const Options& o, RateLimiter& limiter,
                    const HttpServer* front) {
  // Connections, workers and their timeouts are HttpServer's; a body is still read here.
  // Only sync requests carry large bodies (documents, covers).
  server.set_payload_max_length(kMaxSyncBody);

  // The first line is what a health check looks at; the rest is for the operator.
  server.Get("/health", [&store, front](const httplib::Request&, httplib::Response& res) {
    const bool ok = store.healthy();
    res.status = ok ? 200 : 503;
    std::string body = ok ? "ok\n" : "database unavailable\n";
    Fields details = store.details();
    if (front != nullptr) {
      for (auto& d : front->details())
        details.push_back(std::move(d));
    }
    details.emplace_back("rss_bytes", std::to_string(residentBytes()));
    for (const auto& [name, value] : details)
      body += name + "=" + value + "\n";
    res.set_content(body, "text/plain");
  });

  const std::string header = o.addressHeader;
  // A page of the web view brings up to 50 thumbnails with it: pictures and the style
  // files count against a bucket of their own, ten times as large.
  auto pictures = std::make_shared<RateLimiter>(10.0 * o.rateLimit);
  server.set_pre_routing_handler(
      [&limiter, header, pictures](const httplib::Request& req, httplib::Response& res) {
        requestStart = Clock::now();
        if (!isSyncPath(req.path) && contentLength(req) > kMaxBody) {
          refuse(res, "Požadavek je příliš velký.", 413);
          return httplib::Server::HandlerResponse::Handled;
        }
        RateLimiter& bucket = isWebPicturePath(req.path) ? *pictures : limiter;
        if (req.path == "/health" || bucket.allow(clientAddress(req, header)))
          return httplib::Server::HandlerResponse::Unhandled;
        refuseAs(req, res, "Příliš mnoho požadavků. Zkuste to prosím znovu za chvíli.", 429);
        res.set_header("Retry-After", "1");
        return httplib::Server::HandlerResponse::Handled;
      });

  server.set_exception_handler(
      [](const httplib::Request& req, httplib::Response& res, std::exception_ptr e) {
        std::string what = "unknown";
        try {
          if (e) std::rethrow_exception(e);
        } catch (const std::exception& x) {
          what = x.what();
        } catch (...) {
        }
        serverlog::error("script failed", {{"error", what}});
        refuseAs(req, res, "Na serveru nastala chyba.", 500);
      });

  server.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    if (!res.body.empty()) return;  // a script's own refusal
    refuseAs(req, res,
             res.status == 404   ? "Neznámý skript."
             : res.status == 413 ? "Požadavek je příliš velký."
             : res.status == 414 ? "Požadavek je příliš dlouhý."
                                 : "Chybný požadavek.",
             res.status);
  });

  // The path only: the query holds e-mail addresses and messages; a shared link's
  // token, which opens a collection, is left out of it. Every N-th request is written,
  // and every one that failed on the server's side.
  const int every = o.requestLogEvery;
  auto counter = std::make_shared<std::atomic<uint64_t>>(0);
  server.set_logger(
      [header, every, counter](const httplib::Request& req, const httplib::Response& res) {
        const bool sampled = every > 0 && (*counter)++ % static_cast<uint64_t>(every) == 0;
        if ((!sampled && res.status < 500) || !serverlog::enabled(serverlog::Level::Info)) {
          requestStart.reset();
          return;
        }
        std::string ms = "-";
        if (requestStart) {
          const std::chrono::duration<double, std::milli> d = Clock::now() - *requestStart;
          char buf[32];
          std::snprintf(buf, sizeof buf, "%.2f", d.count());
          ms = buf;
          requestStart.reset();
        }
        serverlog::info("request", {{"addr", clientAddress(req, header)},
                                    {"method", req.method},
                                    {"path", loggedPath(req.path)},
                                    {"status", std::to_string(res.status)},
                                    {"bytes", std::to_string(res.body.size())},
                                    {"ms", ms}});
      });
}
