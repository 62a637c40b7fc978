// uloz-mediaitem.php, automaticky-vyplnit.php and odeslat-doporuceni.php.
#include <httplib.h>

#include <algorithm>
#include <climits>

#include "Answer.h"
#include "Query.h"
#include "RecordKeys.h"
#include "Scripts.h"
#include "Store.h"
#include "core/Cp1250.h"
#include "core/TNString.h"

namespace {

// Answers three requests that write to or search the store: uploading a record, filling one in
// from records already stored, and recommending the program by e-mail. Each handler reads its keys
// through one Query and checks the first problem once, before the store is touched. Texts arrive
// as Windows-1250 bytes and are turned into UTF-8 for storing. Titles and artists are folded the
// same way when saved and when searched, so the two forms match. A store failure is answered with
// status 500.
constexpr const char* kStoreDown = "Databáze serveru není dostupná. Zkuste to prosím později.";

// The form records are looked up by: no accents, ASCII lower case, no outer spaces.
std::string fold(const std::string& cp1250) {
  TNString t(cp1250);
  t.OdstranDiakritiku();
  std::string s = t.bytes();
  std::transform(s.begin(), s.end(), s.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  // Text of nothing but spaces folds to an empty string. Otherwise the length runs from the first
  // to the last other character: for "  ab " that is 3 - 2 + 1 = 2.
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  s = s.substr(first, s.find_last_not_of(' ') - first + 1);
  return cp1250::toUtf8(s);
}

// The optional key a client chooses for a write it may send again (after a timeout):
// the same key gets the first answer, and nothing is stored twice.
std::string requestKey(Query& q) {
  const std::string key = q.text("IDPozadavku", false, 64);
  const bool plain = std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
           c == '_';
  });
  // An empty key passes the character test above, so a key that was sent without a value is caught
  // separately. A key that was not sent at all is fine and means no protection against repeats.
  if (!plain || (q.has("IDPozadavku") && key.empty()))
    q.fail("Položka IDPozadavku nemá platnou hodnotu.");
  return key;
}

void saveRecord(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  Query q(req);
  // Kept for later, so that a malformed request is reported before a foreign application is.
  const bool ours = checkApplication(q);
  RecordData r;
  r.installation = q.number("idinst", INT32_MIN, INT32_MAX);
  q.number("verze", 0, INT32_MAX);
  const int64_t id = q.number("IDZaznamu", INT32_MIN, INT32_MAX);
  r.type = static_cast<int>(q.number("Typ", 1, 3));
  q.text("Nazev");
  for (const RecordKey& key : recordKeys()) {
    // Keys of another record type are skipped without an error, and so are absent ones, so only
    // what was sent gets stored.
    if ((key.type != 0 && key.type != r.type) || !q.has(key.name)) continue;
    std::string value;
    // Numbers and flags are range-checked and written back as decimal text, since all fields are
    // stored as strings. A flag accepts only 0 or 1.
    if (key.kind == KeyKind::Text)
      value = cp1250::toUtf8(q.text(key.name));
    else
      value = std::to_string(q.number(key.name, key.kind == KeyKind::Flag ? 0 : INT32_MIN,
                                      key.kind == KeyKind::Flag ? 1 : INT32_MAX));
    r.fields.emplace_back(key.name, std::move(value));
  }
  r.requestKey = requestKey(q);
  if (!q.ok()) return refuse(res, q.error());
  if (!ours) return refuse(res, "Neznámá aplikace.");
  r.searchTitle = fold(q.text("Nazev"));
  r.searchOriginal = fold(q.text("PuvodniNazev", false));
  r.searchArtist = fold(q.text("Interpret", false));
  // The answered number can differ from the one sent: the SQLite store replaces a record only when
  // this installation uploaded it, and otherwise adds a new one. A negative result means nothing
  // was saved.
  const int64_t saved = ctx.store.saveRecord(id, r);
  if (saved < 0) return refuse(res, kStoreDown, 500);
  Answer().number("IDZaznamu", saved).send(res);
}

// The third search field holds a performer, director or author depending on the record type, so
// its label needs the type as well.
const char* searchLabel(SearchBy by, int type) {
  if (by == SearchBy::Title) return "Název";
  if (by == SearchBy::Original) return "Původní název";
  return type == 1 ? "Interpret" : type == 2 ? "Režie" : "Autor";
}

