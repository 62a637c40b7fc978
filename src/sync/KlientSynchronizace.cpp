/*
 * Turns the sync calls into HTTP requests and their answers into plain structures. Each request
 * goes through posli, which adds the address and token, waits out a busy server and handles a
 * missing connection and status 401. The JSON routes then pass the answer to jsonOdpoved, while
 * the cover routes judge the status themselves. A failure leaves its kind in stav_ and its text in
 * chyba_, which the next request resets. The calls block, pauses included, so they belong on a
 * background thread.
 */
#include "KlientSynchronizace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <thread>

#include "core/JsonText.h"
#include "online/WebKlient.h"

namespace {

constexpr int kPokusuPoOmezeni = 12;
const QString kBezSpojeni = QStringLiteral("Server synchronizace neodpovídá.");
const QString kNeprihlaseno = QStringLiteral("Zařízení není přihlášeno.");
const QString kSpatnaOdpoved = QStringLiteral("Server synchronizace odpověděl chybně.");

std::string jsonBajty(const QJsonObject& o) {
  return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

// Missing or wrongly typed keys raise no error: they give an empty text, 0, false or an empty
// object.
KlientSynchronizace::Zmena zmenaZJson(const QJsonObject& o) {
  KlientSynchronizace::Zmena z;
  z.druh = o.value("druh").toString();
  z.id = o.value("id").toString();
  z.verze = o.value("verze").toInteger();
  z.seq = o.value("seq").toInteger();
  z.smazano = o.value("smazano").toBool();
  z.data = o.value("data").toObject();
  return z;
}

QString spatnaOdpoved(int32_t stavHttp) {
  return QStringLiteral("Server synchronizace odpověděl chybně (HTTP %1).").arg(stavHttp);
}

// Accepts exactly 64 lowercase hexadecimal digits; uppercase ones are refused. The hash is put
// into the route unescaped, so this also keeps characters such as "/" and "?" out of it.
bool jeHash(const QString& s) {
  if (s.size() != 64) return false;
  for (QChar c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

void KlientSynchronizace::chyba(Stav stav, const QString& text) {
  stav_ = stav;
  chyba_ = text;
}

// True means only that an answer with a status other than 401 came; judging the status is left to
// the caller.
bool KlientSynchronizace::posli(const std::string& metoda, const QString& cesta,
                                const std::string& telo, std::string& odpoved, int32_t& stavHttp,
                                const std::vector<std::string>& hlavicky) {
  stav_ = Stav::Ok;
  chyba_.clear();
  QString adresa = server_;
  // Trailing slashes are dropped, so a server stored with or without them gives the same route
  // with a single "/" before "sync".
  while (adresa.endsWith('/'))
    adresa.chop(1);
  adresa += QStringLiteral("/sync/v1/") + cesta;
  PozadavekHttp p;
  p.metoda = metoda;
  p.telo = telo;
  p.hlavicky = hlavicky;
  // Only a POST with a body is marked as JSON here; NahrajObal brings its own content type for its
  // PUT.
  if (!telo.empty() && metoda == "POST") p.hlavicky.push_back("Content-Type: application/json");
  if (!token_.isEmpty()) p.hlavicky.push_back("Authorization: Bearer " + token_.toStdString());
  TNWeb::Vysledek v = TNWeb::Vysledek::BezSpojeni;
  // Too many requests: the server's limiter lets the next ones in after a pause.
  for (int pokus = 0, pauza = 100; pokus < kPokusuPoOmezeni;
       ++pokus, pauza = std::min(pauza * 2, 2000)) {
    v = web_.Posli(TNString(adresa.toUtf8().toStdString()), p, odpoved, stavHttp);
    if (v != TNWeb::Vysledek::Hotovo || stavHttp != 429) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(pauza));
  }
  if (v != TNWeb::Vysledek::Hotovo) {
    chyba(Stav::BezSpojeni, kBezSpojeni);
    return false;
  }
  if (stavHttp == 401) {
    QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(odpoved)).object();
    // The server's own text is preferred; a body that is empty or not JSON gives an empty object
    // and so the default text.
    chyba(Stav::Neprihlaseno, o.value("chyba").toString(kNeprihlaseno));
    return false;
  }
  return true;
}

bool KlientSynchronizace::jsonOdpoved(const std::string& odpoved, int32_t stavHttp,
                                      QJsonObject& o) {
  QJsonParseError e{};
  const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(odpoved), &e);
  o = d.object();
  // The status is tested before the parse error, so an error page that is not JSON is still
  // reported with its status. A 503 counts as BezSpojeni, a 400 as Chyba.
  if (stavHttp != 200) {
    chyba(stavHttp >= 500 ? Stav::BezSpojeni : Stav::Chyba,
          o.value("chyba").toString(spatnaOdpoved(stavHttp)));
    return false;
  }
  if (e.error != QJsonParseError::NoError || !d.isObject()) {
    chyba(Stav::Chyba, spatnaOdpoved(stavHttp));
    return false;
  }
  return true;
}

QString KlientSynchronizace::Prihlas(const QString& ucet, const QString& heslo,
                                     const QString& zarizeni, QString* idZarizeni) {
  const QJsonObject dotaz{{"ucet", ucet}, {"heslo", heslo}, {"zarizeni", zarizeni}};
  std::string odpoved;
  int32_t stavHttp = 0;
  QJsonObject o;
  const QString zdrzeny = token_;
  // The login goes out without the old token. The old one is put back whether the login succeeds
  // or not; the new token is only returned, and the caller has to set it.
  token_.clear();
  const bool ok = posli("POST", "prihlaseni", jsonBajty(dotaz), odpoved, stavHttp) &&
                  jsonOdpoved(odpoved, stavHttp, o);
  token_ = zdrzeny;
  if (!ok) return QString();
  const QString token = o.value("token").toString();
  if (token.isEmpty()) {
    chyba(Stav::Chyba, kSpatnaOdpoved);
    return QString();
  }
  // Going through QVariant accepts an identifier sent as a number as well as one sent as text: 17
  // becomes "17", where toString alone would give an empty text.
  if (idZarizeni != nullptr) *idZarizeni = o.value("zarizeni").toVariant().toString();
  return token;
}

bool KlientSynchronizace::Zmeny(int64_t od, int limit, std::vector<Zmena>& zmeny, int64_t& aktualni,
                                bool& vice) {
  // After a failure the list is empty, while aktualni and vice keep the caller's values.
  zmeny.clear();
  std::string odpoved;
  int32_t stavHttp = 0;
  QJsonObject o;
  const QString cesta = QStringLiteral("zmeny?od=%1&limit=%2").arg(od).arg(limit);
  if (!posli("GET", cesta, {}, odpoved, stavHttp) || !jsonOdpoved(odpoved, stavHttp, o))
    return false;
  const QJsonValue pole = o.value("zmeny");
  // Both keys are required, since without this test a missing list would pass for "no changes" and
  // a missing number for 0.
  if (!pole.isArray() || !o.value("aktualni").isDouble()) {
    chyba(Stav::Chyba, kSpatnaOdpoved);
    return false;
  }
  for (const QJsonValue& v : pole.toArray())
    zmeny.push_back(zmenaZJson(v.toObject()));
  aktualni = o.value("aktualni").toInteger();
  vice = o.value("vice").toBool();
  return true;
}

// Sends the records in one request and reads one result for each. klic goes out as the IDPozadavku
// header and stays the same through the repeated tries in posli. An empty list is sent too, as an
// empty array.
bool KlientSynchronizace::Odesli(const std::vector<Zmena>& zmeny, const QString& klic,
                                 std::vector<Vysledek>& vysledky, int64_t* aktualni) {
  vysledky.clear();
  // Put together from the documents' own texts: a push of a thousand records is not
  // built as one JSON tree first.
  std::string telo = "{\"zmeny\":[";
  for (const Zmena& z : zmeny) {
    // The last character tells whether this is the first record: after "[" no comma is needed,
    // while after an earlier record the text ends in "}" and one is put in.
    telo += telo.back() == '[' ? "{\"druh\":" : ",{\"druh\":";
    json::appendString(telo, z.druh.toStdString());
    telo += ",\"id\":";
    json::appendString(telo, z.id.toStdString());
    // z.verze goes out as "zaklad", and the version that comes back is read into the result's own
    // verze.
    telo += ",\"zaklad\":" + std::to_string(z.verze) +
            ",\"smazano\":" + (z.smazano ? "true" : "false") + ",\"data\":";
    // A deleted record carries null even if it has data. Otherwise a ready text is copied in
    // unparsed, so it must be valid JSON by itself; z.data is serialized only when there is no
    // such text.
    if (z.smazano)
      telo += "null";
    else if (!z.text.isEmpty())
      telo.append(z.text.constData(), static_cast<size_t>(z.text.size()));
    else
      telo += jsonBajty(z.data);
    telo += '}';
  }
  telo += "]}";
  std::string odpoved;
  int32_t stavHttp = 0;
  QJsonObject o;
  if (!posli("POST", "zmeny", telo, odpoved, stavHttp, {"IDPozadavku: " + klic.toStdString()}) ||
      !jsonOdpoved(odpoved, stavHttp, o))
    return false;
  for (const QJsonValue& v : o.value("vysledky").toArray()) {
    const QJsonObject r = v.toObject();
    Vysledek x;
    x.druh = r.value("druh").toString();
    x.id = r.value("id").toString();
    x.prijato = r.value("stav").toString() == QLatin1String("prijato");
    x.verze = r.value("verze").toInteger();
    x.seq = r.value("seq").toInteger();
    // Any state other than "prijato", a missing one included, counts as refused. The server's
    // current record is then filled in, with the kind and identifier taken from the result around
    // it.
    if (!x.prijato) {
      const QJsonObject a = r.value("aktualni").toObject();
      x.aktualni.druh = x.druh;
      x.aktualni.id = x.id;
      x.aktualni.verze = a.value("verze").toInteger();
      x.aktualni.smazano = a.value("smazano").toBool();
      x.aktualni.data = a.value("data").toObject();
    }
    vysledky.push_back(std::move(x));
  }
  // Only the number of results is compared, not their order or identifiers. On a mismatch vysledky
  // stays filled, so the return value has to be checked first.
  if (vysledky.size() != zmeny.size()) {
    chyba(Stav::Chyba, kSpatnaOdpoved);
    return false;
  }
  if (aktualni != nullptr) *aktualni = o.value("aktualni").toInteger();
  return true;
}

bool KlientSynchronizace::MaObal(const QString& hash, bool& ma) {
  std::string odpoved;
  int32_t stavHttp = 0;
  if (!jeHash(hash) || !posli("HEAD", "obaly/" + hash, {}, odpoved, stavHttp)) return false;
  // 404 is a valid answer here, meaning that the server does not have the cover. ma is to be read
  // only when the method returns true.
  ma = stavHttp == 200;
  if (stavHttp != 200 && stavHttp != 404) {
    chyba(stavHttp == 429 ? Stav::BezSpojeni : Stav::Chyba, spatnaOdpoved(stavHttp));
    return false;
  }
  return true;
}

bool KlientSynchronizace::NahrajObal(const QString& hash, const std::string& bajty) {
  std::string odpoved;
  int32_t stavHttp = 0;
  if (!jeHash(hash) || !posli("PUT", "obaly/" + hash, bajty, odpoved, stavHttp,
                              {"Content-Type: application/octet-stream"}))
    return false;
  // Both 200 and 201 count as stored. A 429 that outlasted the tries in posli is reported as
  // BezSpojeni, other statuses as Chyba.
  if (stavHttp != 200 && stavHttp != 201) {
    chyba(stavHttp == 429 ? Stav::BezSpojeni : Stav::Chyba, spatnaOdpoved(stavHttp));
    return false;
  }
  return true;
}

bool KlientSynchronizace::StahniObal(const QString& hash, std::string& bajty, bool* chybi) {
  int32_t stavHttp = 0;
  if (!jeHash(hash) || !posli("GET", "obaly/" + hash, {}, bajty, stavHttp)) return false;
  // Lets the caller tell a cover missing on the server from other failures, as the method returns
  // false for both. It is not written when posli itself fails.
  if (chybi != nullptr) *chybi = stavHttp == 404;
  if (stavHttp != 200) {
    // The body was received straight into bajty, so the text of an error answer is removed before
    // it can be taken for a cover.
    bajty.clear();
    chyba(stavHttp == 429 ? Stav::BezSpojeni : Stav::Chyba, spatnaOdpoved(stavHttp));
    return false;
  }
  return true;
}
