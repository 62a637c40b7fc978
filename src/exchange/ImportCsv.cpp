/*
 * Imports CSV rows in two steps: a mapping from columns to record fields is made, from the
 * header's names or from a mapping file, and the rows are then turned into records by it. The
 * column's position is the link throughout: the header, the mapping and each row's cells share one
 * index. Each row is gone through twice, because the fields of a record's part can be set only
 * once the record's type is known. Results are built aside and handed over only on full success.
 */
#include "exchange/ImportCsv.h"

#include "core/Cp1250.h"
#include "exchange/Prepis.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

// Also removes '\r', so a mapping file with CRLF line ends reads the same. The result views the
// caller's characters and must not outlive them.
std::string_view orez(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

int typZNazvu(std::string_view s) {
  if (s == "audio" || s == "1") return 1;
  if (s == "video" || s == "2") return 2;
  if (s == "kniha" || s == "3") return 3;
  return 0;
}

std::string uvozene(std::string_view s) {
  return "„" + std::string(s) + "“";
}

// Its result is false in every case, so that a caller can set the message and leave in one
// statement.
bool chybaRadku(std::string& chyba, int radek, const std::string& text) {
  chyba = "Řádek " + std::to_string(radek) + ": " + text;
  return false;
}

// The value in Latin letters where the code page lacks a character; the field that lost
// one (became "?") is noted by its Czech name.
std::string prepsane(const std::string& hodnota, const PoleZaznamu& p, QStringList& ztraty) {
  bool ztrata = false;
  // The text goes to the code page and back, so what is returned is UTF-8 holding only characters
  // the code page has.
  const std::string out = cp1250::toUtf8(
      DoCp1250(QString::fromUtf8(hodnota.data(), qsizetype(hodnota.size())), ztrata));
  if (ztrata && !ztraty.contains(QString::fromUtf8(p.popisek)))
    ztraty << QString::fromUtf8(p.popisek);
  return out;
}

// A video's lookup lists, taken by name like the categories.
std::vector<std::string>* seznamVidea(PripravenyZaznam& z, const PoleZaznamu& p) {
  // A null result means the field is not one of these lists and is to be set through NastavCast.
  if (p.cast != 2) return nullptr;
  const std::string_view n = p.nazev;
  return n == "Regiony"   ? &z.regiony
         : n == "Zvuky"   ? &z.zvuky
         : n == "Titulky" ? &z.titulky
                          : nullptr;
}

std::string pocetPoli(size_t n) {
  // Czech uses "pole" for one to four and "polí" for zero and for five or more.
  return std::to_string(n) + (n >= 1 && n <= 4 ? " pole" : " polí");
}

}  // namespace

std::vector<std::string> CislaSloupcu(size_t pocet) {
  std::vector<std::string> out;
  for (size_t i = 1; i <= pocet; ++i)
    out.push_back(std::to_string(i));
  return out;
}

MapovaniCsv VychoziMapovani(const std::vector<std::string>& hlavicka) {
  MapovaniCsv m;
  for (const std::string& h : hlavicka) {
    const PoleZaznamu* p = NajdiPoleImportu(orez(h));
    // A skipped column still gets its null entry; without it the later columns would shift against
    // the cells.
    m.sloupce.push_back(p && p->importovat ? p : nullptr);
  }
  return m;
}

bool CtiMapovani(std::string_view text, const std::vector<std::string>& hlavicka, MapovaniCsv& m,
                 std::string& chyba) {
  MapovaniCsv out;
  out.sloupce.assign(hlavicka.size(), nullptr);
  int radek = 0;
  while (!text.empty()) {
    // Blank lines and comments count too, so the number in a message matches the line in an
    // editor.
    ++radek;
    const size_t k = text.find('\n');
    const std::string_view r = orez(text.substr(0, k));
    // The last line may lack a line break; the rest is then made empty, which ends the loop.
    text = k == text.npos ? std::string_view() : text.substr(k + 1);
    if (r.empty() || r.front() == '#') continue;
    const size_t rovno = r.find('=');
    if (rovno == r.npos) return chybaRadku(chyba, radek, "chybí znak „=“.");
    const std::string_view sloupec = orez(r.substr(0, rovno));
    const std::string_view pole = orez(r.substr(rovno + 1));
    if (sloupec == "*typ") {
      out.typ = typZNazvu(pole);
      if (out.typ == 0) return chybaRadku(chyba, radek, "neznámý druh " + uvozene(pole) + ".");
      continue;
    }
    size_t s = 0;
    // With two headers of the same name, the first one is meant.
    while (s < hlavicka.size() && orez(hlavicka[s]) != sloupec)
      ++s;
    if (s == hlavicka.size())
      return chybaRadku(chyba, radek, "soubor CSV nemá sloupec " + uvozene(sloupec) + ".");
    // Comes after the search on purpose: a column to be skipped must exist in the file as well.
    if (pole.empty()) continue;
    const PoleZaznamu* p = NajdiPoleImportu(pole);
    if (!p || !p->importovat)
      return chybaRadku(chyba, radek, "neznámá položka záznamu " + uvozene(pole) + ".");
    out.sloupce[s] = p;
  }
  // Handed over only here, so a failed read leaves the caller's mapping as it was.
  m = std::move(out);
  return true;
}