void autoFill(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  Query q(req);
  const bool ours = checkApplication(q);
  const int64_t installation = q.number("idinst", INT32_MIN, INT32_MAX);
  const int64_t from = q.number("OdPozice", INT32_MIN, INT32_MAX);
  const int type = static_cast<int>(q.number("Typ", 1, 3));
  q.number("verze", 0, INT32_MAX);
  const std::string texts[] = {q.text("Nazev"), q.text("PuvodniNazev"), q.text("Interpret")};
  // Runs parallel to texts: the same index picks the value and the column it is searched in.
  const SearchBy order[] = {SearchBy::Title, SearchBy::Original, SearchBy::Artist};
  if (!q.ok()) return refuse(res, q.error());
  if (!ours) return refuse(res, "Neznámá aplikace.");
  bool searched = false;
  for (int i = 0; i < 3; ++i) {
    const std::string folded = fold(texts[i]);
    // Too short to search by. The size is in bytes of the folded text, so "A" is skipped and "Up"
    // is searched.
    if (folded.size() < 2) continue;
    searched = true;
    // No value means the store failed, while a count of 0 means it searched and found nothing.
    // Only the latter moves on to the next text.
    const std::optional<Found> hit =
        ctx.store.find(type, order[i], folded, std::max<int64_t>(from, 0));
    if (!hit) return refuse(res, kStoreDown, 500);
    const Found& found = *hit;
    if (found.count == 0) continue;
    Answer a;
    a.number("PocetNalezenych", found.count);
    // Hits without fields occur when the position lies past the last one: with 3 hits and OdPozice
    // 5, only the count 3 is answered. The remaining texts are not tried then either.
    if (!found.fields.empty()) {
      a.number("Schvaleno", found.approved ? 1 : 0)
          .text("HledanoPodle", searchLabel(order[i], type));
      for (const auto& [key, value] : found.fields)
        a.text(key, value);
    }
    return a.send(res);
  }
  if (!searched)
    return refuse(res, "Vyplňte alespoň dva znaky názvu, původního názvu či interpreta.");
  // The answer stands even when the request could not be kept (the store logs why).
  ctx.store.saveMiss({installation, type, cp1250::toUtf8(texts[0]), cp1250::toUtf8(texts[1]),
                      cp1250::toUtf8(texts[2])});
  Answer().number("PocetNalezenych", 0).send(res);
}

// One address, no spaces, controls or the characters that would let it carry more
// than an address into a mail header.
bool validEmail(const std::string& s) {
  const size_t at = s.find('@');
  if (at == 0 || at == std::string::npos || s.find('@', at + 1) != std::string::npos) return false;
  const size_t dot = s.find('.', at);
  // An empty string has already been refused for lack of an "@", so back() has a character to
  // read. In "a@.cz" the dot directly follows the "@" (positions 1 and 2), which is refused.
  if (dot == std::string::npos || dot == at + 1 || s.back() == '.') return false;
  // The cast keeps Windows-1250 letters above 127 from turning negative where char is signed and
  // being taken for control characters.
  return std::none_of(s.begin(), s.end(), [](char c) {
    return static_cast<unsigned char>(c) <= ' ' ||
           std::string_view("()<>,;:\\\"[]").find(c) != std::string_view::npos;
  });
}

// Reports through ReturnCode instead of refuse(): 1 when the recommendation is stored, 2 when the
// user can correct the input, 0 for a malformed request or a store failure.
void recommend(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  Query q(req);
  const int64_t installation = q.number("idinst", INT32_MIN, INT32_MAX);
  const std::string from = q.text("email", true, 255);
  const std::string to = q.text("email_prijemce", true, 255);
  const std::string message = q.text("zprava", true, 4096);
  const std::string key = requestKey(q);
  Answer a;
  if (!q.ok()) {
    a.number("ReturnCode", 0).text("ReturnText", "Chybný požadavek: " + q.error());
    return a.send(res, 400);
  }
  // The first failing check decides the text. The message is still in Windows-1250, one byte per
  // character, so size() really counts characters; after conversion to UTF-8 it would not.
  const char* problem = !validEmail(from)     ? "Vaše e-mailová adresa není platná."
                        : !validEmail(to)     ? "E-mailová adresa známého není platná."
                        : message.size() < 20 ? "Text zprávy musí být nejméně 20 znaků dlouhý."
                                              : nullptr;
  if (problem != nullptr) return a.number("ReturnCode", 2).text("ReturnText", problem).send(res);
  if (!ctx.store.saveRecommendation(
          {installation, cp1250::toUtf8(from), cp1250::toUtf8(to), cp1250::toUtf8(message), key}))
    return a.number("ReturnCode", 0).text("ReturnText", kStoreDown).send(res, 500);
  a.number("ReturnCode", 1).text("ReturnText", "Doporučení bylo odesláno. Děkujeme.").send(res);
}

}  // namespace

// The routes keep a reference to ctx, which must therefore outlive the server. Requests may be
// handled on several threads at once, all sharing that one context.
void addRecordScripts(httplib::Server& server, ServerContext& ctx) {
  using Handler = void (*)(ServerContext&, const httplib::Request&, httplib::Response&);
  const std::pair<const char*, Handler> scripts[] = {
      {"uloz-mediaitem.php", saveRecord},
      {"automaticky-vyplnit.php", autoFill},
      {"odeslat-doporuceni.php", recommend},
  };
  for (const auto& [name, handler] : scripts) {
    // The handler pointer is copied into the lambda because the scripts array is gone once this
    // function returns.
    server.Get(scriptPath(name),
               [&ctx, handler = handler](const httplib::Request& req, httplib::Response& res) {
                 handler(ctx, req, res);
               });
  }
}
