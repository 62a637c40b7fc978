// The lookup lists (categories, keywords, regions, sound tracks, subtitles) travel as
// "ciselnik" documents of their own, one per list, named by the list: {"Nazvy": [...]},
// the names sorted, so two computers with the same names have the same document. The
// names merge as sets against the base: a name added on either side stays, a name
// removed on one side and untouched on the other goes. A name that a record here still
// uses stays all the same (the records name their entries; it travels again).
#include <QJsonArray>
#include <set>

#include "Synchronizace.h"
#include "core/Cp1250.h"
#include "editor/EditorCiselniku.h"
#include "media/TNMediaList.h"

namespace {

const QString kCiselnik = QStringLiteral("ciselnik");
const QString kNazvy = QStringLiteral("Nazvy");

struct Seznam {
  const char* id;
  DruhCiselniku druh;
};
constexpr Seznam kSeznamy[] = {{"kategorie", DruhCiselniku::Kategorie},
                               {"klicova_slova", DruhCiselniku::KlicovaSlova},
                               {"regiony", DruhCiselniku::Regiony},
                               {"zvuky", DruhCiselniku::Zvuky},
                               {"titulky", DruhCiselniku::Titulky}};

using Nazvy = std::set<QString>;

Nazvy nazvy(const QJsonObject& dokument) {
  Nazvy n;
  for (const QJsonValue& v : dokument.value(kNazvy).toArray()) {
    if (v.isString() && !v.toString().isEmpty()) n.insert(v.toString());
  }
  return n;
}

QJsonObject dokumentNazvu(const Nazvy& n) {
  QJsonArray a;
  for (const QString& s : n)
    a.append(s);
  return QJsonObject{{kNazvy, a}};
}

Nazvy nazvy(const TNCiselnik& c) {
  Nazvy n;
  for (int i = 0; i < c.Pocet(); ++i) {
    if (!c[i].Nazev.empty()) n.insert(qs(c[i].Nazev));
  }
  return n;
}

Nazvy bez(const Nazvy& a, const Nazvy& b) {
  Nazvy n;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(n, n.end()));
  return n;
}

std::set<int32_t> pouzite(const TNMediaList& db, DruhCiselniku druh) {
  std::set<int32_t> ids;
  for (int i = 0; i < db.Pocet(); ++i) {
    if (const std::vector<int32_t>* c = Clenstvi(db[i], druh)) ids.insert(c->begin(), c->end());
  }
  return ids;
}

// Adds the names of `cil` the list lacks and drops the entries named in `odebrat` that
// no record uses; true when the list changed.
bool pouzij(TNMediaList& db, DruhCiselniku druh, const Nazvy& cil, const Nazvy& odebrat) {
  std::lock_guard lock(db.Zamek);
  TNCiselnik& c = ZivySeznam(db, druh);
  bool zmena = false;
  if (!odebrat.empty()) {
    const std::set<int32_t> pouzivane = pouzite(db, druh);
    for (int i = c.Pocet() - 1; i >= 0; --i) {
      if (odebrat.count(qs(c[i].Nazev)) != 0 && pouzivane.count(c[i].ID) == 0) {
        c.Smaz(i);
        zmena = true;
      }
    }
  }
  for (const QString& n : bez(cil, nazvy(c))) {
    zmena = c.Pridej(tn(n)) >= 0 || zmena;
  }
  return zmena;
}

}  // namespace

QJsonObject Synchronizace::SlucCiselnik(const QJsonObject& zaklad, const QJsonObject& moje,
                                        const QJsonObject& jejich) {
  const Nazvy z = nazvy(zaklad), m = nazvy(moje), j = nazvy(jejich);
  Nazvy v;
  for (const Nazvy* strana : {&m, &j}) {
    for (const QString& n : *strana) {
      // New since the base, or a name of the base that both sides still have.
      if (z.count(n) == 0 || (m.count(n) != 0 && j.count(n) != 0)) v.insert(n);
    }
  }
  return dokumentNazvu(v);
}

void Synchronizace::slucCiselniky(TNMediaList& db) {
  std::map<QString, const KlientSynchronizace::Zmena*> stazene;
  for (const auto& z : stazene_) {
    if (z.druh == kCiselnik) stazene[z.id] = &z;
  }
  for (const Seznam& s : kSeznamy) {
    const QString id = QString::fromLatin1(s.id);
    const StavSynchronizace::Dokument* d = stav_.Najdi(kCiselnik, id);
    const auto it = stazene.find(id);
    const KlientSynchronizace::Zmena* z = it != stazene.end() ? it->second : nullptr;
    const QJsonObject moje = dokumentNazvu(nazvy(ZivySeznam(db, s.druh)));
    if (z == nullptr && d != nullptr && moje == d->zaklad) continue;  // nothing new
    const QJsonObject zaklad = d != nullptr ? d->zaklad.Objekt() : QJsonObject();
    // A list is never deleted; a tombstone (of another program) counts as no change.
    const QJsonObject jejich = z != nullptr && !z->smazano ? z->data : zaklad;
    const QJsonObject slouceny = SlucCiselnik(zaklad, moje, jejich);
    if (pouzij(db, s.druh, nazvy(slouceny), bez(nazvy(moje), nazvy(slouceny))))
      db.OznacZmeny(true, true);
    const QJsonObject vysledek = dokumentNazvu(nazvy(ZivySeznam(db, s.druh)));
    const int64_t verze = z != nullptr ? z->verze : d != nullptr ? d->verze : 0;
    if (z != nullptr) novyZaklad(id, 0, z->verze, z->data, QString(), QString(), kCiselnik);
    if (vysledek != jejich || verze == 0)
      odchozi_.push_back({id, 0, verze, jejich, vysledek, false, vysledek, false, {}, kCiselnik});
  }
}

bool Synchronizace::dokonciCiselnik(TNMediaList& db, const Odchozi& o) {
  bool zmena = false;
  for (const Seznam& s : kSeznamy) {
    if (o.id != QLatin1String(s.id)) continue;
    // A conflict merged on the way: what the merge removed goes, what it added comes.
    if (o.zapsatMistne)
      zmena = pouzij(db, s.druh, nazvy(o.dokument), bez(nazvy(o.mistniPredtim), nazvy(o.dokument)));
    novyZaklad(o.id, 0, o.zaklad, o.dokument, QString(), QString(), kCiselnik);
  }
  return zmena;
}
