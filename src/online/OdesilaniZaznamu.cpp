/*
 * Sends waiting records to the server, one per step and each as a single URL, and writes the
 * answer back into the list. Krok picks the first eligible record and builds its query under the
 * list's lock, sends it with the lock released, and has zapisOdpoved take the lock again. The
 * query also serves as a fingerprint of the record: its hash marks a refused content, and
 * comparing it after the send shows whether the record was edited meanwhile. Tik and Krok share
 * the counter Pauza, which spaces the steps.
 */
#include "OdesilaniZaznamu.h"

#include <sodium.h>

#include <ctime>
#include <string>

#include "core/Identita.h"
#include "media/TNMediaList.h"
#include "online/TNWebData.h"
#include "online/WebAdresy.h"
#include "online/WebKlient.h"

namespace {

// Appends "&key=value" pieces in the order they are asked for.
class Dotaz {
 public:
  explicit Dotaz(std::string_view skript) : q_(skript) { q_ += "?"; }

  Dotaz& dec(const char* klic, int64_t n) { return pridej(klic, TNString(std::to_string(n))); }
  Dotaz& enc(const char* klic, const TNString& text) { return pridej(klic, ZakodujUrl(text)); }
  Dotaz& raw(const char* klic, std::string_view text) { return pridej(klic, TNString(text)); }
  Dotaz& priznak(const char* klic, bool b) { return dec(klic, b ? 1 : 0); }
  // Splits a date into three numeric parameters: "DatumVydani" goes out as DatumVydaniDen,
  // DatumVydaniMesic and DatumVydaniRok.
  Dotaz& datum(const char* klic, const TNDatumCas& d) {
    const std::string k = klic;
    dec((k + "Den").c_str(), d.Den);
    dec((k + "Mesic").c_str(), d.Mesic);
    return dec((k + "Rok").c_str(), d.Rok);
  }
  TNString text() const { return q_; }

 private:
  // Adds the value exactly as given, so escaping is decided by the caller: enc encodes, dec passes
  // digits, and raw needs text that is already fit for a URL. `prvni_` leaves out the "&" straight
  // after the "?" from the constructor.
  Dotaz& pridej(const char* klic, const TNString& hodnota) {
    if (!prvni_) q_ += "&";
    prvni_ = false;
    q_ += klic;
    q_ += "=";
    q_ += hodnota;
    return *this;
  }
  TNString q_;
  bool prvni_ = true;
};

// The names of the ids that the lookup list knows, each followed by ";".
TNString nazvy(const TNCiselnik& c, const std::vector<int32_t>& ids) {
  TNString out;
  for (int32_t id : ids) {
    const int i = c.IndexID(id);
    // An id the list no longer has is left out, not sent as an empty name.
    if (i < 0) continue;
    out += c[i].Nazev;
    out += ";";
  }
  return out;
}

void audio(Dotaz& q, const TNMediaAudio& a) {
  q.enc("Vydavatel", a.Vydavatel).enc("WwwStrankyVydavatele", a.WwwStrankyVydavatele);
  q.enc("OSA", a.OSA);
}

void video(Dotaz& q, const TNMediaVideo& v) {
  q.enc("Distributor", v.Distributor).enc("WwwStrankyDistributora", v.WwwStrankyDistributora);
  q.enc("Producent", v.Producent).enc("Namet", v.Namet).enc("Scenar", v.Scenar);
  q.enc("Kamera", v.Kamera).enc("Hudba", v.Hudba).enc("Zvuk", v.Zvuk).enc("OSA", v.OSA);
  q.enc("WwwStrankyIMDB", v.WwwStrankyIMDB).dec("Delka", v.Delka).priznak("Barevny", v.Barevny);
}

void kniha(Dotaz& q, const TNMediaKniha& b) {
  q.dec("TypKnihy", b.TypKnihy).enc("WwwStrankyAutora", b.WwwStrankyAutora);
  q.enc("NarodnostAutora", b.NarodnostAutora).datum("DatumNarozeniAutora", b.DatumNarozeniAutora);
  q.enc("UdajeOAutorovi", b.UdajeOAutorovi).enc("JmenoPrekladatele", b.JmenoPrekladatele);
  q.enc("JmenoIlustratora", b.JmenoIlustratora).enc("Nakladatelstvi", b.Nakladatelstvi);
  q.enc("WwwStrankyNakladatelstvi", b.WwwStrankyNakladatelstvi).enc("ISBN", b.ISBN);
  q.dec("CisloVydani", b.CisloVydani).datum("DatumVydaniOriginalu", b.DatumVydaniOriginalu);
  q.enc("FormatKnihy", b.FormatKnihy).dec("PocetStran", b.PocetStran).dec("Desky", b.Desky);
  q.dec("Vazba", b.Vazba).dec("Papir", b.Papir).priznak("PapirovaObalka", b.PapirovaObalka);
  q.priznak("Zalozka", b.Zalozka).priznak("ViceSvazkovaKniha", b.ViceSvazkovaKniha);
  q.dec("PocetSvazku", b.PocetSvazku).dec("ObsahujeObrazky", b.ObsahujeObrazky);
  q.priznak("KnihaJeBarevna", b.KnihaJeBarevna);
}

// Odeslano holds 0 or 1 at most while a record waits; zapisOdpoved sets it to the time in seconds
// since 1970, far above 1, which ends the waiting. An IDZaznamu of -2 bars the record whatever the
// other fields say.
bool ceka(const TNMediaItem& z) {
  return !z.Smazano && z.PovolitOdeslani && z.Odeslano <= 1 && z.IDZaznamu != -2;
}

// std::hash may give other values in another run, so the result is fit only for odmitnute_, which
// lives in memory.
size_t otisk(const TNString& pozadavek) {
  return std::hash<std::string>{}(pozadavek.bytes());
}

// The key the server keeps the first answer under: a send repeated after a lost answer
// (a new record has no server number yet) is not stored twice. The record's own id and
// change time keep apart two records alike and a record saved back to an earlier content.
std::string klicPozadavku(const TNString& pozadavek, const TNMediaItem& z) {
  const TNDatumCas& t = z.Zmeneno;
  // The separators keep unpadded numbers apart: without them, month 1 day 11 and month 11 day 1
  // would read alike.
  const std::string vstup = std::to_string(z.ID) + '\n' + std::to_string(t.Rok) + '-' +
                            std::to_string(t.Mesic) + '-' + std::to_string(t.Den) + ' ' +
                            std::to_string(t.Hodina) + ':' + std::to_string(t.Minuta) + ':' +
                            std::to_string(t.Sekunda) + '\n' + pozadavek.bytes();
  unsigned char otisk[16];
  crypto_generichash(otisk, sizeof otisk, reinterpret_cast<const unsigned char*>(vstup.data()),
                     vstup.size(), nullptr, 0);
  // Two digits per byte and the closing zero: 16 bytes need 33 characters.
  char hex[sizeof otisk * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, otisk, sizeof otisk);
  return hex;
}

}  // namespace

