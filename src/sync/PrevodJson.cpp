/*
 * Converts one record to its shared document and back, swapping thumbnails and picture files for
 * hashes on the way out and resolving those hashes on the way in. DoJson fills the thumbnail cache
 * that BajtyObalu reads; in the other direction PridejObal has to fill it before ZJson needs the
 * bytes. The same mutex guards the cache and the notices, while the picture store has a lock of
 * its own.
 */
#include "PrevodJson.h"

#include <QJsonArray>
#include <functional>

#include "core/Cp1250.h"
#include "exchange/JsonZaznamu.h"
#include "media/TNMediaList.h"

namespace {

const QString kObaly = QStringLiteral("Obaly");
const QString kNahled = QStringLiteral("Nahled");
const QString kSoubor = QStringLiteral("Soubor");
const QString kObrazek = QStringLiteral("Obrazek");

}  // namespace

const QStringList& PrevodJson::MistniPole() {
  static const QStringList pole{"ID", "Pujceno", "IDPujcky", "IDZaznamu", "Odeslano"};
  return pole;
}

QJsonObject PrevodJson::DoJson(const TNMediaList& db, int index) const {
  vymena::MoznostiJson m;
  // A cover without a thumbnail gets an empty text, which hasheObalu later skips. Equal thumbnails
  // of several records share one cache entry, as the key is the hash of the bytes.
  m.nahledDoTextu = [this](std::string_view bajty) {
    if (bajty.empty()) return QString();
    const QString hash = vymena::Sha256Hex(bajty);
    std::lock_guard lock(mutex_);
    obaly_.try_emplace(hash, bajty);
    return hash;
  };
  if (obrazky_.JeOtevreno()) {
    m.obrazek = [this, &db, index](const TNMediaObal& obal) {
      ObrazkySynchronizace::Duvod duvod = ObrazkySynchronizace::Duvod::Ok;
      const QString hash = obrazky_.Otisk(qs(obal.Soubor), &duvod);
      if (duvod != ObrazkySynchronizace::Duvod::Ok) oznam(db[index], duvod);
      return hash;
    };
  }
  const vymena::CiselnikyJson c(db);
  QJsonObject o = vymena::ZaznamDoJson(db[index], c, m);
  for (const QString& k : MistniPole())
    o.remove(k);
  QJsonArray obaly = o.value(kObaly).toArray();
  // toObject gives a copy, so the trimmed cover has to be assigned back through the array's
  // reference.
  for (auto&& v : obaly) {
    QJsonObject obal = v.toObject();
    obal.remove(kSoubor);
    v = obal;
  }
  o.insert(kObaly, obaly);
  return o;
}

// Builds the record's present document first and takes from it whatever the incoming one must not
// decide, then fills the record from the mixture. The database lock is held from that reading to
// the writing, so the kept values cannot go stale in between.
bool PrevodJson::ZJson(TNMediaList& db, const QJsonObject& dokument, int index) const {
  vymena::MoznostiJson m;
  // An empty text means no thumbnail and gives empty bytes; a hash the cache lacks gives nullopt,
  // which is a different answer.
  m.nahledZTextu = [this](const QString& text) -> std::optional<std::string> {
    if (text.isEmpty()) return std::string();
    return BajtyObalu(text);
  };
  // Only the hash is needed here, for comparing with the incoming cover, so the bytes are not put
  // into the cache.
  m.nahledDoTextu = [](std::string_view bajty) { return vymena::Sha256Hex(bajty); };
  const bool obrazky = obrazky_.JeOtevreno();
  if (obrazky)
    m.obrazek = [this](const TNMediaObal& obal) { return obrazky_.Otisk(qs(obal.Soubor)); };
  std::lock_guard lock(db.Zamek);
  TNMediaItem& z = db[index];
  vymena::CiselnikyJson c(db);
  // The local fields and picture file names keep what this record has.
  const QJsonObject ted = vymena::ZaznamDoJson(z, c, m);
  QJsonObject o = dokument;
  // A key the present document lacks comes back as Undefined, and inserting Undefined removes the
  // key, so a local field sent by another computer does not get through.
  for (const QString& k : MistniPole())
    o.insert(k, ted.value(k));
  const QJsonArray tedObaly = ted.value(kObaly).toArray();
  QJsonArray obaly = o.value(kObaly).toArray();
  for (qsizetype i = 0; i < obaly.size(); ++i) {
    QJsonObject obal = obaly[i].toObject();
    // Covers are paired by position. With two covers here and three in the document, the third is
    // compared with an empty object and so has no former file name to keep.
    const QJsonObject stary = i < tedObaly.size() ? tedObaly[i].toObject() : QJsonObject();
    // A picture by its hash: the file this cover has when its bytes match, else a file
    // here with those bytes (fetched before the merge), else none.
    const QString obrazek = obal.value(kObrazek).toString();
    QJsonValue soubor = QString();
    // When the document names no picture, or the picture store is not open, an equal thumbnail
    // alone is enough to keep the file.
    if (stary.value(kNahled) == obal.value(kNahled) &&
        (obrazek.isEmpty() || !obrazky || stary.value(kObrazek).toString() == obrazek))
      soubor = stary.value(kSoubor);
    else if (!obrazek.isEmpty() && obrazky)
      soubor = obrazky_.Soubor(obrazek);
    obal.insert(kSoubor, soubor);
    obaly[i] = obal;
  }
  o.insert(kObaly, obaly);
  QString chyba;
  return vymena::ZaznamZJson(o, z, c, chyba, m);
}

