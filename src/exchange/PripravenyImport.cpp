/*
 * Shows what an import would bring and, once the user agrees, moves its records into the database.
 * PotvrdAPridej checks the capacity, asks through the caller's window or a single question, both
 * using the counts from pocty, and calls PridejDoDatabaze only after a yes. That adds the records
 * with their names and covers, remembering the index each one got, and then the loans, which find
 * their record through those indexes. The summaries only read the import and the contacts; the
 * database and the address book change in the adding step alone.
 */
#include "exchange/PripravenyImport.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <set>
#include <tuple>

#include "contacts/TNKontakty.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/FileIO.h"
#include "core/PocetTvaru.h"
#include "exchange/PoleZaznamu.h"
#include "loans/Pujcovani.h"
#include "loans/TNMediaPujcky.h"
#include "media/Jpeg.h"
#include "media/SkladObalu.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

// The cover store takes JPEG files; other pictures Qt can read are turned into one.
std::string jakoJpeg(const std::string& data) {
  // Data whose dimensions the JPEG reader finds is kept byte for byte, so such a cover is not
  // compressed a second time.
  if (jpeg::RozmerObrazku(data)) return data;
  QImage obrazek;
  if (!obrazek.loadFromData(reinterpret_cast<const uchar*>(data.data()),
                            static_cast<int>(data.size())))
    return {};
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  if (!obrazek.save(&buffer, "JPEG", 90)) return {};
  return out.toStdString();
}

// A picture failing to enter the store leaves the record without that cover.
void pridejObal(TNMediaList& db, TNMediaItem& z, const std::string& data, const QTemporaryDir& tmp,
                qint64& dalsiNazev) {
  // An empty string here means a picture Qt could not read or save.
  const std::string jpg = jakoJpeg(data);
  // The same file name serves each cover in turn; it is only a stop on the way into the store.
  const QString soubor = tmp.path() + QStringLiteral("/obal.jpg");
  if (jpg.empty() || !fileio::writeFileAtomic(soubor, jpg)) return;
  TNMediaObal obal;
  if (obaly::VlozObrazek(db, obal, soubor, dalsiNazev)) {
    const int i = z.Obaly.Pridej();
    // The cover joins the record only once the store has taken the picture, so a failure leaves no
    // empty entry.
    z.Obaly[i] = obal;
  }
}

}  // namespace

std::string PoznamkyImportu(const PripravenyImport& imp) {
  constexpr size_t kNejvyse = 10;
  const std::vector<std::string>& upozorneni = imp.upozorneni;
  std::string out;
  if (!upozorneni.empty()) {
    out = "Některé části souboru nelze převzít:\n";
    for (size_t i = 0; i < upozorneni.size() && i < kNejvyse; ++i)
      out += upozorneni[i] + "\n";
    // The number is the total, not the remainder: 12 notes give ten lines and then "celkem 12".
    if (upozorneni.size() > kNejvyse)
      out += "… a další (celkem " + std::to_string(upozorneni.size()) + ").\n";
    out += "\n";
  }
  if (!imp.vynechanaPole.empty()) {
    out += "Tyto položky souboru nemají v záznamech místo a nebudou převzaty: ";
    for (size_t i = 0; i < imp.vynechanaPole.size(); ++i)
      out += (i ? ", " : "") + imp.vynechanaPole[i];
    out += ".\n\n";
  }
  return out;
}