OdesilaniZaznamu::OdesilaniZaznamu(TNMediaList& db, const WebKlient& web,
                                   std::function<int32_t()> idInstalace)
    : db_(db), web_(web), idInstalace_(std::move(idInstalace)) {}

void OdesilaniZaznamu::Tik() {
  int32_t p = Pauza.load();
  // A 0 set by a running Krok stays 0, and 15 is not exceeded. If the counter changed since it was
  // read, the exchange fails, reloads `p` and the range is tested again, so a tick cannot
  // overwrite a value Krok has just set.
  while (p >= 1 && p <= kPauzaKroku - 1 && !Pauza.compare_exchange_weak(p, p + 1)) {
  }
}

TNString OdesilaniZaznamu::Pozadavek(const TNMediaList& db, const TNMediaItem& z,
                                     int32_t idInstalace) {
  const bool maCast =
      (z.Typ == 1 && z.AudioInfo) || (z.Typ == 2 && z.VideoInfo) || (z.Typ == 3 && z.KnihaInfo);
  // The matching part is dereferenced below, so it must exist. Krok treats the empty result as a
  // refusal.
  if (!maCast) return {};
  Dotaz q(kSkript);
  q.dec("appid", identita::IDAplikace).raw("appprefix", identita::PrefixAplikace);
  q.dec("idinst", idInstalace).dec("verze", identita::CisloVerze);
  q.enc("IDZaznamu", TNString(std::to_string(z.IDZaznamu)));
  q.enc("Typ", TNString(std::to_string(z.Typ)));
  q.enc("Nazev", z.Nazev).enc("PuvodniNazev", z.PuvodniNazev).enc("Interpret", z.Interpret);
  q.datum("DatumVydani", z.DatumVydani);
  q.enc("Jazyk", z.Jazyk).enc("ZemePuvodu", z.ZemePuvodu).enc("Poznamka", z.Poznamka);
  q.enc("Popis", z.Popis).enc("Homepage", z.Homepage).enc("FanClubHomepage", z.FanClubHomepage);
  q.enc("Kategorie", nazvy(db.SeznamKategorii, z.Kategorie));
  q.enc("Keywords", nazvy(db.SeznamKlicovychSlov, z.Keywords));
  if (z.Typ == 1) audio(q, *z.AudioInfo);
  if (z.Typ == 2) video(q, *z.VideoInfo);
  if (z.Typ == 3) kniha(q, *z.KnihaInfo);
  return q.text();
}

