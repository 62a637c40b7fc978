// The page "NovyKontakt": one contact on three tabs ("Obecné", "Poštovní adresy a
// ostatní informace", "Poznámky") with its groups as a check list. It edits the
// working contact (TNKontakty::AktivniKontakt); "Uložit" stores it as contact `index`,
// or as a new contact when the index names none.
#pragma once

#include "users/ui/StrankaDialogu.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class StrankaNovyKontakt : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaNovyKontakt(TfrmUnidlg& okno);

  bool Priprav() override;
  void Nacti() override;
  QWidget* Fokus() override;
  bool Uloz() override;

  void ZobrazAktivniKontakt();
  void UlozAktivniKontakt();
  void VypisSeznamSkupinKontaktu();
  void ZaskrtejSkupinyKontaktu();
  void UlozSkupinyKontaktu();
  void btn7UpravitSkupinyClick();

  QTabWidget* tabs7Kontakt;
  QLineEdit* edit7CeleJmeno;
  QLineEdit* edit7MobilniTelefon;
  QLineEdit* edit7MobilniTelefon2;
  QLineEdit* edit7MobilniTelefon3;
  QLineEdit* edit7Email;
  QLineEdit* edit7Email2;
  QLineEdit* edit7MobilniEmail;
  QLineEdit* edit7Internet;
  QPushButton* btn7Internet;
  QLineEdit* edit7ICQ;
  QLineEdit* edit7Skype;
  QComboBox* combo7Pohlavi;
  QDateEdit* date7DatumNarozeni;
  QCheckBox* check7Upozornovat;
  QListWidget* checklist7Skupiny;
  QPushButton* btn7UpravitSkupiny;
  QPushButton* btn7VybratVse;
  QPushButton* btn7NevybratNic;

  QLineEdit* edit7Ulice;
  QLineEdit* edit7PSC;
  QLineEdit* edit7Obec;
  QLineEdit* edit7Okres;
  QLineEdit* edit7Kraj;
  QLineEdit* edit7Stat;
  QLineEdit* edit7PevnaLinka;
  QLineEdit* edit7Firma;
  QLineEdit* edit7Pozice;
  QLineEdit* edit7Obor;
  QLineEdit* edit7TelefonFirmy;
  QLineEdit* edit7InternetFirmy;
  QPushButton* btn7InternetFirmy;
  QLineEdit* edit7CisloPrukazu;
  QLineEdit* edit7BankovniSpojeni;
  QLineEdit* edit7Pomocne1;
  QLineEdit* edit7Pomocne2;
  QLineEdit* edit7Pomocne3;
  QLineEdit* edit7KrestniJmeno;
  QLineEdit* edit7DruheJmeno;
  QLineEdit* edit7Prijmeni;
  QLineEdit* edit7TitulyPred;
  QLineEdit* edit7TitulyZa;

  QPlainTextEdit* memo7Poznamka;

 private:
  QWidget* vytvorObecne();
  QWidget* vytvorAdresy();
  QWidget* vytvorPoznamky();
  void otevriWww(QLineEdit* pole);
  void zaskrtniVse(bool zaskrtnout);

  bool nacteno_ = false;
};