namespace {

// The contact of that full name; with `kontakty` given and no such contact, a new one.
const TNKontakt* kontakt(TNKontakty* kontakty, const TNString& jmeno) {
  if (!kontakty) return nullptr;
  for (int i = 0; i < kontakty->Pocet(); ++i) {
    if ((*kontakty)[i].CeleJmeno == jmeno) return &(*kontakty)[i];
  }
  const int i = kontakty->PridejKontakt(jmeno);
  if (i < 0) return nullptr;
  kontakty->Zmeneno = true;
  return &(*kontakty)[i];
}

// A loan of the record at index `zaznam`: its texts as the loan page takes them, the
// borrower's address from the address book.
void pridejPujcku(TNMediaList& db, int zaznam, const PripravenaPujcka& p, TNKontakty* kontakty) {
  TNMediaPujcky& pujcky = db.Pujcky();
  // This has to come before the copy of Pracovni below, which starts from the prepared loan and
  // keeps its values wherever the import gives none.
  pujcovani::PripravNovou(db, zaznam);
  TNMediaPujcka w = pujcky.Pracovni;
  // The name is converted first, so that it is compared with the contacts in the code page they
  // are kept in.
  w.CeleJmeno = TNString(cp1250::fromUtf8(p.jmeno));
  if (const TNKontakt* k = kontakt(kontakty, w.CeleJmeno)) pujcovani::PrevezmiKontakt(w, *k);
  if (p.pujceno) w.PujcenoDne = *p.pujceno;
  if (p.vratit) w.MaVratitDne = *p.vratit;
  w.Poznamka = TNString(cp1250::fromUtf8(p.poznamka));
  const int i = pujcky.Pridej();
  // Without a place in the list the record must not be marked as lent, so its flags are set only
  // further down.
  if (i < 0) return;
  // The assignment below overwrites the whole new entry, so the ID it was given is carried into
  // the copy first; the record then refers to the same ID.
  w.ID = pujcky[i].ID;
  pujcky[i] = w;
  db[zaznam].Pujceno = true;
  db[zaznam].IDPujcky = static_cast<int32_t>(w.ID);
  pujcky.OznacZmenu(true);
}

}  // namespace

std::string ZpravaOKapacite() {
  return "Záznamy se do databáze nevejdou: databáze pojme nejvýše " +
         std::to_string(TNMediaList::kKapacita) + " záznamů.";
}

namespace {

// The lines of the summary that count: the kinds, then covers, loans and new contacts.
std::pair<std::string, std::string> pocty(const PripravenyImport& imp, const TNKontakty* kontakty) {
  const ZaznamyImportu& zaznamy = imp.Zaznamy();
  const auto obalu = static_cast<long long>(zaznamy.PocetObrazku());
  // A set, so two loans to the same unknown borrower count as one new contact, just as kontakt
  // adds the name once and finds it the second time.
  std::set<std::string> novi;
  for (const PripravenaPujcka& p : imp.pujcky) {
    const TNString jmeno(cp1250::fromUtf8(p.jmeno));
    bool znamy = false;
    for (int i = 0; kontakty && i < kontakty->Pocet() && !znamy; ++i)
      znamy = (*kontakty)[i].CeleJmeno == jmeno;
    // Without an address book nobody would be added, so no new contacts are announced.
    if (kontakty && !znamy) novi.insert(p.jmeno);
  }
  const std::string kinds = "Druhy záznamů: audio " + std::to_string(zaznamy.PocetDruhu(1)) +
                            ", video " + std::to_string(zaznamy.PocetDruhu(2)) + ", kniha " +
                            std::to_string(zaznamy.PocetDruhu(3)) + ".";
  std::vector<std::string> dalsi;
  if (obalu) dalsi.push_back(PocetTvaru(obalu, "obal", "obaly", "obalů"));
  if (!imp.pujcky.empty())
    dalsi.push_back(
        PocetTvaru(static_cast<long long>(imp.pujcky.size()), "výpůjčka", "výpůjčky", "výpůjček"));
  if (!novi.empty())
    dalsi.push_back(PocetTvaru(static_cast<long long>(novi.size()), "nový kontakt", "nové kontakty",
                               "nových kontaktů"));
  // The first part gets "Dále: " and the last a full stop: 3 covers and 2 loans give "Dále: 3
  // obaly, 2 výpůjčky." With no parts the text stays empty and the callers leave its line out.
  std::string rest;
  for (size_t i = 0; i < dalsi.size(); ++i)
    rest += (i ? ", " : "Dále: ") + dalsi[i] + (i + 1 == dalsi.size() ? "." : "");
  return {kinds, rest};
}

const char* nazevDruhu(int typ) {
  switch (typ) {
    case 1:
      return "audio";
    case 2:
      return "video";
    case 3:
      return "kniha";
    // An unknown kind gives an empty text, which TextSouhrnu leaves out of the row.
    default:
      return "";
  }
}

}  // namespace

