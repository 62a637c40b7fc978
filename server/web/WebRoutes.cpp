// The web view's routes. The owner signs in with the sync account's name and password
// and gets a session cookie (32 random bytes; the store keeps their SHA-256); every form
// that changes something carries the session's CSRF token. A shared link's token (32
// random bytes as well) stands for its account in the path. Each route reads only the
// account of its session or link: a record, loan or cover of another account does not
// exist for it.
#include <httplib.h>
#include <sodium.h>

#include <ctime>

#include "Html.h"
#include "Json.h"
#include "Log.h"
#include "Scripts.h"
#include "Store.h"
#include "SyncAccounts.h"
#include "WebIndex.h"
#include "WebPages.h"
#include "WebStatic.h"

namespace {

// Read by owner() and logout(), written by sessionCookie(). A new name here leaves every cookie
// already handed out unread, so all owners would have to sign in again.
constexpr const char* kCookie = "vitrolan_relace";
// 30 days, 2592000 s. login() uses it for both the stored session's end and the cookie's Max-Age,
// so the two run out together.
constexpr int64_t kSessionSeconds = 30 * 24 * 3600;
constexpr const char* kStoreDown = "Databáze serveru není dostupná. Zkuste to prosím později.";
// No inline script or style anywhere: the pages' style and script are files.
constexpr const char* kPolicy =
    "default-src 'none'; style-src 'self'; img-src 'self'; script-src 'self'; "
    "connect-src 'self'; form-action 'self'; frame-ancestors 'none'; base-uri 'none'";

int64_t now() {
  return static_cast<int64_t>(std::time(nullptr));
}

// The day in the server's local time. Year first with leading zeros makes text order equal date
// order, which openLoans() can use against the due dates. The ten characters and their end fit in
// buf.
std::string today() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
  return buf;
}

// Called once per response: set_header adds a header rather than replacing it. sendPage() and
// redirect() call it themselves, so only answers made without them, as in cover() and
// staticFile(), need to call it directly.
void securityHeaders(httplib::Response& res) {
  res.set_header("Content-Security-Policy", kPolicy);
  res.set_header("X-Content-Type-Options", "nosniff");
  // Links out of the pages never carry a shared link's address; forms keep their Origin.
  res.set_header("Referrer-Policy", "same-origin");
  res.set_header("X-Frame-Options", "DENY");
}

void sendPage(httplib::Response& res, std::string body, int status = 200) {
  securityHeaders(res);
  // Pages hold the owner's records, the form token and, once, a new link's path, so no cache may
  // keep them.
  res.set_header("Cache-Control", "no-store");
  res.status = status;
  res.set_content(std::move(body), "text/html; charset=utf-8");
}

void redirect(httplib::Response& res, const std::string& to) {
  securityHeaders(res);
  // 303 makes the browser fetch the target with GET even after a POST, so reloading the target
  // doesn't send the form again.
  res.status = 303;
  res.set_header("Location", to);
}

void notFound(httplib::Response& res, const webpages::Viewer* v) {
  sendPage(res, webpages::messagePage(v, "Nenalezeno", "Tato stránka neexistuje."), 404);
}

// Takes no viewer, because the store can fail before it is known who is asking.
void storeDown(httplib::Response& res) {
  sendPage(res, webpages::messagePage(nullptr, "Chyba serveru", kStoreDown), 500);
}

// The value of one cookie of the request; empty when it is not there.
std::string cookie(const httplib::Request& req, const std::string& name) {
  const std::string all = req.get_header_value("Cookie");
  size_t i = 0;
  while (i < all.size()) {
    // Without a further ';' find gives npos, and min turns it into the end of the text. In "a=1;
    // vitrolan_relace=X" the first part is "a=1" (end 3), the next search starts at 4, and the
    // space before the name is cut below.
    const size_t end = std::min(all.find(';', i), all.size());
    std::string part = all.substr(i, end - i);
    const size_t first = part.find_first_not_of(' ');
    part = first == std::string::npos ? std::string() : part.substr(first);
    // The "=" is compared too, so a cookie whose name merely starts with this one does not match.
    // The first match wins.
    if (part.compare(0, name.size() + 1, name + "=") == 0) return part.substr(name.size() + 1);
    i = end + 1;
  }
  return {};
}

// Secure only where the browser speaks HTTPS: behind a proxy that says it did.
bool overTls(const ServerContext& ctx, const httplib::Request& req) {
  // Any client can write this header itself, so it counts only when the configuration says a proxy
  // stands in front.
  return ctx.behindProxy && req.get_header_value("X-Forwarded-Proto") == "https";
}

