// TNKontakty: the address book of the program: the contacts, their groups and the
// contacts file with its automatic copy. Used on the UI thread; the birthday scan of the
// online thread takes the same lock as every operation that resizes the list.
#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "contacts/TNIndexy.h"
#include "contacts/TNKontakt.h"
#include "contacts/TNSkupinyKontaktu.h"
#include "core/FileIO.h"
#include "listview/TNSloupce.h"

struct Kontext;

// A birthday reminder for the information bar.
struct InformaceNarozeniny {
  int pozice = -1;
  TNString text;
  TNString napoveda;
};

class TNKontakty {
 public:
  static constexpr int kKapacita = 5000;
  static constexpr std::string_view kHlavicka = "QalxContacts";

  enum class Otevreni { Otevreno, Chybi, NelzeCist, Neplatny };

  explicit TNKontakty(Kontext& k);

  bool Zmeneno = false;
  bool Prepocitat = false;
  TNString Znacka;
  TNKontakt AktivniKontakt;
  TNSkupinyKontaktu Skupiny;
  TNSkupinyKontaktu SkupinyKopie;
  int32_t DalsiID = 1;
  int32_t Prilohy = 0;
  int32_t DelkaPrilohy = 0;
  std::vector<int32_t> Poradi;
  int Trideni = 0;
  bool Sestupne = false;
  int PosledniTrideni = -1;
  bool PosledneSestupne = false;
  int32_t VybranyKontakt = -1;
  TNSloupce Sloupce;
  // The address book's group filter and the contacts it shows; they live as long as
  // the program and are rebuilt when the groups or the contacts change.
  TNIndexySkupin IndexySkupin;
  TNIndexyKontaktu IndexyKontaktu;

  int Pocet() const { return static_cast<int>(kontakty_.size()); }
  TNKontakt& operator[](int i) { return kontakty_[static_cast<size_t>(i)]; }
  const TNKontakt& operator[](int i) const { return kontakty_[static_cast<size_t>(i)]; }

  void Inicializuj();
  void Vymaz();
  bool ZmenPocet(int n);
  // Position of the new contact, -1 when the address book is full.
  int PridejKontakt(const TNString& celeJmeno);
  // Asks first; returns whether the contact was removed.
  bool VymazKontakt(int pozice);
  // Shows the capacity message and returns false when no contact can be added.
  bool KontrolaKapacity();

  // remember: the file becomes the current contacts file (false: a restore from a
  // backup, which is then saved under a new name).
  bool Otevri(const QString& cesta, bool pamatovat) {
    return OtevriSoubor(cesta, pamatovat) == Otevreni::Otevreno;
  }
  Otevreni OtevriSoubor(const QString& cesta, bool pamatovat);
  // Writes the contacts; over the file they were read from only when nobody else wrote it
  // since (for one, an import from the command line), or the user agreed. False when the
  // write failed or the user kept the file (then PrepsaniOdmitnuto is set).
  bool Uloz(const QString& cesta, bool pamatovat);
  bool PrepsaniOdmitnuto = false;
  void Setrid(int rezim, bool sestupne);

  // The contacts to remind of their birthday on `dnes` (the year is ignored).
  std::vector<InformaceNarozeniny> Narozeniny(const QDate& dnes) const;

 private:
  QString skutecnaCesta(const QString& cesta, bool pamatovat) const;
  bool smiPrepsat(const QString& soubor);

  Kontext& k_;
  std::vector<TNKontakt> kontakty_;
  QString nactenySoubor_;  // the file read, and how it was then
  fileio::Stamp nactenyOtisk_;
  mutable std::recursive_mutex zamek_;
};