namespace {

// The hashes the document's covers name under `klic`.
std::vector<QString> hasheObalu(const QJsonObject& dokument, const QString& klic) {
  std::vector<QString> v;
  for (const QJsonValue& obal : dokument.value(kObaly).toArray()) {
    const QString hash = obal.toObject().value(klic).toString();
    if (!hash.isEmpty()) v.push_back(hash);
  }
  return v;
}

}  // namespace

std::vector<QString> PrevodJson::Obaly(const QJsonObject& dokument) const {
  return hasheObalu(dokument, kNahled);
}

std::vector<QString> PrevodJson::Obrazky(const QJsonObject& dokument) const {
  return hasheObalu(dokument, kObrazek);
}

// Only the title and the reason make up the text, so two records of the same title with the same
// trouble give one notice.
void PrevodJson::oznam(const TNMediaItem& z, ObrazkySynchronizace::Duvod duvod) const {
  const QString text =
      duvod == ObrazkySynchronizace::Duvod::Velky
          ? QStringLiteral("Obrázek obalu záznamu „%1“ je větší než 16 MiB, odešel jen náhled.")
          : QStringLiteral("Obrázek obalu záznamu „%1“ nelze přečíst, odešel jen náhled.");
  std::lock_guard lock(mutex_);
  const QString s = text.arg(qs(z.Nazev));
  if (!oznameni_.contains(s)) oznameni_ << s;
}

QStringList PrevodJson::VezmiOznameni() {
  // A message box of the run shows them: a collection without its covers folder would
  // name every record.
  constexpr qsizetype kNejvice = 10;
  std::lock_guard lock(mutex_);
  QStringList v = std::exchange(oznameni_, {});
  // With 13 notices the first ten stay and an eleventh line speaks of the other 3; with 11 the
  // rest is 1, which has a wording of its own. The full list was already taken out, so the next
  // call starts from empty.
  const qsizetype dalsi = v.size() - kNejvice;
  if (dalsi <= 0) return v;
  v.resize(kNejvice);
  v << (dalsi == 1 ? QStringLiteral("Obrázek obalu neodešel ani u dalšího 1 záznamu.")
                   : QStringLiteral("Obrázek obalu neodešel ani u dalších %1 záznamů.").arg(dalsi));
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

std::vector<QString> PrevodJson::NahledyVHodnote(const QJsonValue& hodnota) {
  std::vector<QString> v;
  // A std::function, because the lambda has to call itself. A thumbnail key holding an empty text
  // or something other than a text goes down the general branch, where plain values end the
  // descent. Repeated hashes are kept as often as they occur.
  const std::function<void(const QJsonValue&)> projdi = [&](const QJsonValue& h) {
    if (h.isArray()) {
      for (const QJsonValue& x : h.toArray())
        projdi(x);
    } else if (h.isObject()) {
      const QJsonObject o = h.toObject();
      for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.key() == kNahled && it.value().isString() && !it.value().toString().isEmpty())
          v.push_back(it.value().toString());
        else
          projdi(it.value());
      }
    }
  };
  projdi(hodnota);
  return v;
}
