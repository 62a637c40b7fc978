// The loans' part of a sync run: the same rules as for records (a base copy per loan,
// the deletion journal, the three-way merge), with the lending itself done as the
// lending dialog does it (pujcovani::UlozAktivniPujcku), so the lent record follows.
#include <QCryptographicHash>
#include <QJsonDocument>
#include <algorithm>

#include "Synchronizace.h"
#include "core/Cp1250.h"
#include "exchange/JsonDatabaze.h"
#include "loans/Pujcovani.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

namespace {

const QString kZaznam = QStringLiteral("zaznam");
const QString kVypujcka = QStringLiteral("vypujcka");
// The member naming the lent record's global id (empty when it is not synced).
const QString kZaznamPujcky = QStringLiteral("Zaznam");
const QString kId = QStringLiteral("ID");

bool obsahuje(const std::vector<int32_t>& v, int32_t x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

void Synchronizace::indexujPujcky(const TNMediaList& db) {
  zaznamPujcky_.clear();
  shodnePujcky_.clear();
  for (int i = 0; i < db.Pocet(); ++i) {
    if (db[i].IDPujcky < 0) continue;
    const StavSynchronizace::Dokument* d = stav_.NajdiMistni(kZaznam, db[i].ID);
    if (d != nullptr) zaznamPujcky_[static_cast<uint32_t>(db[i].IDPujcky)] = d->globalni;
  }
}

QJsonObject Synchronizace::dokumentPujcky(const TNMediaList& db, int i) const {
  const TNMediaPujcka& p = db.Pujcky()[i];
  QJsonObject o = vymena::PujckaDoJson(p);
  o.remove(kId);
  const auto it = zaznamPujcky_.find(p.ID);
  QString zaznam = it == zaznamPujcky_.end() ? QString() : it->second;
  // The record it lends deleted here: the loan still lends it elsewhere (and here
  // again when an edit elsewhere brings the record back).
  const StavSynchronizace::Dokument* d = stav_.NajdiMistni(kVypujcka, static_cast<int32_t>(p.ID));
  if (zaznam.isEmpty() && d != nullptr) {
    const QString driv = d->zaklad.value(kZaznamPujcky).toString();
    const StavSynchronizace::Dokument* z = stav_.Najdi(kZaznam, driv);
    if (z == nullptr || najdi(db, *z) < 0) zaznam = driv;
  }
  o.insert(kZaznamPujcky, zaznam);
  return o;
}

// The record a loan names, from its newest synced copy (this run's or the stored one).
QString Synchronizace::zaznamPujcky(uint32_t cislo) const {
  const StavSynchronizace::Dokument* d = stav_.NajdiMistni(kVypujcka, static_cast<int32_t>(cislo));
  if (d == nullptr) return QString();
  const auto it = zaklady_.find(d->globalni);
  if (it == zaklady_.end()) {
    if (const auto s = shodnePujcky_.find(cislo); s != shodnePujcky_.end()) return s->second;
  }
  const auto& zaklad = it != zaklady_.end() ? it->second.zaklad : d->zaklad;
  return zaklad.value(kZaznamPujcky).toString();
}

// The record follows its loans: one the run made (it came back after a deletion here with
// a new local id) is lent again by the loan that names it, and with `jen` null every
// record an open loan names and no open loan lends here (lent on two computers, the
// other loan returned) is lent by it. An open loan comes before a returned one, then the
// later one.
void Synchronizace::pripojPujcky(TNMediaList& db, const std::vector<QString>* jen) {
  const TNMediaPujcky& pujcky = db.Pujcky();
  std::unordered_map<QString, int> podleZaznamu;  // the record's global id -> its loan
  for (int j = 0; j < pujcky.Pocet() && (jen == nullptr || !jen->empty()); ++j) {
    const QString zaznam = pujcky[j].Vymazat ? QString() : zaznamPujcky(pujcky[j].ID);
    if (zaznam.isEmpty()) continue;
    const auto [it, nova] = podleZaznamu.try_emplace(zaznam, j);
    const TNMediaPujcka& jina = pujcky[it->second];
    if (!nova && std::pair(!pujcky[j].Vraceno, pujcky[j].ID) > std::pair(!jina.Vraceno, jina.ID))
      it->second = j;
  }
  const auto pripoj = [&](const QString& id, int j) {
    const auto z = zaklady_.find(id);
    const StavSynchronizace::Dokument* d = stav_.Najdi(kZaznam, id);
    const int i = z != zaklady_.end() ? pozice(z->second.mistni)
                  : d != nullptr      ? najdi(db, *d)
                                      : -1;
    if (i < 0 || db[i].Oznaceno) return;
    const int ted =
        db[i].IDPujcky >= 0 ? pujcky.NajdiPujcku(static_cast<uint32_t>(db[i].IDPujcky)) : -1;
    if (ted >= 0 && (!pujcky[ted].Vraceno || pujcky[j].Vraceno || jen != nullptr)) return;
    std::lock_guard lock(db.Zamek);
    db[i].IDPujcky = static_cast<int32_t>(pujcky[j].ID);
    db[i].Pujceno = !pujcky[j].Vraceno;
  };
  if (jen == nullptr) {
    for (const auto& [id, j] : podleZaznamu)
      pripoj(id, j);
    return;
  }
  for (const QString& id : *jen) {
    if (const auto it = podleZaznamu.find(id); it != podleZaznamu.end()) pripoj(id, it->second);
  }
}

// The open loan, other than `cislo`, that lends the record at `zaznam`; -1 when none.
int Synchronizace::jinaOtevrenaPujcka(const TNMediaList& db, int zaznam, int32_t cislo) const {
  if (zaznam < 0 || db[zaznam].IDPujcky < 0 || db[zaznam].IDPujcky == cislo) return -1;
  const int j = db.Pujcky().NajdiPujcku(static_cast<uint32_t>(db[zaznam].IDPujcky));
  return j >= 0 && !db.Pujcky()[j].Vraceno ? j : -1;
}

// Stores the document into the loan numbered `cislo` (or a new loan with -1) as the
// lending dialog would; returns the loan's number, or -1 when the document is no loan.
// A record another open loan lends here stays with that loan: lent on two computers
// between their syncs, it keeps both loans, and the user is told when the second comes.
int32_t Synchronizace::zapisPujcku(TNMediaList& db, int32_t cislo, const QJsonObject& dokument) {
  TNMediaPujcky& pujcky = db.Pujcky();
  const int j = cislo >= 0 ? pujcky.NajdiPujcku(static_cast<uint32_t>(cislo)) : -1;
  TNMediaPujcka nova = j >= 0 ? pujcky[j] : TNMediaPujcka{};
  QJsonObject o = dokument;
  o.remove(kZaznamPujcky);
  o.insert(kId, static_cast<int32_t>(nova.ID));
  QString chyba;
  if (!vymena::PujckaZJson(o, nova, chyba)) return -1;
  const StavSynchronizace::Dokument* z =
      stav_.Najdi(kZaznam, dokument.value(kZaznamPujcky).toString());
  int zaznam = z != nullptr ? najdi(db, *z) : -1;
  if (jinaOtevrenaPujcka(db, zaznam, cislo) >= 0) {
    if (j < 0 && !nova.Vraceno)
      oznameni_
          << QStringLiteral("Záznam „%1“ byl půjčen na dvou počítačích.").arg(qs(db[zaznam].Nazev));
    zaznam = -1;
  }
  // The dialog's working loan is borrowed for the moment and given back.
  const TNMediaPujcka pracovni = pujcky.Pracovni;
  pujcky.Pracovni = nova;
  const int pred = pujcky.Pocet();
  const auto u = pujcovani::UlozAktivniPujcku(db, j >= 0 ? cislo : -1, zaznam);
  pujcky.Pracovni = pracovni;
  if (u != pujcovani::Ulozeni::Ulozeno) return -1;
  const int32_t vysledek = j >= 0 ? cislo : static_cast<int32_t>(pujcky[pred].ID);
  if (z != nullptr) zaznamPujcky_[static_cast<uint32_t>(vysledek)] = z->globalni;
  return vysledek;
}

void Synchronizace::mapujPujcku(const QString& id, int32_t cislo, int64_t verze,
                                const QJsonObject& zaklad) {
  novyZaklad(id, cislo, verze, zaklad, QString(), QString(), kVypujcka);
  stav_.UlozDokument(zaklady_[id]);
}

void Synchronizace::odesliPujcku(Odchozi o) {
  o.druh = kVypujcka;
  odchozi_.push_back(std::move(o));
}

void Synchronizace::slucStazenouPujcku(TNMediaList& db, const KlientSynchronizace::Zmena& z) {
  zpracovane_.insert(z.id);
  TNMediaPujcky& pujcky = db.Pujcky();
  const StavSynchronizace::Dokument* d = stav_.Najdi(kVypujcka, z.id);
  const int i = d != nullptr ? pujcky.NajdiPujcku(static_cast<uint32_t>(d->mistni)) : -1;
  if (d != nullptr && i >= 0) {
    const QJsonObject moje = dokumentPujcky(db, i);
    if (z.smazano) {
      if (moje == d->zaklad) {
        pujcky[i].Vymazat = true;  // goes at the end of the merge
        odebrat_.insert(z.id);
        return;
      }
      novyZaklad(z.id, d->mistni, z.verze, {}, QString(), QString(), kVypujcka);
      odesliPujcku({z.id, d->mistni, z.verze, {}, moje, false, moje, false, {}});
      return;
    }
    QJsonObject vysledek;
    zaznamenejRozpory(z.id, moje, d->zaklad, moje, z.data, vysledek, kVypujcka);
    if (vysledek != moje) zapisPujcku(db, d->mistni, vysledek);
    novyZaklad(z.id, d->mistni, z.verze, z.data, QString(), QString(), kVypujcka);
    if (vysledek != z.data)
      odesliPujcku(
          {z.id, d->mistni, z.verze, z.data, vysledek, false, dokumentPujcky(db, i), false, {}});
    return;
  }
  const bool smazanZde = d != nullptr && obsahuje(journalPujcek_, d->mistni);
  if (z.smazano) {
    if (d != nullptr) odebrat_.insert(z.id);
    if (smazanZde) vymazatPujcky_.push_back(d->mistni);
    return;
  }
  if (smazanZde && z.data == d->zaklad) {
    novyZaklad(z.id, d->mistni, z.verze, z.data, QString(), QString(), kVypujcka);
    odesliPujcku({z.id, d->mistni, z.verze, z.data, {}, true, {}, false, {}});
    return;
  }
  if (smazanZde) vymazatPujcky_.push_back(d->mistni);
  const int32_t nova = zapisPujcku(db, -1, z.data);
  if (nova >= 0) mapujPujcku(z.id, nova, z.verze, z.data);
}

void Synchronizace::slucMistniPujcky(TNMediaList& db) {
  TNMediaPujcky& pujcky = db.Pujcky();
  std::set<int32_t> namapovane;
  // A copy: recreating a loan remaps it while the loop runs.
  const std::map<QString, StavSynchronizace::Dokument> dokumenty = stav_.Dokumenty(kVypujcka);
  for (const auto& [id, d] : dokumenty) {
    if (zpracovane_.count(id) != 0) continue;
    const int i = pujcky.NajdiPujcku(static_cast<uint32_t>(d.mistni));
    if (i >= 0) {
      namapovane.insert(d.mistni);
      const QJsonObject moje = dokumentPujcky(db, i);
      // A loan as it was synced is known by the hash of its document: its base stays unread.
      if (d.verze != 0 && !d.obsah.isEmpty() && d.obsah == obsahPujcky(moje)) {
        shodnePujcky_[static_cast<uint32_t>(d.mistni)] = moje.value(kZaznamPujcky).toString();
        continue;
      }
      if (moje != d.zaklad || d.verze == 0)
        odesliPujcku({id, d.mistni, d.verze, d.zaklad, moje, false, moje, false, {}});
      else if (d.obsah.isEmpty())  // synced before loans had their hash: it is kept once
        novyZaklad(id, d.mistni, d.verze, d.zaklad, d.otisk, QString(), kVypujcka);
      continue;
    }
    if (d.verze == 0) {
      odebrat_.insert(id);  // never reached the server
    } else if (obsahuje(journalPujcek_, d.mistni)) {
      odesliPujcku({id, d.mistni, d.verze, d.zaklad, {}, true, {}, false, {}});
    } else {
      // Mapped but gone without a deletion: the file is older than the state.
      const int32_t nova = zapisPujcku(db, -1, d.zaklad);
      if (nova >= 0) mapujPujcku(id, nova, d.verze, d.zaklad);
    }
  }
  for (const auto& [id, d] : zaklady_) {
    if (d.druh == kVypujcka) namapovane.insert(d.mistni);
  }
  for (int32_t m : journalPujcek_) {
    if (pujcky.NajdiPujcku(static_cast<uint32_t>(m)) >= 0 ||
        stav_.NajdiMistni(kVypujcka, m) == nullptr)
      vymazatPujcky_.push_back(m);
  }
  for (int i = 0; i < pujcky.Pocet(); ++i) {
    const int32_t cislo = static_cast<int32_t>(pujcky[i].ID);
    if (namapovane.count(cislo) != 0 || pujcky[i].Vymazat) continue;
    StavSynchronizace::Dokument d;
    d.druh = kVypujcka;
    d.globalni = NoveGlobalniId();
    d.mistni = cislo;
    if (!stav_.UlozDokument(d)) continue;
    const QJsonObject moje = dokumentPujcky(db, i);
    odesliPujcku({d.globalni, cislo, 0, {}, moje, false, moje, false, {}});
  }
}

void Synchronizace::dokonciPujcku(TNMediaList& db, const Odchozi& o) {
  if (o.smazano) {
    odebrat_.insert(o.id);
    vymazatPujcky_.push_back(o.mistni);
    return;
  }
  int32_t cislo = o.mistni;
  const int i = db.Pujcky().NajdiPujcku(static_cast<uint32_t>(cislo));
  // The merged loan goes in only when the user did not change it meanwhile.
  if (o.zapsatMistne && (i < 0 || dokumentPujcky(db, i) == o.mistniPredtim))
    cislo = zapisPujcku(db, i >= 0 ? cislo : -1, o.dokument);
  else if (i < 0)
    return;
  if (cislo >= 0) novyZaklad(o.id, cislo, o.zaklad, o.dokument, QString(), QString(), kVypujcka);
}

QString Synchronizace::obsahPujcky(const QJsonObject& dokument) {
  return QString::fromLatin1(
      QCryptographicHash::hash(QJsonDocument(dokument).toJson(QJsonDocument::Compact),
                               QCryptographicHash::Sha256)
          .toHex());
}
