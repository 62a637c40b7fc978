// TfrmMain: the program's main window: toolbar, menu, sidebar with the search and
// filter sections, the record list with its heading, header and tab strip, the preview
// panel and the status bar. It runs the program's start-up steps before it shows and
// its closing steps when it closes. The record list is painted by SeznamZaznamu; the
// commands live in the model (prikazy) and only their wiring is here.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QTimer>
#include <array>
#include <functional>
#include <map>
#include <memory>

#include "online/TOnline.h"
#include "sync/BehSynchronizace.h"

class HlavickaSeznamu;
class InformacniPruh;
class NahledZaznamu;
class ObrazkyObalu;
class Program;
class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTabBar;
class SeznamZaznamu;
class SpravceDialogu;
class TextovaNabidka;
class THledani;
class TAktualizace;
class TNUpdate;
class TZvuk;
class PrehravacZvuku;
class TNSloupce;

class TfrmMain : public QMainWindow {
  Q_OBJECT
 public:
  // Opens a dialog kind of the dialog host: (kind, index, variant) -> whether it changed data.
  using OtevritDialog = std::function<bool(const QString& druh, int index, int varianta)>;

  explicit TfrmMain(Program& program, QWidget* parent = nullptr);
  ~TfrmMain() override;

  // The program's windows are laid out for Arial 8 pt; set before the first window. A
  // font set on a window alone does not reach its parts that carry style sheets.
  static void NastavPismoProgramu();

  // Start-up: files are read, settings applied, timers started.
  void Spust();
  void NastavTitulky();
  void AktivujNastaveni();
  void UlozHodnotyNastaveni();
  // Rebuilds the header from the active column set and shows the current tab again.
  void ObnovSeznam();
  void ZobrazZalozku(int zalozka);
  void ObnovNahled();
  void NastavStavPrikazu();
  void ZobrazSouhrn();
  void NastavStatusText(const QString& text);
  void SpustHledani();
  // The status bar's note of overdue loans, hidden while there are none.
  void ZobrazPoTerminu();
  // The dialog host (the program's own unless replaced); kinds it cannot open keep
  // their menu items disabled.
  void NastavDialogy(OtevritDialog otevrit, std::function<bool(const QString&)> existuje);

  SeznamZaznamu* Seznam() const { return seznam_; }
  InformacniPruh* Informace() const { return info_; }
  QLabel* PoTerminu() const { return statusPoTerminu_; }
  QLabel* StavOnline() const { return statusOnline_; }
  QLabel* StavAkce() const { return statusAkce_; }
  TOnline* Online() const { return online_.get(); }
  QLabel* StavAktualizace() const { return statusUpdate_; }
  TAktualizace* Aktualizace() const { return aktualizace_.get(); }
  TZvuk* Zvuk() const { return zvuk_.get(); }
  PrehravacZvuku* Prehravac() const { return prehravac_; }
  // The one-shot timer that asks the online thread to log in again.
  QTimer& TimerLogin() { return timerLogin_; }
  HlavickaSeznamu* Hlavicka() const { return hlavicka_; }
  QTabBar* Zalozky() const { return zalozky_; }
  QAction* Akce(const QString& jmeno) const;
  TNSloupce& AktivniSloupce();

 public slots:
  // Another start of the program asked for this window.
  void PrivedDopredu();
  // Opens a database file handed over from outside (a later start): comes forward,
  // waits while a modal dialog is open, asks to save a changed database first.
  void OtevriSoubor(const QString& cesta);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  static QFont pismo();
  // Layout.
  void vytvorMenu();
  void vytvorMenuVymeny(QMenu* soubor, QMenu* databaze);
  void vytvorMenuSynchronizace(QMenu* soubor);
  // Starts a sync run of the open database; `samo`: after a save or at start, when the
  // database asks for it, without questions.
  void synchronizovat(bool samo);
  void poSynchronizaci(const BehSynchronizace::Vysledek& v, bool samo);
  void poUlozeni();
  QString souborDatabaze() const;
  void vytvorNastroje();
  QWidget* vytvorSidebar();
  // The sidebar's buttons get the Alt+letters the menu bar leaves free.
  void pridejKlavesySidebaru();
  QWidget* vytvorPlochu();
  void vytvorStatus();
  QAction* akce(const QString& jmeno, const QString& text, const QKeySequence& klavesa = {});
  void nastavSidebar(int pozice);
  void nastavRezimZobrazeni(int rezim);
  void umistiProgres();
  // The preview panel shown or hidden by its setting, at its stored height.
  void nastavNahled();
  void nastavUmisteni();
  // The client area's offset in the frame in the normal state, none before the window has
  // been shown in it: a maximised frame has other borders.
  QPoint posunKlienta_;
  // The search thread exists from the start timer on (or from the first search).
  void zajistiHledani();