std::string sessionCookie(const ServerContext& ctx, const httplib::Request& req,
                          const std::string& value, int64_t maxAge) {
  // The path limits the cookie to the owner's pages: requests under /s/ and /web/ come without it,
  // and so does "/sbirka" without the slash. An empty value with maxAge 0 deletes the cookie,
  // which works only while name and path stay the same as at sign-in.
  return std::string(kCookie) + "=" + value + "; Path=/sbirka/; Max-Age=" + std::to_string(maxAge) +
         "; HttpOnly; SameSite=Strict" + (overTls(ctx, req) ? "; Secure" : "");
}

bool sameText(const std::string& a, const std::string& b) {
  // sodium_memcmp takes the same time wherever the texts differ, but needs equal lengths, hence
  // the size check first. Two empty texts are equal, so a session must be stored with a token that
  // isn't empty, as login() does.
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

// A form sent from another site is refused: browsers name where it came from.
bool fromThisSite(const httplib::Request& req) {
  const std::string site = req.get_header_value("Sec-Fetch-Site");
  // "none" means the user started the request directly, not a page. "same-site" is refused as
  // well, so another subdomain can't send forms here. A browser that doesn't send the header is
  // judged by Origin alone.
  if (!site.empty() && site != "same-origin" && site != "none") return false;
  const std::string origin = req.get_header_value("Origin");
  // No Origin passes, and in owner() the form token then still decides. "null" names no site, so
  // it passes only when Sec-Fetch-Site vouched for the same origin.
  if (origin.empty() || origin == "null") return origin.empty() || site == "same-origin";
  const size_t scheme = origin.find("://");
  // What follows "://" is host and port, compared with Host as the server receives it. A proxy
  // that rewrites Host would therefore make every form with an Origin fail.
  return scheme != std::string::npos && origin.substr(scheme + 3) == req.get_header_value("Host");
}

// The signed-in owner, or nothing with the answer sent (the login page for a page,
// 403 for a form without its token).
std::optional<webpages::Viewer> owner(Store& store, const httplib::Request& req,
                                      httplib::Response& res, bool form = false) {
  const std::string token = cookie(req, kCookie);
  WebKey key;
  // A missing or overlong token counts as unknown without hashing it or asking the store.
  const SyncEdit e = token.empty() || token.size() > 100
                         ? SyncEdit::Unknown
                         : store.webKey(syncaccounts::tokenHash(token), key);
  if (e == SyncEdit::Failed) {
    storeDown(res);
    return std::nullopt;
  }
  // The kind is checked because links and sessions are looked up the same way: a shared link's
  // token put in the cookie must not open the owner's view. A form sent after the session ended
  // also lands here and is not carried out.
  if (e != SyncEdit::Done || key.kind != WebKeyKind::Session) {
    redirect(res, "/sbirka/prihlaseni");
    return std::nullopt;
  }
  webpages::Viewer v{"/sbirka/", true, key.csrf, key.accountName, key.account};
  if (form && (!fromThisSite(req) || !sameText(req.get_param_value("csrf"), key.csrf))) {
    sendPage(res,
             webpages::messagePage(&v, "Formulář neplatí",
                                   "Načtěte stránku znovu a zkuste to ještě jednou."),
             403);
    return std::nullopt;
  }
  v.csrf = key.csrf;
  return v;
}

// The account of a shared link in the path, or 0 with a 404 sent.
int64_t sharedAccount(Store& store, const std::string& token, httplib::Response& res,
                      webpages::Viewer& v) {
  WebKey key;
  const SyncEdit e =
      token.size() != 43 ? SyncEdit::Unknown : store.webKey(syncaccounts::tokenHash(token), key);
  if (e == SyncEdit::Failed) {
    storeDown(res);
    return 0;
  }
  if (e != SyncEdit::Done || key.kind != WebKeyKind::Link) {
    sendPage(
        res,
        webpages::messagePage(nullptr, "Odkaz neplatí", "Tento odkaz neexistuje nebo byl zrušen."),
        404);
    return 0;
  }
  // Filled only on success. owner=false is what makes the pages leave out private fields, and
  // listRequest() the loan filter; the base keeps the visitor's links under this token.
  v = webpages::Viewer{"/s/" + token + "/", false, "", key.name, key.account};
  return key.account;
}

webpages::ListRequest listRequest(const httplib::Request& req, bool owner) {
  // The limits count bytes; a longer value is cut, not refused.
  auto param = [&](const char* name, size_t max) {
    std::string v = req.get_param_value(name);
    return v.size() > max ? v.substr(0, max) : v;
  };
  webpages::ListRequest r;
  r.q = param("q", 200);
  r.typ = param("typ", 1);
  r.kategorie = param("kategorie", 255);
  // A visitor's loan filter is dropped, since filtering by it would show which records are lent
  // even with the loans hidden.
  if (owner) r.pujceno = param("pujceno", 3);
  r.razeni = param("razeni", 20);
  const std::string page = param("strana", 9);
  // Nine characters give at most 999999999, so neither atoll nor a multiplication by the page size
  // can overflow. Text that is no number gives 0 and "-5" gives -5; both become page 1.
  r.strana = std::max<int64_t>(1, std::atoll(page.c_str()));
  return r;
}

void listPage(Store& store, int64_t account, const webpages::Viewer& v, const httplib::Request& req,
              httplib::Response& res) {
  const webpages::ListRequest r = listRequest(req, v.owner);
  const std::optional<WebPage> page = store.webList(account, r.query());
  const auto categories = store.webCategories(account);
  if (!page || !categories) return storeDown(res);
  sendPage(res, webpages::listPage(v, r, *page, *categories));
}

void recordPage(Store& store, int64_t account, const webpages::Viewer& v, const std::string& id,
                httplib::Response& res) {
  SyncDocument d;
  // The route lets through hexadecimal text of any length; only 32 characters can be an id, so
  // others never reach the store.
  const SyncEdit e = id.size() == 32 ? store.document(account, "zaznam", id, d) : SyncEdit::Unknown;
  if (e == SyncEdit::Failed) return storeDown(res);
  const std::optional<JsonValue> record =
      e == SyncEdit::Done ? JsonValue::parse(d.data) : std::nullopt;
  // A deleted record may still be in the store with this flag true. It gets the same 404 as a
  // missing or unreadable one; a flag that isn't a boolean counts as not deleted.
  const JsonValue* smazano = record ? record->member("Smazano") : nullptr;
  if (!record || !record->isObject() ||
      (smazano != nullptr && smazano->isBool() && smazano->boolean()))
    return notFound(res, &v);
  sendPage(res, webpages::recordPage(v, *record));
}

// The type comes from the first bytes, not from what an uploader claimed. With nosniff the browser
// keeps to it, so a stored HTML or SVG file is never served as a cover. Text shorter than a
// signature simply doesn't match.
const char* pictureType(const std::string& bytes) {
  if (bytes.compare(0, 3, "\xFF\xD8\xFF") == 0) return "image/jpeg";
  if (bytes.compare(0, 8, "\x89PNG\r\n\x1A\n") == 0) return "image/png";
  if (bytes.compare(0, 4, "GIF8") == 0) return "image/gif";
  if (bytes.compare(0, 2, "BM") == 0) return "image/bmp";
  return nullptr;
}

// A cover of the account that one of its records names; 404 for anything else, so a
// link never reaches a picture uploaded for nothing or for another account.
void cover(Store& store, int64_t account, const std::string& sha, httplib::Response& res) {
  std::string bytes;
  SyncEdit e = webindex::isSha256(sha) ? store.webPicture(account, sha) : SyncEdit::Unknown;
  // The bytes are loaded only after webPicture() has confirmed that a record of this account names
  // the picture. One result runs through both steps, so a failure in either ends as 500.
  if (e == SyncEdit::Done) e = store.cover(account, sha, bytes);
  if (e == SyncEdit::Failed) return storeDown(res);
  const char* type = e == SyncEdit::Done ? pictureType(bytes) : nullptr;
  if (type == nullptr) return notFound(res, nullptr);
  // Set only after the last 404, because notFound() sets these headers itself. sendPage() isn't
  // used, as its no-store would forbid the caching wanted here.
  securityHeaders(res);
  // A cover's name is its content: it never changes.
  res.set_header("Cache-Control", "private, max-age=86400, immutable");
  res.set_content(std::move(bytes), type);
}

// Two password checks run at once and two more may wait; others are asked to come again,
// so that a flood of sign-ins never holds every worker.
syncaccounts::SignInGate signIns(4);

void login(Store& store, ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  // Taken before anything else is read. A refused request holds no place, so it must return before
  // Leave exists.
  if (!signIns.enter()) {
    res.set_header("Retry-After", "1");
    return sendPage(
        res, webpages::loginPage("Příliš mnoho požadavků. Zkuste to prosím znovu za chvíli.", ""),
        429);
  }
  // Gives the place back on every return below, also on an exception. Without it each early return
  // would use up one place for good.
  struct Leave {
    ~Leave() { signIns.leave(); }
  } leave;
  const std::string name = req.get_param_value("ucet");
  const std::string password = req.get_param_value("heslo");
  if (!fromThisSite(req))
    return sendPage(res, webpages::loginPage("Formulář neplatí. Zkuste to znovu.", ""), 403);
  int64_t account = 0;
  std::string hash;
  // Sizes out of range skip the account lookup and end in the same 401 as a wrong password.
  const bool sizes = !name.empty() && name.size() <= 100 && password.size() <= 1000;
  const SyncEdit found = sizes ? store.accountByName(name, account, hash) : SyncEdit::Unknown;
  if (found == SyncEdit::Failed) return storeDown(res);
  // An unknown name costs a check as well, and gets the same answer.
  if (!syncaccounts::checkPassword(found == SyncEdit::Done ? hash : "", password))
    return sendPage(
        res, webpages::loginPage("Nesprávný účet nebo heslo.", name.size() <= 100 ? name : ""),
        401);
  // The store gets only the hash, so the token itself exists just in this answer's cookie.
  const std::string token = syncaccounts::newToken();
  WebKey key;
  key.kind = WebKeyKind::Session;
  key.account = account;
  key.csrf = syncaccounts::newToken();
  key.expires = now() + kSessionSeconds;
  // A negative result means the session was not saved. The cookie is set only afterwards, so a
  // browser never holds a token the store refused.
  if (store.addWebKey(syncaccounts::tokenHash(token), key) < 0) return storeDown(res);
  res.set_header("Set-Cookie", sessionCookie(ctx, req, token, kSessionSeconds));
  redirect(res, "/sbirka/");
}

void logout(Store& store, ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  // Checked as a form, so another site can't sign the owner out.
  const std::optional<webpages::Viewer> v = owner(store, req, res, true);
  if (!v) return;
  // The Viewer doesn't carry the key's id, which revoking needs, so the session is looked up once
  // more.
  WebKey key;
  if (store.webKey(syncaccounts::tokenHash(cookie(req, kCookie)), key) == SyncEdit::Done)
    store.revokeWebKey(key.account, key.id);
  res.set_header("Set-Cookie", sessionCookie(ctx, req, "", 0));
  redirect(res, "/sbirka/prihlaseni");
}

void loansPage(Store& store, const webpages::Viewer& v, int64_t account, httplib::Response& res) {
  const auto docs = store.documents(account, "vypujcka");
  if (!docs) return storeDown(res);
  std::vector<JsonValue> loans;
  for (const SyncDocument& d : *docs) {
    // A document that can't be parsed is left out, so one bad loan doesn't take the whole page
    // down.
    if (std::optional<JsonValue> l = JsonValue::parse(d.data)) loans.push_back(std::move(*l));
  }
  sendPage(res, webpages::loansPage(v, webpages::openLoans(loans, today())));
}

void linksPage(Store& store, const webpages::Viewer& v, int64_t account, const std::string& created,
               httplib::Response& res) {
  // Read after a new link has been added, so the list already includes it.
  const auto links = store.webKeys(account, WebKeyKind::Link);
  if (!links) return storeDown(res);
  sendPage(res, webpages::linksPage(v, *links, created));
}

void staticFile(const httplib::Request& req, httplib::Response& res) {
  for (const StaticFile& f : staticFiles()) {
    // The path is only compared with the names in the built-in table and never opens a file on
    // disk.
    if (req.path == std::string("/web/") + f.name) {
      securityHeaders(res);
      // The same for everyone, so shared caches may keep it. After a change browsers may use the
      // old file for up to an hour.
      res.set_header("Cache-Control", "public, max-age=3600");
      res.set_content(std::string(f.content), f.type);
      return;
    }
  }
  notFound(res, nullptr);
}

}  // namespace