std::string ShrnutiImportu(const PripravenyImport& imp, const TNKontakty* kontakty) {
  constexpr size_t kPrvnich = 5;
  const auto [druhy, dalsi] = pocty(imp, kontakty);
  std::string out = druhy + "\n" + (dalsi.empty() ? "" : dalsi + "\n") + "První záznamy: ";
  // Each call of Zaznam decodes a whole record, so only the few that are shown are asked for.
  for (size_t i = 0; i < imp.Pocet() && i < kPrvnich; ++i) {
    const TNMediaItem z = std::move(imp.Zaznam(i).zaznam);
    out += (i ? "; " : "") + (z.Nazev.empty() ? std::string("(bez názvu)") : z.Nazev.utf8());
    if (z.DatumVydani.Rok != 0) out += " (" + std::to_string(z.DatumVydani.Rok) + ")";
  }
  return out + (imp.Pocet() > kPrvnich ? "; …\n\n" : ".\n\n");
}

SouhrnImportu SouhrnPredPridanim(const PripravenyImport& imp, const TNKontakty* kontakty) {
  constexpr size_t kPrvnich = 10;
  SouhrnImportu s;
  std::tie(s.druhy, s.dalsi) = pocty(imp, kontakty);
  if (!imp.vynechanaPole.empty()) {
    s.vynechana = "Tyto položky souboru nemají v záznamech místo a nebudou převzaty: ";
    for (size_t i = 0; i < imp.vynechanaPole.size(); ++i)
      s.vynechana += (i ? ", " : "") + imp.vynechanaPole[i];
    s.vynechana += ".";
  }
  // All the notes are passed on; the limit of ten applies only to PoznamkyImportu.
  s.upozorneni = imp.upozorneni;
  for (size_t i = 0; i < imp.Pocet() && i < kPrvnich; ++i) {
    const TNMediaItem z = std::move(imp.Zaznam(i).zaznam);
    // A year of 0 means none is set and becomes an empty text instead of "0".
    s.prvni.push_back({z.Nazev.utf8(), z.PuvodniNazev.utf8(), z.Interpret.utf8(),
                       z.DatumVydani.Rok ? std::to_string(z.DatumVydani.Rok) : std::string(),
                       nazevDruhu(z.Typ)});
  }
  s.otazka = "Přidat " + PocetZaznamu(static_cast<int>(imp.Pocet())) + " do databáze?";
  return s;
}

std::string TextSouhrnu(const SouhrnImportu& s) {
  std::string out;
  for (const std::string* radek : {&s.druhy, &s.dalsi, &s.vynechana}) {
    if (!radek->empty()) out += *radek + "\n";
  }
  if (!s.upozorneni.empty()) out += "Některé části souboru nelze převzít:\n";
  for (const std::string& u : s.upozorneni)
    out += "  " + u + "\n";
  if (!s.prvni.empty()) out += "První záznamy:\n";
  for (const RadekNahledu& r : s.prvni) {
    std::string radek = r.nazev.empty() ? "(bez názvu)" : r.nazev;
    // The original title is shown only when it adds something: the same title twice gives just the
    // one, while "Vetřelec" and "Alien" give "Vetřelec (Alien)".
    if (!r.originalniNazev.empty() && r.originalniNazev != r.nazev)
      radek += " (" + r.originalniNazev + ")";
    for (const std::string* cast : {&r.osoby, &r.rok, &r.druh}) {
      if (!cast->empty()) radek += ", " + *cast;
    }
    out += "  " + radek + "\n";
  }
  return out;
}

