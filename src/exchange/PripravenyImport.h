// Records read from an outside file, held apart from the database until the whole input
// has been read; only then are they added, all together.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exchange/ZaznamyImportu.h"
#include "media/PocetZaznamu.h"
#include "media/TNMediaItem.h"

class TNMediaList;
class TNKontakty;
class Dialogy;

namespace vymena {

// Called as a read goes on with the part done of the total; false cancels the read.
using PrubehImportu = std::function<bool(int hotovo, int celkem)>;

// The message of a read the user cancelled.
inline constexpr const char* kImportZrusen = "Import byl zrušen.";

// A loan of one of the prepared records to a borrower named in the file; the dates the
// file does not give stay those of a new loan.
struct PripravenaPujcka {
  size_t zaznam = 0;  // index of the record in the import
  std::string jmeno;  // UTF-8
  std::optional<TNDatumCas> pujceno;
  std::optional<TNDatumCas> vratit;
  std::string poznamka;
};

struct PripravenyImport {
  // The records read, in the order of the file; each is decoded when asked for.
  size_t Pocet() const { return zaznamy_.Pocet(); }
  PripravenyZaznam Zaznam(size_t i) const { return zaznamy_.Zaznam(i); }
  const ZaznamyImportu& Zaznamy() const { return zaznamy_; }
  void Pridej(const PripravenyZaznam& z) { zaznamy_.Pridej(z); }
  void NastavObrazek(size_t i, std::string data) { zaznamy_.NastavObrazek(i, std::move(data)); }
  void VymazZaznamy() { zaznamy_ = {}; }

  // What the read left out without refusing the file, one line each, naming the record.
  std::vector<std::string> upozorneni;
  // Fields of the source that had values but no place in the records, by their names
  // in the source; the summary lists them so that the user knows what stays behind.
  std::vector<std::string> vynechanaPole;
  std::vector<PripravenaPujcka> pujcky;

 private:
  ZaznamyImportu zaznamy_;
};

// "1 záznam", "2 záznamy", "5 záznamů" (media/PocetZaznamu.h).
using ::PocetZaznamu;

// The message for more records than a database holds. The readers give it as soon as a
// file has more records than any database can take, rather than prepare them all.
std::string ZpravaOKapacite();

// The notes of the read as the question shows them above itself: the first few of
// `upozorneni`, then how many more, then the fields left out; each part ends with an
// empty line. Empty when there are none.
std::string PoznamkyImportu(const PripravenyImport& imp);

// What an import will add, before the question: the records by kind, the covers, loans
// and new contacts (those that are there), and the titles of the first records.
std::string ShrnutiImportu(const PripravenyImport& imp, const TNKontakty* kontakty);

// One row of the summary's look at the first records, in UTF-8.
struct RadekNahledu {
  std::string nazev, originalniNazev, osoby, rok, druh;
};

// What the summary window shows before anything is added; each text as it is shown,
// an empty one left out.
struct SouhrnImportu {
  std::string druhy;      // "Druhy záznamů: audio 1, video 2, kniha 0."
  std::string dalsi;      // "Dále: 3 obaly, 2 výpůjčky, 1 nový kontakt."
  std::string vynechana;  // the fields of the source left out
  std::vector<std::string> upozorneni;
  std::vector<RadekNahledu> prvni;  // the first records
  std::string otazka;               // "Přidat 2 záznamy do databáze?"
};

SouhrnImportu SouhrnPredPridanim(const PripravenyImport& imp, const TNKontakty* kontakty);

// The summary as lines of text, in the window's order without its question: the counts,
// the fields left out, every note, then the first records ("  Název (původní název),
// osoby, rok, druh", the empty parts left out). For the command-line tool.
std::string TextSouhrnu(const SouhrnImportu& s);

// Shows the summary and says whether to add; the window of the import, or in tests a fake.
using PotvrzeniImportu = std::function<bool(const SouhrnImportu&)>;

// Adds every prepared record (new ids, categories, keywords and a video's lookup names by
// name, covers through the cover store of the database's file) and its loans, and marks
// the database changed. A borrower takes the address of the contact of the same full
// name; with `kontakty` given, one not found there is added to it. Nothing is added
// when the records would pass the capacity: -1 then, else the count added.
int PridejDoDatabaze(TNMediaList& db, PripravenyImport& imp, TNKontakty* kontakty = nullptr);

// Shows the summary through `potvrd` and adds the records when it says so; without
// `potvrd`, asks "Přidat N záznamů do databáze?" after the notes of the read and the summary
// as one question. The count added (0 when declined), -1 with the capacity message when
// they do not fit.
int PotvrdAPridej(TNMediaList& db, Dialogy& dialogy, PripravenyImport& imp,
                  TNKontakty* kontakty = nullptr, const PotvrzeniImportu& potvrd = {});

}  // namespace vymena