bool isWebPath(const std::string& path) {
  // rfind with position 0 tests only the start of the path. "/sbirka" is compared whole, so
  // "/sbirkax" doesn't count.
  return path.rfind("/sbirka/", 0) == 0 || path == "/sbirka" || path.rfind("/s/", 0) == 0 ||
         path.rfind("/web/", 0) == 0;
}

bool isWebPicturePath(const std::string& path) {
  if (path.rfind("/web/", 0) == 0 || path.rfind("/sbirka/obal/", 0) == 0) return true;
  // "/s/TOKEN/obal/..." is a picture, "/s/TOKEN/zaznam/..." is not. Keep these paths in step with
  // the routes below.
  return path.rfind("/s/", 0) == 0 && path.find("/obal/") != std::string::npos;
}

// The handlers keep references to ctx and its store, so both must outlive the server. httplib
// takes the first pattern that matches the whole path, in the order of registration.
void addWebRoutes(httplib::Server& server, ServerContext& ctx) {
  Store& store = ctx.store;
  using Req = const httplib::Request&;
  using Res = httplib::Response&;
  // The pattern allows lower-case letters and dots only: a static file with a digit or hyphen in
  // its name would never be reached.
  server.Get("/web/[a-z.]+", [](Req req, Res res) { staticFile(req, res); });
  server.Get("/sbirka", [](Req, Res res) { redirect(res, "/sbirka/"); });
  server.Get("/sbirka/prihlaseni",
             [](Req, Res res) { sendPage(res, webpages::loginPage("", "")); });
  server.Post("/sbirka/prihlaseni",
              [&store, &ctx](Req req, Res res) { login(store, ctx, req, res); });
  server.Post("/sbirka/odhlaseni",
              [&store, &ctx](Req req, Res res) { logout(store, ctx, req, res); });
  server.Get("/sbirka/", [&store](Req req, Res res) {
    if (const auto v = owner(store, req, res)) listPage(store, v->account, *v, req, res);
  });
  server.Get("/sbirka/zaznam/([0-9a-f]+)", [&store](Req req, Res res) {
    if (const auto v = owner(store, req, res))
      recordPage(store, v->account, *v, req.matches[1], res);
  });
  server.Get("/sbirka/obal/([0-9a-f]+)", [&store](Req req, Res res) {
    if (const auto v = owner(store, req, res)) cover(store, v->account, req.matches[1], res);
  });
  server.Get("/sbirka/vypujcky", [&store](Req req, Res res) {
    if (const auto v = owner(store, req, res)) loansPage(store, *v, v->account, res);
  });
  server.Get("/sbirka/odkazy", [&store](Req req, Res res) {
    if (const auto v = owner(store, req, res)) linksPage(store, *v, v->account, "", res);
  });
  server.Post("/sbirka/odkazy", [&store](Req req, Res res) {
    const auto v = owner(store, req, res, true);
    if (!v) return;
    const int64_t account = v->account;
    std::string name = req.get_param_value("nazev");
    // A missing or overlong name is replaced, not refused, so the link is still made.
    if (name.empty() || name.size() > 100) name = "Odkaz";
    const std::string token = syncaccounts::newToken();
    WebKey key;
    key.kind = WebKeyKind::Link;
    key.account = account;
    key.name = name;
    if (store.addWebKey(syncaccounts::tokenHash(token), key) < 0) return storeDown(res);
    // The page is sent straight away instead of a redirect: the store has only the hash, so this
    // is the one moment the path can be shown.
    linksPage(store, *v, account, "/s/" + token + "/", res);
  });
  server.Post("/sbirka/odkazy/([0-9]+)/zrusit", [&store](Req req, Res res) {
    const auto v = owner(store, req, res, true);
    if (!v) return;
    // The account goes along with the id, because the id comes from the path and could be any
    // number.
    const SyncEdit e = store.revokeWebKey(v->account, std::atoll(req.matches[1].str().c_str()));
    if (e == SyncEdit::Failed) return storeDown(res);
    if (e == SyncEdit::Unknown) return notFound(res, &*v);
    redirect(res, "/sbirka/odkazy");
  });
  // Works with and without the final slash, as the viewer's base is a full path either way.
  server.Get("/s/([A-Za-z0-9_-]+)/?", [&store](Req req, Res res) {
    webpages::Viewer v;
    // 0 means that sharedAccount() has already sent the answer, so nothing more may be written.
    if (const int64_t a = sharedAccount(store, req.matches[1], res, v))
      listPage(store, a, v, req, res);
  });
  server.Get("/s/([A-Za-z0-9_-]+)/zaznam/([0-9a-f]+)", [&store](Req req, Res res) {
    webpages::Viewer v;
    if (const int64_t a = sharedAccount(store, req.matches[1], res, v))
      recordPage(store, a, v, req.matches[2], res);
  });
  server.Get("/s/([A-Za-z0-9_-]+)/obal/([0-9a-f]+)", [&store](Req req, Res res) {
    webpages::Viewer v;
    if (const int64_t a = sharedAccount(store, req.matches[1], res, v))
      cover(store, a, req.matches[2], res);
  });
  // Must stay last: it matches every GET path of both views, and placed earlier it would hide the
  // routes registered after it.
  server.Get("/(sbirka|s)/.*", [](Req, Res res) { notFound(res, nullptr); });
}