  // Record list.
  void priKliku();
  void priStiskuMysi(bool mimoRadky);
  void priDvojkliku();
  void priKlikuHlavicky(int sekce);
  void priRoztazeniHlavicky(int sirka);
  void priZmeneSirek();
  void priZmeneFiltru();
  void priZmeneFiltruPujcenych();
  void zrusitFiltr();

  // Commands.
  void pridatZaznam(int typ);
  void upravitZaznam();
  // The record editor for a type (1 to 3) and a record index (-1: new); after a save
  // the list is rebuilt with the saved record selected.
  void otevriEditor(int typ, int index);
  void vyberZaznam(int index);
  void duplikovat();
  void vymazat();
  void obnovit();
  void novaDatabaze();
  void otevrit();
  void ulozit();
  void ulozitJako();
  void flashDisk();
  bool otevriDialog(const QString& druh, int index = 0, int varianta = 0);
  // Lending and the address book (TfrmMainPujcky.cpp).
  void vytvorPujcky();
  void pujcitVratit();
  void prehledPujcek(bool jenPoTerminu);
  void pridatKontakt();
  void zkontrolujNarozeniny();
  void po(bool zmena);
  void otevriCekajiciSoubor();

  // Accounts, the database password and backups (TfrmMainUzivatele.cpp).
  void vytvorMenuZalohovani(QMenu* menu);
  void pripojUzivatele();
  void prihlasit();
  // An open that stopped at the database password asks for it right after.
  void zkontrolujHeslo();
  void timerHesloTimer();
  void nastavZnackyZalohovani();
  void prepniAutomatickeZalohovani(int index);
  void obnovitDB();

  // The online thread (TfrmMainOnline.cpp).
  void vytvorOnline();
  void spustOnline();
  void zastavOnline();
  void timerLoginTimer();
  // The update thread for a newer version, and the finishing step at exit.
  void spustAktualizaci();
  TOnline::Kroky krokyOnline(bool aktualizaceMozna);
  TOnline::NaUI naUI();
  void dokonciAktualizaci();
  void mnuPovolitAutomatickouAktualizaciClick();
  // The sound thread, started before the online thread, and its menu switch.
  void spustZvuk();
  void mnuPovolitZvukClick();
  void nastavZvuk();

  Program& p_;
  std::unique_ptr<THledani> hledani_;
  std::unique_ptr<TOnline> online_;
  std::unique_ptr<BehSynchronizace> synchronizace_;
  std::unique_ptr<TNUpdate> update_;
  std::unique_ptr<TAktualizace> aktualizace_;
  std::unique_ptr<TZvuk> zvuk_;
  PrehravacZvuku* prehravac_ = nullptr;
  QTimer timerLogin_;
  QTimer timerStart_;
  QTimer timerHodiny_;
  QTimer timerHeslo_;
  OtevritDialog otevritDialog_;
  std::function<bool(const QString&)> dialogExistuje_;
  bool ukonceno_ = false;
  bool zmenaZalozkySvou_ = false;
  QString cekajiciSoubor_;  // handed over, not opened yet
  bool cekaNaDialog_ = false;
  bool oteviraSoubor_ = false;

  std::map<QString, QAction*> akce_;
  QActionGroup* rezimy_ = nullptr;
  QWidget* sidebar_ = nullptr;
  QSplitter* hlavniSplitter_ = nullptr;
  QSplitter* detailSplitter_ = nullptr;
  QLabel* nadpis_ = nullptr;
  QLabel* nadpisSidebaru_ = nullptr;
  HlavickaSeznamu* hlavicka_ = nullptr;
  SeznamZaznamu* seznam_ = nullptr;
  QProgressBar* progres_ = nullptr;
  QTabBar* zalozky_ = nullptr;
  QLabel* doporucit_ = nullptr;
  NahledZaznamu* nahled_ = nullptr;
  ObrazkyObalu* obrazky_ = nullptr;
  QLineEdit* hledat_ = nullptr;
  QComboBox* kdeHledat_ = nullptr;
  QPushButton* najit_ = nullptr;
  QComboBox* filtr_ = nullptr;
  QComboBox* filtrPujcene_ = nullptr;
  std::array<QPushButton*, 7> navigace_{};
  QLabel* statusText_ = nullptr;
  QLabel* statusVerze_ = nullptr;
  QLabel* statusOnline_ = nullptr;
  QLabel* statusAkce_ = nullptr;
  QLabel* statusUpdate_ = nullptr;
  QLabel* statusPoTerminu_ = nullptr;
  InformacniPruh* info_ = nullptr;
  QMenu* popupSeznam_ = nullptr;
  TextovaNabidka* popupText_ = nullptr;
  std::unique_ptr<SpravceDialogu> spravce_;
};
