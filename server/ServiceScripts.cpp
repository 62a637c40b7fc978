// login.php, novinky.php, aktualizace.php, download.php and the proxy test.
#include <httplib.h>

#include <algorithm>
#include <climits>
#include <fstream>

#include "Answer.h"
#include "Content.h"
#include "Query.h"
#include "Scripts.h"
#include "Store.h"
#include "core/Cp1250.h"
#include "core/Identita.h"

namespace {

// Answers the program's login, its queries for news and updates, the download of update files in
// portions, and a proxy test. Handlers read and check their keys through Query, then take the data
// from the store (login) or from the published content (the rest). Having nothing new is no error:
// it gives an answer without items. The helpers refuse, checkApplication and scriptPath lie
// outside the unnamed namespace because other scripts use them too. This limit caps one portion of
// a file, whatever length the client asks for.
constexpr int64_t kMaxPortion = 65536;

void login(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  Query q(req);
  const bool ours = checkApplication(q);
  const int64_t installation = q.number("idinst", INT32_MIN, INT32_MAX);
  const int64_t version = q.number("verze", 0, INT32_MAX);
  if (!q.ok()) return refuse(res, q.error());
  // A well-formed request from another application is not refused but told that the login failed.
  if (!ours) return Answer().number("Login", 0).send(res);
  // The SQLite store returns the same number for an installation it knows and assigns a new one
  // otherwise, so the client has to go by the answered IDInstalace.
  const int64_t id = ctx.store.login(installation, version);
  if (id < 0) return refuse(res, "Databáze serveru není dostupná. Zkuste to prosím později.", 500);
  // The built-in version is the lower bound: a published update can raise the answer but not lower
  // it. With 300 built in and 290 published, 300 is sent.
  int64_t newest = identita::CisloVerze;
  if (const std::optional<Update> u = ctx.content.newestUpdate())
    newest = std::max<int64_t>(newest, u->version);
  Answer a;
  a.number("Login", 1).number("IDInstalace", id).number("Verze", newest);
  if (!ctx.homepage.empty()) a.text("Homepage", ctx.homepage);
  a.send(res);
}

void news(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  Query q(req);
  const int64_t appid = q.number("appid", INT32_MIN, INT32_MAX);
  q.number("idinst", INT32_MIN, INT32_MAX);
  q.text("verze", true, 16);
  const int64_t time = q.number("cas", INT32_MIN, INT32_MAX);
  const int64_t id = q.number("id", INT32_MIN, INT32_MAX);
  if (!q.ok()) return refuse(res, q.error());
  // If the newest item has id 7 and time 100, a program that sends id 7 and cas 90 receives it,
  // while cas 100 or id 8 gets an empty answer. So does a foreign appid.
  const std::optional<News> n = ctx.content.newestNews();
  // Only news the program has not received yet: a newer item, or the same one edited.
  if (appid != identita::IDAplikace || !n || n->id < id || (n->id == id && n->time <= time))
    return Answer().send(res);
  // Converted before it is cut, so the cut cannot split a multi-byte UTF-8 character. It then goes
  // out raw, being in the program's encoding already.
  std::string title = cp1250::fromUtf8(n->title);
  title.resize(std::min<size_t>(title.size(), 255));  // the program keeps at most 255 bytes
  Answer()
      .number("Novinky_ID", n->id)
      .number("Novinky_Cas", std::clamp<int64_t>(n->time, 0, INT32_MAX))
      .raw("Novinky_Nadpis", title)
      .text("Novinky_Text", n->text)
      .text("Novinky_Odkaz", n->link)
      .send(res);
}

void checkUpdate(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  Query q(req);
  const int64_t version = q.number("verze", 0, INT32_MAX);
  if (!q.ok()) return refuse(res, q.error());
  const std::optional<Update> u = ctx.content.newestUpdate();
  // An equal version counts as up to date.
  if (!u || u->version <= version) return Answer().send(res);
  Answer()
      .number("NovaVerze", u->version)
      .raw("SeznamSouboru", u->fileList())
      .raw("SeznamSlozek", u->folderList())
      .raw("SeznamPodpisu", u->signatureList())
      .raw("SeznamPrav", u->modeList())
      .send(res);
}

// Reads exactly length bytes or fails. A failed open or seek and a file that ends early all show
// up as a smaller gcount, so that one comparison covers them. A length of 0 succeeds with empty
// data.
bool readPortion(const UpdateFile& f, int64_t from, int64_t length, std::string& out) {
  std::ifstream in(f.path, std::ios::binary);
  out.resize(static_cast<size_t>(length));
  in.seekg(from);
  in.read(out.data(), static_cast<std::streamsize>(length));
  return in.gcount() == length;
}

void download(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  Query q(req);
  const std::string name = q.text("soubor", true, 1023);
  const int64_t version = q.number("verze", 1, INT32_MAX);
  const int64_t from = q.number("odkud", 0, INT32_MAX);
  const int64_t maxLength = std::min(q.number("maxlength", 1, INT32_MAX), kMaxPortion);
  if (!q.ok()) return refuse(res, q.error());
  const std::optional<Update> u = ctx.content.update(static_cast<int32_t>(version));
  if (!u) return refuse(res, "Požadovaná verze aktualizace není k dispozici.", 404);
  // The name is only compared with the published files, never made into a path.
  const UpdateFile* f = u->find(name);
  if (f == nullptr) return refuse(res, "Požadovaný soubor aktualizace nebyl nalezen.", 404);
  // A position exactly at the end is allowed: it gives an empty portion with StazenoVse 1, which
  // is also how an empty file is downloaded.
  if (from > f->size) return refuse(res, "Požadovaná pozice leží za koncem souboru.");
  // For a file of 150000 bytes read from 131072, at most 18928 remain, so Delka is 18928 and
  // StazenoVse is 1.
  const int64_t length = std::min(maxLength, f->size - from);
  std::string data;
  if (!readPortion(*f, from, length, data))
    return refuse(res, "Soubor aktualizace nelze přečíst.", 500);
  Answer()
      .number("Velikost", f->size)
      .number("Delka", length)
      .number("StazenoVse", from + length >= f->size ? 1 : 0)
      .raw("Data", data)
      .send(res);
}

}  // namespace

