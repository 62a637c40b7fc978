#include "PrevodJson.h"

#include <QJsonArray>

#include "exchange/JsonZaznamu.h"
#include "media/TNMediaList.h"

namespace {

const QString kObaly = QStringLiteral("Obaly");
const QString kNahled = QStringLiteral("Nahled");
const QString kSoubor = QStringLiteral("Soubor");

}  // namespace

const QStringList& PrevodJson::MistniPole() {
  static const QStringList pole{"ID", "Pujceno", "IDPujcky", "IDZaznamu", "Odeslano"};
  return pole;
}

QJsonObject PrevodJson::DoJson(const TNMediaList& db, int index) const {
  vymena::MoznostiJson m;
  m.nahledDoTextu = [this](std::string_view bajty) {
    if (bajty.empty()) return QString();
    const QString hash = vymena::Sha256Hex(bajty);
    std::lock_guard lock(mutex_);
    obaly_.try_emplace(hash, bajty);
    return hash;
  };
  const vymena::CiselnikyJson c(db);
  QJsonObject o = vymena::ZaznamDoJson(db[index], c, m);
  for (const QString& k : MistniPole())
    o.remove(k);
  QJsonArray obaly = o.value(kObaly).toArray();
  for (auto&& v : obaly) {
    QJsonObject obal = v.toObject();
    obal.remove(kSoubor);
    v = obal;
  }
  o.insert(kObaly, obaly);
  return o;
}

bool PrevodJson::ZJson(TNMediaList& db, const QJsonObject& dokument, int index) const {
  vymena::MoznostiJson m;
  m.nahledZTextu = [this](const QString& text) -> std::optional<std::string> {
    if (text.isEmpty()) return std::string();
    return BajtyObalu(text);
  };
  m.nahledDoTextu = [](std::string_view bajty) { return vymena::Sha256Hex(bajty); };
  std::lock_guard lock(db.Zamek);
  TNMediaItem& z = db[index];
  vymena::CiselnikyJson c(db);
  // The local fields and picture file names keep what this record has.
  const QJsonObject ted = vymena::ZaznamDoJson(z, c, m);
  QJsonObject o = dokument;
  for (const QString& k : MistniPole())
    o.insert(k, ted.value(k));
  const QJsonArray tedObaly = ted.value(kObaly).toArray();
  QJsonArray obaly = o.value(kObaly).toArray();
  for (qsizetype i = 0; i < obaly.size(); ++i) {
    QJsonObject obal = obaly[i].toObject();
    const QJsonObject stary = i < tedObaly.size() ? tedObaly[i].toObject() : QJsonObject();
    const bool stejny = stary.value(kNahled) == obal.value(kNahled);
    obal.insert(kSoubor, stejny ? stary.value(kSoubor) : QJsonValue(QString()));
    obaly[i] = obal;
  }
  o.insert(kObaly, obaly);
  QString chyba;
  return vymena::ZaznamZJson(o, z, c, chyba, m);
}

std::vector<QString> PrevodJson::Obaly(const QJsonObject& dokument) const {
  std::vector<QString> v;
  for (const QJsonValue& obal : dokument.value(kObaly).toArray()) {
    const QString hash = obal.toObject().value(kNahled).toString();
    if (!hash.isEmpty()) v.push_back(hash);
  }
  return v;
}

std::optional<std::string> PrevodJson::BajtyObalu(const QString& hash) const {
  std::lock_guard lock(mutex_);
  const auto it = obaly_.find(hash);
  if (it == obaly_.end()) return std::nullopt;
  return it->second;
}

void PrevodJson::PridejObal(const QString& hash, std::string bajty) {
  std::lock_guard lock(mutex_);
  obaly_[hash] = std::move(bajty);
}
