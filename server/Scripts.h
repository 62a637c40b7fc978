// The scripts the server speaks, under the same paths as on the vendor's host.
// Every script answers in the bracketed item form; a malformed request is refused
// with HTTP 400 and an item that says what is wrong ("ErrorCode", or "ReturnCode" 0
// with "ReturnText" for scripts that answer with a return code).
#pragma once

#include <string>
#include <string_view>

namespace httplib {
class Server;
struct Response;
}  // namespace httplib

class Content;
class Query;
class Store;

inline constexpr std::string_view kAppPath = "/produkty/software/vitrolan/app/";
inline constexpr std::string_view kProxyTestPath = "/system/funkce/test-proxy.php";
// The sync routes (docs/sync-protocol.md) answer in JSON, not in items.
inline constexpr std::string_view kSyncPath = "/sync/v1/";

struct ServerContext {
  Store& store;
  const Content& content;
  std::string homepage;  // sent at login when set
  // Behind a reverse proxy (--client-address-header): its X-Forwarded-Proto is believed.
  bool behindProxy = false;
};

void addServiceScripts(httplib::Server& server, ServerContext& ctx);
void addRecordScripts(httplib::Server& server, ServerContext& ctx);
void addSyncRoutes(httplib::Server& server, ServerContext& ctx);
// The web view of the synced collections (server/web/): the owner's pages below
// /sbirka/, shared links below /s/, their style and script below /web/.
void addWebRoutes(httplib::Server& server, ServerContext& ctx);

bool isWebPath(const std::string& path);
// The web view's pictures and static files, which a page brings many of.
bool isWebPicturePath(const std::string& path);

bool isSyncPath(const std::string& path);
// HTTP `status` with the JSON answer {"chyba": message} of the sync routes.
void refuseSync(httplib::Response& res, const std::string& message, int status = 400);

// HTTP `status` with an "ErrorCode" item holding the UTF-8 message.
void refuse(httplib::Response& res, const std::string& message, int status = 400);
// Reads "appid" and "appprefix"; false (and the query failed) when they are not ours.
bool checkApplication(Query& q);
std::string scriptPath(std::string_view script);
