// The editors of the five lookup lists (keywords, categories, DVD regions, sound tracks,
// subtitles): one design with a table of texts per list. An editor works on the
// database's working copy of its list; only saving copies it back into the live list,
// so closing the editor leaves the list as it was. Ids come from the list's own
// counter, which travels with every copy, so an id is never handed out twice.
// Deleting an entry that records use asks first, with their count; saving then takes
// the ids of the entries gone out of every record, so none points at a removed entry.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/TNString.h"

class Dialogy;
class TNCiselnik;
class TNMediaItem;
class TNMediaList;

enum class DruhCiselniku { KlicovaSlova, Kategorie, Regiony, Zvuky, Titulky };

// The texts of one list's editor and of its check list in the record dialog (UTF-8).
struct TextyCiselniku {
  const char* typ;           // dialog kind
  const char* seznam;        // header of the list box
  const char* nazev;         // label of the name edit
  const char* novy;          // label of the new-name edit
  const char* pridat;        // add button
  const char* vymazat;       // delete button
  const char* prazdnyNazev;  // the selected entry's name is empty
  const char* prazdnyNovy;   // the new name is empty
  const char* pridaniSelhalo;
  const char* kopieSelhala;  // the working copy could not be made
  const char* ulozeniSelhalo;
  const char* upravit;     // the record dialog's button that opens the editor
  const char* zaskrtnuti;  // label of the record dialog's check list
  const char* pouziva;     // the question on deleting a used entry: before the count
  const char* opravdu;     // and after it
};

const TextyCiselniku& TextyDruhu(DruhCiselniku druh);
std::optional<DruhCiselniku> DruhCiselnikuZTypu(const QString& typ);
TNCiselnik& ZivySeznam(TNMediaList& db, DruhCiselniku druh);
TNCiselnik& PracovniKopie(TNMediaList& db, DruhCiselniku druh);
// The record's membership list that points into the list; nullptr when the record has
// no video part for the three video lists.
std::vector<int32_t>* Clenstvi(TNMediaItem& zaznam, DruhCiselniku druh);
const std::vector<int32_t>* Clenstvi(const TNMediaItem& zaznam, DruhCiselniku druh);
// How many records of the database name the id in their membership of the list; those
// in the deleted tab count too, since they can come back.
int PocetPouziti(const TNMediaList& db, DruhCiselniku druh, int32_t id);
// Takes the ids out of the membership of every record and of the working record, in one
// pass; the caller holds the database's lock.
void OdeberZeZaznamu(TNMediaList& db, DruhCiselniku druh, std::vector<int32_t> ids);

class EditorCiselniku {
 public:
  static constexpr int kDelkaNazvu = 64;

  EditorCiselniku(TNMediaList& db, Dialogy& dialogy, DruhCiselniku druh);

  DruhCiselniku Druh() const { return druh_; }
  const TextyCiselniku& Texty() const { return TextyDruhu(druh_); }
  TNCiselnik& Kopie();
  // The three failure messages as shown: the member's text and the memory hint.
  TNString ZpravaPridani() const;
  TNString ZpravaKopie() const;
  TNString ZpravaUlozeni() const;

  // Copies the live list into the working copy; false after the message when it fails.
  bool Priprav();
  // Writes a name into an entry of the working copy.
  void Prejmenuj(int i, const TNString& nazev);
  // Leaving the name edit: false after the message when the selected entry has no name.
  bool KontrolaNazvu(int i, const TNString& nazev);
  enum class Pridani { Pridano, PrazdnyNazev, Selhalo };
  // Appends an entry with the next id; its index is the last one.
  Pridani Pridej(const TNString& nazev);
  // The question before deleting an entry that `pocet` records use.
  TNString OtazkaSmazani(int pocet) const;
  // Removes an entry, after asking when records use it; returns the index to select
  // next (the same index when the user keeps the entry).
  int Smaz(int i);
  // Moves an entry one place up (-1) or down (+1); returns its new index.
  int Posun(int i, int smer);
  void Serad();
  // Copies the working copy back (unless it was never made), takes the ids of the
  // entries it no longer holds out of the records, and marks the database changed
  // without rebuilding the tabs.
  void Uloz();

 private:
  TNMediaList& db_;
  Dialogy& dialogy_;
  DruhCiselniku druh_;
  bool kopieOk_ = false;
};
