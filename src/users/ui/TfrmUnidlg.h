// TfrmUnidlg: the one dialog window. It shows the page of one dialog kind with the
// kind's caption, the title header and the bottom buttons, runs modally and hands the
// save and close buttons to the page. One window lives for one UniDialog call.
#pragma once

#include <QDialog>
#include <cstdint>

#include "DruhyDialogu.h"

class NadpisDialogu;
class Program;
class QMenu;
class QMenuBar;
class QPushButton;
class QStackedWidget;
class SpravceDialogu;
class StrankaDialogu;
class TextovaNabidka;

class TfrmUnidlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kVyskaTlacitek = 36;
  // The smallest record editor: its sheets scroll below that.
  static constexpr QSize kMenitelnyMinimum{320, 240};

  TfrmUnidlg(SpravceDialogu& spravce, int slot, const QString& typ, int32_t index,
             int32_t varianta);
  ~TfrmUnidlg() override;

  QString TypDialogu;
  int32_t IndexDialogu = 0;
  int32_t VariantaDialogu = 0;
  int32_t SlotDialogu = 0;
  int32_t TypZaznamu = 0;
  bool ZavreniPotvrzeno = false;
  bool ZavrenoUlozenim = false;

  Program& program();
  SpravceDialogu& spravce() { return spravce_; }
  StrankaDialogu* stranka() { return stranka_; }

  // Opens a further dialog with this window as its owner.
  void UniDialog(const QString& typ, int32_t index, int32_t varianta);

  // Prepares the page of the stored kind; false: the dialog cannot be shown.
  bool AktivujDialog();
  void NastavNadpis(const QString& nadpis, const QString& podnadpis, bool zobrazit);
  void NastavTlacitka(bool zobrazit);
  void NastavMenu(const QString& typ);
  static void NastavJednuPolozkuMenu(QAction* polozka, bool zapnout);
  // Switches to the kind's texts for editing an existing item (caption, title,
  // subtitle); pages call it from Priprav.
  void PouzijTextyUpravy();
  // Loads the page's data and focuses its first control.
  void FormActivate();

  NadpisDialogu* pNadpis;
  QStackedWidget* gUni;
  QWidget* pBottom;
  QPushButton* btnUlozit;
  QPushButton* btnZavrit;
  QMenuBar* JvMainMenu1;
  TextovaNabidka* popupText;

 public slots:
  void btnUlozitClick();
  void btnZavritClick();
  void mnuKonecClick();
  void mnuZpetClick();
  void mnuKopirovatClick();
  void mnuVyjmoutClick();
  void mnuVlozitClick();
  void mnuOdstranitClick();
  void mnuVybratVseClick();
  void mnuKopirovatVseClick();
  void pmnuVyhledatGooglemClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Escape takes the close path too.
  void reject() override;

 private:
  static QList<QRect> obrazovky();
  QSize volnaPlocha() const;
  void vytvorMenu();
  void rozmistiTlacitka();
  // The save button's steps; false keeps the window open.
  bool ulozit();
  // The closing steps; false keeps the window open. The page may save first, which
  // makes the closing one by saving.
  bool zavreniPovoleno();
  void zavri();
  void otevriStranku(bool forum);

  SpravceDialogu& spravce_;
  const DruhDialogu* druh_ = nullptr;
  StrankaDialogu* stranka_ = nullptr;
  QMenu* menuSoubor_ = nullptr;
  QMenu* menuUpravy_ = nullptr;
  QMenu* menuKontakty_ = nullptr;
  QMenu* menuNapoveda_ = nullptr;
  bool zobrazeno_ = false;
};
