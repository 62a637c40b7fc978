// A small record document for the sync tests: the texts, the rating, the trash flag and
// the two times, enough to see merges, conflicts and deletions go through a real run.
#pragma once

#include <QDateTime>

#include "core/Cp1250.h"
#include "media/TNMediaList.h"
#include "sync/PrevodZaznamu.h"

class PrevodProTesty : public PrevodZaznamu {
 public:
  QJsonObject DoJson(const TNMediaList& db, int i) const override {
    const TNMediaItem& z = db[i];
    return QJsonObject{{"nazev", qs(z.Nazev)},          {"interpret", qs(z.Interpret)},
                       {"poznamka", qs(z.Poznamka)},    {"hodnoceni", z.Hodnoceni},
                       {"smazano", z.Smazano},          {"typ", z.Typ},
                       {"vytvoreno", cas(z.Vytvoreno)}, {"zmeneno", cas(z.Zmeneno)}};
  }
  bool ZJson(TNMediaList& db, const QJsonObject& o, int i) const override {
    if (!o.value("nazev").isString()) return false;
    std::lock_guard lock(db.Zamek);
    TNMediaItem& z = db[i];
    z.Nazev = tn(o.value("nazev").toString());
    z.Interpret = tn(o.value("interpret").toString());
    z.Poznamka = tn(o.value("poznamka").toString());
    z.Hodnoceni = o.value("hodnoceni").toInt();
    z.Smazano = o.value("smazano").toBool();
    z.Vytvoreno.NastavDatumCas(QDateTime::fromString(o.value("vytvoreno").toString(), Qt::ISODate));
    z.Zmeneno.NastavDatumCas(QDateTime::fromString(o.value("zmeneno").toString(), Qt::ISODate));
    return true;
  }
  QString KlicZmeny() const override { return "zmeneno"; }
  QString KlicNazvu() const override { return "nazev"; }

  static QString cas(const TNDatumCas& c) {
    return QDateTime(QDate(c.Rok, c.Mesic, c.Den), QTime(c.Hodina, c.Minuta, c.Sekunda))
        .toString(Qt::ISODate);
  }
};