// The caller holds db_.Zamek, as the list is read here without locking.
int OdesilaniZaznamu::vyber() const {
  for (int i = 0; i < db_.Pocet(); ++i) {
    const TNMediaItem& z = db_[i];
    if (!ceka(z)) continue;
    const auto it = odmitnute_.find(z.ID);
    // Rebuilding the query is the test for a change: with the same hash the search moves on to the
    // next record. An edit to a field that is not sent does not bring the record back, while a new
    // installation id does, being part of the query.
    if (it != odmitnute_.end() && it->second == otisk(Pozadavek(db_, z, idInstalace_()))) continue;
    return i;
  }
  return -1;
}

OdesilaniZaznamu::Vysledek OdesilaniZaznamu::Krok() {
  if (Pauza.load() < kPauzaKroku) return Vysledek::Pauza;
  Pauza = 0;
  // Restarts the count on every return below and on an exception. Left at 0, the counter would
  // never be raised by Tik and no further step would run. From 1 it takes 14 ticks to reach 15.
  struct Konec {
    std::atomic<int32_t>& pauza;
    ~Konec() { pauza = 1; }
  } konec{Pauza};

  int32_t id = 0;
  TNString pozadavek;
  std::string klic;
  {
    std::lock_guard zamek(db_.Zamek);
    if (db_.CekaNaHeslo || db_.JenProCteni) return Vysledek::Nic;
    const int i = vyber();
    if (i < 0) return Vysledek::Nic;
    id = db_[i].ID;
    pozadavek = Pozadavek(db_, db_[i], idInstalace_());
    // The key is kept beside `pozadavek`, not in it: vyber and zapisOdpoved compare against a
    // query rebuilt without the key. It is computed under the lock because it reads the record's
    // id and change time.
    if (!pozadavek.empty()) klic = "&IDPozadavku=" + klicPozadavku(pozadavek, db_[i]);
  }
  // The length counts address, query and key together, as they are joined for sending.
  if (pozadavek.empty() ||
      pozadavek.bytes().size() + klic.size() + web_.ZakladniAdresa().bytes().size() >
          kNejdelsiPozadavek) {
    odmitnute_[id] = otisk(pozadavek);
    return Vysledek::Odmitnuto;
  }
  TNWebData d;
  int32_t stav = 0;
  const TNString odpoved =
      web_.HttpSend(web_.ZakladniAdresa() + pozadavek + TNString(klic), false, true, &d, &stav);
  const TNWebDataItem* idZaznamu = d.NajdiPolozku("IDZaznamu");
  if (!odpoved.empty() && idZaznamu != nullptr) {
    zapisOdpoved(id, pozadavek, idZaznamu->Cislo);
    return Vysledek::Prijato;
  }
  // A refusal of this request as such; a busy or failing server is asked again.
  if (stav >= 400 && stav < 500 && stav != 408 && stav != 429) {
    odmitnute_[id] = otisk(pozadavek);
    return Vysledek::Odmitnuto;
  }
  // No answer, 408, 429 or a 5xx status ends here, for example 503. Nothing is marked, so a later
  // step repeats the request, with the same key if the record is unchanged.
  return Vysledek::Ceka;
}

void OdesilaniZaznamu::zapisOdpoved(int32_t id, const TNString& pozadavek, int32_t idZaznamu) {
  std::lock_guard zamek(db_.Zamek);
  // Looked up again by id, since positions may have shifted while the lock was released; a record
  // that is gone is ignored.
  const int i = db_.NajdiZaznam(id);
  if (i < 0) return;
  TNMediaItem& z = db_[i];
  // A record saved again meanwhile still waits: its new content goes next time.
  const bool bezeZmeny = Pozadavek(db_, z, idInstalace_()) == pozadavek;
  // Stored even if the record was edited, so that its next upload carries the server's number. It
  // must come after the comparison: IDZaznamu is part of the query, and a first number written
  // earlier would make an unchanged record look edited.
  if (idZaznamu > 0) z.IDZaznamu = idZaznamu;
  if (bezeZmeny) z.Odeslano = static_cast<int32_t>(std::time(nullptr));
  odmitnute_.erase(id);
  db_.OznacZmeny(true, true);
}