bool PripravCsv(const std::vector<RadekCsv>& radky, const MapovaniCsv& m, PripravenyImport& out,
                std::string& chyba) {
  out.VymazZaznamy();
  PripravenyImport imp;
  bool maTyp = m.typ != 0, maNazev = false;
  for (const PoleZaznamu* p : m.sloupce) {
    maTyp = maTyp || (p && std::string_view(p->nazev) == "Typ");
    maNazev = maNazev || (p && std::string_view(p->nazev) == "Nazev");
  }
  // No title column at all is a mapping mistake; an empty title in a row is not, since
  // records without a title are valid (and exported as such).
  if (!maNazev) {
    chyba = "Žádný sloupec není přiřazen k položce Nazev.";
    return false;
  }
  if (!maTyp) {
    chyba = "Chybí druh záznamů: přiřaďte sloupec k položce Typ nebo zvolte druh.";
    return false;
  }
  const size_t prvni = m.bezHlavicky ? 0 : 1;
  // The header row does not count as a record: with one, kKapacita + 1 rows are still accepted.
  if (radky.size() > static_cast<size_t>(TNMediaList::kKapacita) + prvni) {
    chyba = ZpravaOKapacite();
    return false;
  }
  for (size_t r = prvni; r < radky.size(); ++r) {
    const RadekCsv& radek = radky[r];
    // Also the guard for both loops below, which index the row's cells by the mapping's columns.
    if (radek.pole.size() != m.sloupce.size())
      return chybaRadku(chyba, radek.radek,
                        "má " + pocetPoli(radek.pole.size()) + ", záhlaví má " +
                            std::to_string(m.sloupce.size()) + ".");
    PripravenyZaznam z;
    z.zaznam.Vymaz();
    z.zaznam.Zmeneno = z.zaznam.Vytvoreno;
    z.zaznam.Typ = m.typ;
    QStringList ztraty;
    for (size_t s = 0; s < m.sloupce.size(); ++s) {
      const PoleZaznamu* p = m.sloupce[s];
      // A type chosen for the whole file wins, and a column mapped to "Typ" is then not read at
      // all.
      if (!p || (m.typ != 0 && std::string_view(p->nazev) == "Typ")) continue;
      if (p->cast != 0) continue;  // once the record has its part
      const std::string hodnota = prepsane(radek.pole[s], *p, ztraty);
      if (p->druh == DruhPole::Kategorie) {
        z.kategorie = RozdelNazvy(hodnota);
      } else if (p->druh == DruhPole::KlicovaSlova) {
        // Text keeps its outer blanks, other kinds are trimmed first, so " 12 " reaches a number
        // field as "12".
        z.klicovaSlova = RozdelNazvy(hodnota);
      } else if (!Nastav(z.zaznam, *p, p->druh == DruhPole::Text ? hodnota : orez(hodnota))) {
        return chybaRadku(chyba, radek.radek,
                          "hodnota " + uvozene(hodnota) + " nepatří do položky " + p->nazev +
                              " (sloupec " + std::to_string(s + 1) + ").");
      }
    }
    // Final only now, as a "Typ" column may stand anywhere in the row.
    const int typ = z.zaznam.Typ;
    z.zaznam.VytvorCast(typ);
    // A part's field applies to the records of its kind; the others leave it empty.
    for (size_t s = 0; s < m.sloupce.size(); ++s) {
      const PoleZaznamu* p = m.sloupce[s];
      // A film's column in a book's row is passed over without an error, even when its cell is
      // filled.
      if (!p || p->cast != typ) continue;
      const std::string hodnota = prepsane(radek.pole[s], *p, ztraty);
      if (std::vector<std::string>* nazvy = seznamVidea(z, *p)) {
        *nazvy = RozdelNazvy(hodnota);
        continue;
      }
      if (!NastavCast(z.zaznam, *p, p->druh == DruhPole::Text ? hodnota : orez(hodnota)))
        return chybaRadku(chyba, radek.radek,
                          "hodnota " + uvozene(hodnota) + " nepatří do položky " + p->nazev +
                              " (sloupec " + std::to_string(s + 1) + ").");
    }
    if (!ztraty.isEmpty())
      imp.upozorneni.push_back(PoznamkaOZtrate(
          "Řádek " + std::to_string(radek.radek) + ", záznam „" + z.zaznam.Nazev.utf8() + "“",
          ztraty));
    imp.Pridej(z);
  }
  out = std::move(imp);
  return true;
}

}  // namespace vymena
