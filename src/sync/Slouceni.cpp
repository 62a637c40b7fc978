/*
 * Merges two JSON objects key by key against their base, descending into nested objects and
 * collecting conflicts in one list with the full path of each field. A missing key reads as
 * Undefined throughout, so additions and deletions follow the same comparisons as changed values.
 */
#include "Slouceni.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <set>

namespace slouceni {

namespace {

void slucObjekty(const QJsonObject& b, const QJsonObject& m, const QJsonObject& t,
                 const QString& cesta, const Volby& volby, QJsonObject& vysledek,
                 std::vector<Rozpor>& rozpory) {
  std::set<QString> klice;
  for (const QJsonObject* o : {&b, &m, &t}) {
    for (auto it = o->begin(); it != o->end(); ++it)
      klice.insert(it.key());
  }
  for (const QString& klic : klice) {
    const QJsonValue bv = b.value(klic), mv = m.value(klic), tv = t.value(klic);
    QJsonValue hodnota;
    // With base 1, mine 1 and theirs 2 the next branch takes 2. With base 1, mine missing and
    // theirs 1 this branch takes Undefined, and the key is left out of the result.
    if (mv == tv || tv == bv) {
      hodnota = mv;
    } else if (mv == bv) {
      hodnota = tv;
    } else if (mv.isObject() && tv.isObject() && (bv.isObject() || bv.isUndefined())) {
      QJsonObject vnoreny;
      slucObjekty(bv.toObject(), mv.toObject(), tv.toObject(), cesta + klic + '.', volby, vnoreny,
                  rozpory);
      hodnota = vnoreny;
    } else {
      hodnota = volby.mojeNovejsi ? mv : tv;
      // Only top-level names can be exempt; a nested field of the same name is still recorded as a
      // conflict.
      if (cesta.isEmpty() && volby.bezRozporu.contains(klic)) {
        // follows the winner silently
      } else {
        rozpory.push_back({cesta + klic, hodnota, volby.mojeNovejsi ? tv : mv});
      }
    }
    if (!hodnota.isUndefined()) vysledek.insert(klic, hodnota);
  }
}

}  // namespace

Vysledek Sloucit(const QJsonObject& zaklad, const QJsonObject& moje, const QJsonObject& jejich,
                 const Volby& volby) {
  Vysledek v;
  slucObjekty(zaklad, moje, jejich, QString(), volby, v.dokument, v.rozpory);
  v.zmenaProMe = v.dokument != moje;
  v.zmenaProNe = v.dokument != jejich;
  return v;
}

QString TextHodnoty(const QJsonValue& hodnota) {
  if (hodnota.isString()) return hodnota.toString();
  if (hodnota.isUndefined() || hodnota.isNull()) return QString();
  if (hodnota.isObject())
    return QString::fromUtf8(QJsonDocument(hodnota.toObject()).toJson(QJsonDocument::Compact));
  if (hodnota.isArray())
    return QString::fromUtf8(QJsonDocument(hodnota.toArray()).toJson(QJsonDocument::Compact));
  // QJsonDocument holds only an object or an array, so a plain value is wrapped and the brackets
  // cut off again: 5 becomes [5] and then 5.
  return QString::fromUtf8(QJsonDocument(QJsonArray{hodnota}).toJson(QJsonDocument::Compact))
      .mid(1)
      .chopped(1);
}

}  // namespace slouceni