int PridejDoDatabaze(TNMediaList& db, PripravenyImport& imp, TNKontakty* kontakty) {
  const int n = static_cast<int>(imp.Pocet());
  // The whole count is checked before the first record is added: with room for 5 more, an import
  // of 6 is refused outright.
  if (db.Pocet() + n > TNMediaList::kKapacita) return -1;
  QTemporaryDir tmp;
  // These live across the whole loop, one for each list of names, and serve all the records.
  PrirazeniNazvu kategorie(db, true), klicovaSlova(db, false);
  PrirazeniNazvu regiony(db.SeznamRegionu), zvuky(db.SeznamZvuku), titulky(db.SeznamTitulku);
  // Position in the import to index in the database; the loans know their record only by the
  // former.
  std::vector<int> indexy;
  indexy.reserve(imp.Pocet());
  qint64 dalsiNazev = 0;  // of the covers' files
  for (PripravenyZaznam p : imp.Zaznamy()) {
    const int i = db.PridejZaznam(p.zaznam.Typ);
    if (i < 0) return -1;
    indexy.push_back(i);
    TNMediaItem& z = db[i];
    // The decoded record is a copy already: it takes the place of the new one, which
    // keeps only its identity.
    p.zaznam.ID = z.ID;
    p.zaznam.IDPujcky = z.IDPujcky;
    z = std::move(p.zaznam);
    // Names are assigned after the move above, which would otherwise overwrite them.
    kategorie.Prirad(z, p.kategorie);
    klicovaSlova.Prirad(z, p.klicovaSlova);
    // Only a record with video data has anywhere to put regions, sound and subtitles.
    if (z.VideoInfo) {
      regiony.Prirad(z.VideoInfo->Regiony, p.regiony);
      zvuky.Prirad(z.VideoInfo->Zvuky, p.zvuky);
      titulky.Prirad(z.VideoInfo->Titulky, p.titulky);
    }
    // Without a temporary directory the records are still added, just without covers.
    if (!p.obrazek.empty() && tmp.isValid()) pridejObal(db, z, p.obrazek, tmp, dalsiNazev);
  }
  for (const PripravenaPujcka& p : imp.pujcky) {
    // A loan pointing past the records read is skipped.
    if (p.zaznam < indexy.size()) pridejPujcku(db, indexy[p.zaznam], p, kontakty);
  }
  // An empty import leaves the database unmarked.
  if (n > 0) db.OznacZmeny(true, true);
  return n;
}

int PotvrdAPridej(TNMediaList& db, Dialogy& dialogy, PripravenyImport& imp, TNKontakty* kontakty,
                  const PotvrzeniImportu& potvrd) {
  const int n = static_cast<int>(imp.Pocet());
  // Checked here too, before asking, so that the user is not asked to confirm an import that
  // cannot fit.
  if (db.Pocet() + n > TNMediaList::kKapacita) {
    dialogy.Chyba(cz(ZpravaOKapacite()));
    return -1;
  }
  // A declined window gives 0, which callers can tell from the -1 of a full database.
  if (potvrd)
    return potvrd(SouhrnPredPridanim(imp, kontakty)) ? PridejDoDatabaze(db, imp, kontakty) : 0;
  const std::string otazka = PoznamkyImportu(imp) + ShrnutiImportu(imp, kontakty) + "Přidat " +
                             PocetZaznamu(n) + " do databáze?";
  // Any answer other than Ano, not just Ne, adds nothing.
  if (dialogy.Otazka(cz(otazka), cz("Import"), Tlacitka::AnoNe) != Odpoved::Ano) return 0;
  return PridejDoDatabaze(db, imp, kontakty);
}

}  // namespace vymena
