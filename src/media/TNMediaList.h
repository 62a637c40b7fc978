// TNMediaList: the open database: its header (name, owner, password, dates), the
// records, the lookup lists, the column sets of the four view modes and the visible
// lists of the four tabs. The loans are a separate object read and written with it.
//
// The user-interface thread changes everything here; the search thread reads records
// and writes their search flags. Both hold Zamek while they touch the records or the
// lookup lists.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "core/FileIO.h"
#include "core/TNDatumCas.h"
#include "core/TNString.h"
#include "core/TextArena.h"
#include "core/ZamekSouboru.h"
#include "listview/TNFiltr.h"
#include "listview/TNSloupce.h"
#include "media/TNCiselnik.h"
#include "media/TNMediaItem.h"

struct Kontext;
class TNMediaPujcky;

class TNMediaList {
 public:
  static constexpr std::string_view kHlavicka = "QalxMediaList";
  static constexpr int kVerze = 2;
  static constexpr int kKapacita = 100000;
  static constexpr int kPocetSad = 5;  // column sets stored: one per view mode and a spare
  static constexpr int kPocetZalozek = 4;
  // The largest file a database can be, from what its records can hold. A record's own
  // texts at the longest their lengths count (ten of 255 bytes, two of 65 535) and its
  // eight covers (a 135-pixel thumbnail even uncompressed, names of 255 characters)
  // come to 577 234 bytes; twice that leaves room for its tracks, cast and chapters.
  // The header, the loans and the lookup lists get 256 MiB. About 116 GB in all: a
  // larger file is refused before it is read.
  static constexpr int64_t kNejvetsiZaznam =
      2 * (10 * (1 + 255) + 2 * (2 + 65535) + 8 * (3 * (2 + 255) + 4 + 135 * 135 * 3));
  static constexpr int64_t kNejvetsiSoubor = kKapacita * kNejvetsiZaznam + (int64_t{256} << 20);

  TNMediaList(Kontext& k, TNMediaPujcky& pujcky);

  bool NeulozeneZmeny = false;
  bool OtevrenJakoKopie = false;
  TNString PuvodniSoubor;
  int VerzeSouboru = kVerze;
  TNString CestaSouboru;
  TNString Aplikace;
  TNDatumCas Vytvoreno;
  TNDatumCas Ulozeno;
  // A restore from an export writes the time the original was saved, not the present.
  bool PonechatUlozeno = false;
  TNString NazevDatabaze;
  TNString JmenoVlastnika;
  bool ChranitHeslem = false;
  TNString HesloDatabaze;  // stored form
  TNString PoznamkaDatabaze;
  TNMediaItem AktivniZaznam;
  TNMediaItem NalezenyZaznam;
  int32_t DalsiID = 1;

  TNMediaKategorie SeznamKategorii, SeznamKategoriiKopie;
  TNMediaKeyWords SeznamKlicovychSlov, SeznamKlicovychSlovKopie;
  TNMediaVideoRegiony SeznamRegionu, SeznamRegionuKopie;
  TNMediaVideoZvuky SeznamZvuku, SeznamZvukuKopie;
  TNMediaVideoTitulky SeznamTitulku, SeznamTitulkuKopie;

  std::array<TNSloupce, kPocetSad> Sloupce;
  TNSloupce SloupceKopie;
  std::array<TNFiltr, kPocetZalozek> Filtry;
  int Zalozka = 0;
  bool HledaniAktivni = false;

  // Set by an open that stopped at the password of a protected database: the caller
  // asks for the password and opens again.
  bool CekaNaHeslo = false;
  // Set by an open the user cancelled at the question of a file another program has
  // open: the database stays as it was.
  bool OtevreniZruseno = false;

  // The program locks the files it opens bound (see ZamekSouboru); the command-line
  // tool and the tests leave it off.
  bool PouzivatZamky = false;
  // Opened while another program held it: nothing may change, the file is never written.
  bool JenProCteni = false;

  mutable std::mutex Zamek;

  int Pocet() const { return static_cast<int>(zaznamy_.size()); }
  TNMediaItem& operator[](int i) { return zaznamy_[static_cast<size_t>(i)]; }
  const TNMediaItem& operator[](int i) const { return zaznamy_[static_cast<size_t>(i)]; }
  TNMediaPujcky& Pujcky() { return pujcky_; }
  const TNMediaPujcky& Pujcky() const { return pujcky_; }
  Kontext& kontext() { return k_; }

  void NovaDatabaze();
  void OznacZmeny(bool prestavet, bool zmeneno);
  void OznacUlozeno() { NeulozeneZmeny = false; }
  // A new record with the list defaults, the next id, the type and a fresh part.
  int PridejZaznam(int typ);
  // Removes the marked records; each hole is filled by the last unmarked record.
  void OdstranOznacene();
  bool KodJeVolny(const TNString& kod, int krome) const;
  void DoplnID();
  // The default column sets of one view mode (0..3), or of all with -1.
  void VytvorVychoziSloupce(int rezim);
  int NajdiZaznam(int32_t id) const;
  // The loan of a record (by its loan number), or -1.
  int NajdiPujckuZaznamu(const TNMediaItem& zaznam) const;
  int NajdiPujckuZaznamu(int32_t idZaznamu) const;

  // Opens a database file; bind: the file becomes the database's own. False for every
  // failure, which leaves a new empty database bound to no file (SouborMediaList
  // empty, so that nothing is written over the refused file), and for a cancelled
  // open (OtevreniZruseno), which leaves the database as it was; true also when the
  // open stopped at the password (CekaNaHeslo). The file is checked by its first bytes
  // and its size before it is read.
  bool OtevriDatabazi(const QString& cesta, bool svazat);
  // Writes the database; bind: the file becomes the database's own. A failed write
  // keeps the previous file and reports it. The file that was opened is not written
  // while read-only, nor, without asking, when someone else has written it since.
  bool UlozDatabazi(const QString& cesta, bool zobrazitChyby, bool svazat);
  // The lock of the open file goes (at exit); the database stays as it is.
  void UvolniZamek() { zamek_.Uvolni(); }

  // Remembers a cover picture that a record no longer names; its file goes at the next
  // save once no record names it.
  void OdebranyObal(const TNString& soubor);
  // Every picture file name the records name.
  std::vector<TNString> ObrazkyZaznamu() const;

 private:
  struct Cteni;
  QString efektivniCesta(const QString& cesta, bool svazat) const;
  // Why the file is refused by its first bytes or its size, before it is read; nothing
  // when it may be read.
  std::optional<TNString> zkontrolujZacatek(const QString& soubor, const QString& cesta);
  // May the save to `soubor` go ahead? Asks or refuses for the file that was opened.
  bool smiPrepsat(const QString& soubor);
  bool nactiObsah(Cteni& c);
  void pridejVzory();
  void smazOdebraneObaly();

  Kontext& k_;
  TNMediaPujcky& pujcky_;
  // The texts of the records read from the file; the records borrow them.
  TextArena texty_;
  std::vector<TNMediaItem> zaznamy_;
  std::vector<TNString> odebraneObaly_;
  // The file as it was read or last written by us, to see a change by someone else.
  QString nactenySoubor_;
  fileio::Stamp nactenyOtisk_;
  ZamekSouboru zamek_;
};
