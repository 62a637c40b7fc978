/*
 * Writes records to JSON with ZaznamDoJson, reads them back with ZaznamZJson and compares the two
 * in the form the database stores. CiselnikyJson stands between lookup IDs and names: built over a
 * const database it can only look names up, over a changeable one it also adds those that are
 * missing. MoznostiJson lets the caller choose the text that stands for a thumbnail, by one
 * function for writing and its inverse for reading. Refused objects give a message that begins
 * with the path of the bad value, such as Barva.G or Obaly[0].Nahled.
 */
#include "exchange/JsonZaznamu.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <map>

#include "GeneratorDatabaze.h"
#include "core/Binary.h"
#include "core/Cp1250.h"
#include "support/DatabazeFixture.h"

namespace {

// The bytes a record has when stored at version kVerze. Comparing them covers every stored field
// at once, without a list here that would have to grow with the record.
std::string ulozeny(const TNMediaItem& z) {
  ByteWriter w;
  z.Uloz(w, TNMediaList::kVerze);
  return w.data();
}

class JsonZaznamu : public DatabazeFixture {
 protected:
  // The object as text and parsed again, as a file carries it.
  static QJsonObject pres(const QJsonObject& o) {
    return QJsonDocument::fromJson(QJsonDocument(o).toJson(QJsonDocument::Compact)).object();
  }
};

TEST_F(JsonZaznamu, EveryGeneratedRecordComesBackWithItsStoredBytes) {
  VolbyGeneratoru v;
  v.pocet = 300;
  v.obaly = true;
  v.extremniTexty = true;
  v.vadneNahledy = 20;
  v.polozekCiselniku = 50;
  GenerujDatabazi(db, v);
  const vymena::CiselnikyJson ciselniky(std::as_const(db));
  // Reading goes into the same database, so a name leads back to the ID it was written for.
  vymena::CiselnikyJson cteni(db);
  for (int i = 0; i < db.Pocet(); ++i) {
    const QJsonObject o = pres(vymena::ZaznamDoJson(db[i], ciselniky));
    TNMediaItem z;
    QString chyba;
    ASSERT_TRUE(vymena::ZaznamZJson(o, z, cteni, chyba)) << i << ": " << chyba.toStdString();
    ASSERT_EQ(ulozeny(z), ulozeny(db[i])) << "record " << i;
  }
}

TEST_F(JsonZaznamu, LookupValuesGoByNameUnlessTheNameIsAmbiguousOrTheEntryMissing) {
  const int novaI = db.SeznamKategorii.Pridej(cz("Zcela nová"));
  const int32_t idNova = db.SeznamKategorii[novaI].ID;
  // Two entries share one name, so the name could not tell which was meant; both are written as
  // IDs.
  const int32_t idDvojice1 = db.SeznamKategorii[db.SeznamKategorii.Pridej(cz("Dvakrát"))].ID;
  const int32_t idDvojice2 = db.SeznamKategorii[db.SeznamKategorii.Pridej(cz("Dvakrát"))].ID;
  const int i = db.PridejZaznam(1);
  // 9999 belongs to no entry and has no name to write, so the number itself goes out.
  db[i].Kategorie = {idNova, idDvojice1, idDvojice2, 9999};
  const QJsonObject o = vymena::ZaznamDoJson(db[i], vymena::CiselnikyJson(std::as_const(db)));
  EXPECT_EQ(o.value("Kategorie").toArray(),
            (QJsonArray{QString::fromUtf8("Zcela nová"), idDvojice1, idDvojice2, 9999}));

  // Read into a database that lacks the name: the entry is added.
  TNMediaPujcky p2;
  TNMediaList jina{kontext, p2};
  jina.NovaDatabaze();
  const int predtim = jina.SeznamKategorii.Pocet();
  vymena::CiselnikyJson c(jina);
  TNMediaItem z;
  QString chyba;
  ASSERT_TRUE(vymena::ZaznamZJson(o, z, c, chyba)) << chyba.toStdString();
  ASSERT_EQ(jina.SeznamKategorii.Pocet(), predtim + 1);
  const TNPolozkaCiselniku& nova = jina.SeznamKategorii[predtim];
  EXPECT_EQ(qs(nova.Nazev), QString::fromUtf8("Zcela nová"));
  // Only the name is translated, to the ID it gets in this database; the three numbers pass
  // through unchanged.
  EXPECT_EQ(z.Kategorie, (std::vector<int32_t>{nova.ID, idDvojice1, idDvojice2, 9999}));
  // Over a database that may not change, an unknown name fails.
  TNMediaItem z2;
  vymena::CiselnikyJson jenCteni(std::as_const(jina));
  QJsonObject o2 = o;
  o2["Kategorie"] = QJsonArray{"Nikde není"};
  EXPECT_FALSE(vymena::ZaznamZJson(o2, z2, jenCteni, chyba));
  EXPECT_EQ(chyba, "Kategorie[0]: takovou položku seznam nemá");
}

TEST_F(JsonZaznamu, ThumbnailsMayGoByContentHash) {
  const int i = db.PridejZaznam(2);
  db[i].Obaly.Pridej();
  db[i].Obaly[0].Soubor = "a.jpg";
  // The length is given because the bytes contain a zero, at which a plain literal would end.
  db[i].Obaly[0].Nahled = TNString(std::string_view("\xFF\xD8\0\x01jpeg", 8));
  std::map<QString, std::string> sklad;
  vymena::MoznostiJson m;
  // This function and the next are a pair: one files the bytes under their hash and writes the
  // hash, the other must find the same bytes again. Both hold sklad by reference, so clearing it
  // below takes the thumbnail away.
  m.nahledDoTextu = [&](std::string_view b) {
    const QString h = vymena::Sha256Hex(b);
    sklad[h] = std::string(b);
    return h;
  };
  m.nahledZTextu = [&](const QString& h) -> std::optional<std::string> {
    const auto it = sklad.find(h);
    if (it == sklad.end()) return std::nullopt;
    return it->second;
  };
  // Adds an Obrazek key to the written object; reading does not put it in the record, as the equal
  // bytes below show.
  m.obrazek = [](const TNMediaObal& obal) { return qs(obal.Soubor) + "#"; };
  const QJsonObject o = vymena::ZaznamDoJson(db[i], vymena::CiselnikyJson(std::as_const(db)), m);
  const QJsonObject obal = o.value("Obaly").toArray()[0].toObject();
  EXPECT_EQ(obal.value("Nahled").toString(),
            "cd66e089176aaafb4b79aba4a7a7f0de9e77a3ecaafee5bf4ebd1ea54a4144ed");
  EXPECT_EQ(obal.value("Obrazek").toString(), "a.jpg#");
  vymena::CiselnikyJson c(db);
  TNMediaItem z;
  QString chyba;
  ASSERT_TRUE(vymena::ZaznamZJson(o, z, c, chyba, m)) << chyba.toStdString();
  EXPECT_EQ(ulozeny(z), ulozeny(db[i]));
  // With the store empty the reading function returns nullopt, which fails the read instead of
  // leaving the record without its thumbnail.
  sklad.clear();
  EXPECT_FALSE(vymena::ZaznamZJson(o, z, c, chyba, m));
  EXPECT_EQ(chyba, "Obaly[0].Nahled: není platný náhled obalu");
}

// Each damage names its place and what is wrong there; the record stays as it was.
TEST_F(JsonZaznamu, DamagedObjectsAreRefusedWithThePlace) {
  const int i = db.PridejZaznam(2);
  db[i].Nazev = cz("Původní");
  // The cases below change the first cast entry and the first medium, so both must exist.
  db[i].VideoInfo->Postavy.Pridej();
  db[i].VideoInfo->Media.Pridej();
  db[i].VideoInfo->Media[0].Stopy.Pridej();
  const QJsonObject dobry = vymena::ZaznamDoJson(db[i], vymena::CiselnikyJson(std::as_const(db)));
  struct Pripad {
    const char* popis;
    std::function<void(QJsonObject&)> poskod;
    const char* chyba;
  };
  const auto vnor = [](QJsonObject& o, const char* cast, const char* seznam, const char* klic,
                       const QJsonValue& v) {
    // Qt's JSON values are copied when taken out, so each level is changed as a copy and put back,
    // innermost first; without that o would stay as it was.
    QJsonObject c = o[cast].toObject();
    QJsonArray a = c[seznam].toArray();
    QJsonObject prvni = a[0].toObject();
    prvni[klic] = v;
    a[0] = prvni;
    c[seznam] = a;
    o[cast] = c;
  };
  // Several values lie just past a limit: 256 where 255 is the highest, 256 characters where 255
  // bytes fit, and 4294967296, 2 to the 32nd, which cut to 32 bits would pass as 0.
  const std::vector<Pripad> pripady = {
      {"missing", [](QJsonObject& o) { o.remove("Nazev"); }, "Nazev: chybí"},
      {"number for text", [](QJsonObject& o) { o["Nazev"] = 5; }, "Nazev: má být text"},
      {"too long", [](QJsonObject& o) { o["Nazev"] = QString(256, 'x'); },
       "Nazev: text je delší než 255 bajtů"},
      {"no such character", [](QJsonObject& o) { o["Nazev"] = QString::fromUtf8("日本"); },
       "Nazev: obsahuje znak, který kódování Windows-1250 nemá"},
      {"byte too large", [](QJsonObject& o) { o["Hodnoceni"] = 256; },
       "Hodnoceni: má být celé číslo od 0 do 255"},
      {"fraction", [](QJsonObject& o) { o["PorizovaciCena"] = 1.5; },
       "PorizovaciCena: má být celé číslo od 0 do 65535"},
      {"id too large", [](QJsonObject& o) { o["ID"] = 4294967296.0; },
       "ID: má být celé číslo od -2147483648 do 2147483647"},
      {"flag", [](QJsonObject& o) { o["Smazano"] = 1; }, "Smazano: má být true nebo false"},
      {"date", [](QJsonObject& o) { o["DatumVydani"] = "1.2.2000"; },
       "DatumVydani: má být datum RRRR-MM-DD"},
      {"month too large", [](QJsonObject& o) { o["Vytvoreno"] = "2000-256-01 00:00:00"; },
       "Vytvoreno: má být datum a čas RRRR-MM-DD HH:MM:SS"},
      {"colour",
       [](QJsonObject& o) {
         // B is missing as well, but the message names G: checking stops at the first fault.
         o["Barva"] = QJsonObject{{"R", 1}, {"G", -1}};
       },
       "Barva.G: má být celé číslo od 0 do 255"},
      {"part", [](QJsonObject& o) { o["VideoInfo"] = QJsonValue::Null; },
       "VideoInfo: má být objekt"},
      {"cast", [&](QJsonObject& o) { vnor(o, "VideoInfo", "Postavy", "Herec", true); },
       "VideoInfo.Postavy[0].Herec: má být text"},
      {"track",
       [](QJsonObject& o) {
         // The tracks lie one list deeper than vnor reaches. The empty object put there has no
         // keys at all, and the message names TypStopy, the first one looked for.
         QJsonObject v = o["VideoInfo"].toObject();
         QJsonArray media = v["Media"].toArray();
         QJsonObject m = media[0].toObject();
         m["Stopy"] = QJsonArray{QJsonObject{}};
         media[0] = m;
         v["Media"] = media;
         o["VideoInfo"] = v;
       },
       "VideoInfo.Media[0].Stopy[0].TypStopy: chybí"},
      {"list item", [](QJsonObject& o) { o["Obaly"] = QJsonArray{1}; }, "Obaly[0]: má být objekt"},
      {"list", [](QJsonObject& o) { o["Keywords"] = "Jazz"; }, "Keywords: má být pole"},
      {"lookup value", [](QJsonObject& o) { o["Kategorie"] = QJsonArray{true}; },
       "Kategorie[0]: má být název položky nebo její číslo"},
      {"thumbnail",
       [](QJsonObject& o) {
         o["Obaly"] = QJsonArray{
             QJsonObject{{"Soubor", ""}, {"Nazev", ""}, {"Poznamka", ""}, {"Nahled", "***"}}};
       },
       "Obaly[0].Nahled: není platný náhled obalu"},
  };
  vymena::CiselnikyJson c(db);
  for (const Pripad& p : pripady) {
    QJsonObject o = dobry;
    p.poskod(o);
    // z starts as a copy of the record, so equal bytes after the failed read show that no earlier
    // field was written into it.
    TNMediaItem z = db[i];
    QString chyba;
    EXPECT_FALSE(vymena::ZaznamZJson(o, z, c, chyba)) << p.popis;
    EXPECT_EQ(chyba.toStdString(), p.chyba) << p.popis;
    EXPECT_EQ(ulozeny(z), ulozeny(db[i])) << p.popis;
  }
}

}  // namespace
