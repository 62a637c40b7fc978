// Operation: what lets the server run for many users beside its connections
// (HttpServer): the size limit of a body, a request rate limit per client address
// (HTTP 429), the health check "/health" (200 while the database answers, else 503,
// with details), a one-line log per request (or every N-th), and an answer instead of
// a crash when a script fails.
#pragma once

#include <cstddef>

namespace httplib {
class Server;
}
class HttpServer;
class RateLimiter;
class Store;
struct Options;

// A sync request's body at most (documents, covers); other requests take 64 KiB.
inline constexpr size_t kMaxSyncBody = 16u << 20;

// `front`, when given, adds its connections and workers to the health check's details.
void setUpOperation(httplib::Server& server, Store& store, const Options& options,
                    RateLimiter& limiter, const HttpServer* front = nullptr);