void refuse(httplib::Response& res, const std::string& message, int status) {
  Answer().text("ErrorCode", message).send(res, status);
}

// Only missing or malformed keys make the query fail. Well-formed values of another application
// leave it ok and just return false, so callers must test the result as well as ok().
bool checkApplication(Query& q) {
  const int64_t appid = q.number("appid", INT32_MIN, INT32_MAX);
  const std::string prefix = q.text("appprefix", true, 64);
  return appid == identita::IDAplikace && prefix == identita::PrefixAplikace;
}

std::string scriptPath(std::string_view script) {
  // Routes are regular expressions: a dot stands for itself.
  std::string out;
  // "login.php" becomes "login\.php". Only dots are escaped, so a script name must not contain
  // other characters special to regular expressions.
  for (char c : std::string(kAppPath) + std::string(script))
    out += c == '.' ? std::string("\\.") : std::string(1, c);
  return out;
}

// Keeps a reference to ctx in every script route, so ctx must live as long as the server does.
void addServiceScripts(httplib::Server& server, ServerContext& ctx) {
  using Handler = void (*)(ServerContext&, const httplib::Request&, httplib::Response&);
  const std::pair<const char*, Handler> scripts[] = {
      {"login.php", login},
      {"novinky.php", news},
      {"aktualizace.php", checkUpdate},
      {"download.php", download},
  };
  for (const auto& [name, handler] : scripts) {
    server.Get(scriptPath(name),
               [&ctx, handler = handler](const httplib::Request& req, httplib::Response& res) {
                 handler(ctx, req, res);
               });
  }
  // This path lies outside kAppPath, so scriptPath cannot build it and its dot is escaped by hand.
  // The answer is fixed and needs no keys, store or content.
  server.Get(R"(/system/funkce/test-proxy\.php)",
             [](const httplib::Request&, httplib::Response& res) {
               Answer().number("ProxyTest", 1).send(res);
             });
}
