// EditorZaznamu: the record dialog's model. It never edits a database record in place:
// activation resets the database's working record AktivniZaznam for a new record or
// copies the edited record into it, the dialog changes the working record, and Uloz
// copies it into the record array (under the database's lock, since the search thread
// reads the records) only after the checks have passed. Closing the dialog any other
// way drops the working record, after asking whether to save it when it has changed
// since the dialog showed it. UI thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/TNDatumCas.h"
#include "core/TNString.h"
#include "editor/LimityZaznamu.h"
#include "media/TNMediaItem.h"

class Dialogy;
class TNMediaList;
enum class Odpoved;

class EditorZaznamu {
 public:
  // Numbers of the record that the database file stores in 16 bits.
  static constexpr int32_t kNejvyssiCastka = limity::kNejvyssiCastka;  // 655,35 Kč
  static constexpr int32_t kNejvyssiPocet = limity::kNejvic16;

  EditorZaznamu(TNMediaList& db, Dialogy& dialogy);

  // Activation: an index outside the record array starts a new record of the type (a
  // blank working record with the type's part); a valid index copies that record,
  // identity and loan link included.
  void Aktivuj(int index, int typ);
  bool JeNovy() const { return novy_; }
  int Index() const { return index_; }
  int Typ() const { return typ_; }
  TNMediaItem& Zaznam();
  const TNMediaItem& Zaznam() const;
  TNMediaList& Databaze() { return db_; }
  Dialogy& dialogy() { return dialogy_; }

  // Window caption, header title and subtitle.
  TNString Titulek() const;
  TNString Nadpis() const;
  TNString Podnadpis() const;

  // The release date. Its year 0 means "no release date"; the flag tells whether the
  // date counts as given while the dialog is open.
  bool DatumVydaniNastaveno = false;
  // Showing: the flag from the year; the date the picker shows (normalised, which the
  // working record takes over).
  TNDatumCas ZobrazDatumVydani();
  // A valid change of the year field: the year goes into the working record at once;
  // the picker takes the returned date (its day and month, the typed year).
  TNDatumCas ZmenaRokuVydani(int32_t rok);
  void OpusteniRokuVydani(int32_t rok) { DatumVydaniNastaveno = rok != 0; }
  void ZmenaDataVydani() { DatumVydaniNastaveno = true; }
  // Saving: the picker's date while the flag is set, else only the year becomes 0.
  void UlozDatumVydani(const TNDatumCas& vyber);

  // A money amount from its crowns and hellers texts (each the value of its digits).
  static int32_t Castka(std::string_view koruny, std::string_view halere);
  // The upload check mark: checked also puts the record back in the upload queue.
  void NastavOdeslani(bool povolit);

  enum class Chyba { Zadna, Nazev, Kod };
  // The checks before anything is stored: an empty title, a code another record uses.
  // Shows the message and names the field that failed.
  Chyba Zkontroluj(const TNString& nazev, const TNString& kod);
  // A number the database file cannot hold: false after a message naming the field.
  bool ZkontrolujRozsah(int32_t hodnota, int32_t maximum, std::string_view nazevPolozky,
                        bool castka);

  // Stamps the working record and copies it into the array: into the edited record,
  // or into a new record appended with the next id. False after the message when no
  // record can be appended. Marks the database changed and every tab for rebuilding.
  bool Uloz();
  // The array index of the record saved last, or -1.
  int UlozenyIndex() const { return ulozeno_; }

  // The working record as the dialog shows it first, with the controls copied in: what
  // "changed" is measured against.
  void ZapamatujStav();
  // Whether the working record differs from that state: any field, the type part with
  // its lists, the covers.
  bool Zmenen() const;
  // Closing without the save button: Ne for an unchanged record (nothing is asked),
  // otherwise the answer to "Záznam byl změněn. Přejete si změny uložit?" (Ano, Ne,
  // or Zrusit to stay in the dialog).
  Odpoved OtazkaPriZavreni();

 private:
  TNMediaList& db_;
  Dialogy& dialogy_;
  int index_ = -1;
  int typ_ = 0;
  bool novy_ = true;
  int ulozeno_ = -1;
  TNMediaItem stav_;
};
