// The menu "Zálohování" used as a user would: one-off backups and restores of both files
// with the covers, and automatic copies into a folder and into a folder that is gone.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "ModalniDialog.h"
#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/TNCommon.h"
#include "listview/ui/SeznamZaznamu.h"
#include "listview/ui/TfrmMain.h"
#include "media/Jpeg.h"
#include "media/SkladObalu.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"
#include "users/Zalohovani.h"
#include "users/ui/StrankaAutomatickeZalohovani.h"

namespace {

// The running program with one record, one cover and one contact, all saved. The paths are built
// from env, so env has to stay the first member; obal is filled in by the constructor with the
// file name under which the cover was stored.
struct Okno {
  TestProstredi env;
  FakeDialogy dialogy;
  Program program{dialogy, {env.program, env.appData, env.keyFile}};
  TfrmMain okno{program};
  QString data = env.appData + "/Halvorsk/Vitrolan 1/Users/vtln1_admin";
  QString zalohy = env.tmp.path() + "/zalohy";
  QString obal;

  // A saved database with a record and its cover, and a saved address book.
  Okno() {
    okno.Spust();
    program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    okno.show();
    QDir().mkpath(zalohy);
    TNMediaList& db = program.databaze;
    db.NovaDatabaze();  // without the samples of the first start
    const int i = db.PridejZaznam(2);
    db[i].Nazev = cz("Film s obalem");
    jpeg::Obrazek o;
    o.sirka = 20;
    o.vyska = 20;
    // Three bytes per pixel, 20 * 20 * 3 = 1200 in all; the length has to agree with sirka and
    // vyska. The picture is one even grey.
    o.rgb.assign(20 * 20 * 3, '\x40');
    writeBytes(env.tmp.path() + "/o.jpg", jpeg::Koduj(o, 90));
    // The file dialog's answer for the first save. The database is saved before the cover goes in
    // so that it already has a file, whose name the cover folder carries: vtln1.vitrolan.dtb gives
    // obaly_vtln1.vitrolan.dtb. The second save then stores the record together with its cover.
    dialogy.soubory = {data + "/vtln1.vitrolan.dtb"};
    okno.Akce("mnuUlozit")->trigger();
    obaly::VlozObrazek(db, db[i].Obaly[db[i].Obaly.Pridej()], env.tmp.path() + "/o.jpg");
    obal = qs(db[i].Obaly[0].Soubor);
    okno.Akce("mnuUlozit")->trigger();
    program.kontakty.PridejKontakt(cz("Petra Malá"));
    okno.Akce("mnuKontaktyUlozit")->trigger();
  }
  ~Okno() { TNCommon::instance().NastavSlozkuProgramu({}); }
  std::string posledni() const { return dialogy.posledni(); }
  QMenu* menu() { return okno.findChild<QMenu*>("mnuZalohovani"); }
};

}  // namespace

class ZalohyTest : public QObject {
  Q_OBJECT
 private slots:
  // Backs up both files, changes both, tries a damaged backup and then restores the good ones. The
  // steps build on each other: the counts and the cover checked at the end follow from what was
  // removed or added before.
  void oneOffBackupsAndRestoresOfBothFiles() {
    Okno o;
    Program& p = o.program;
    QVERIFY(QFile::exists(o.data + "/obaly_vtln1.vitrolan.dtb/" + o.obal));
    o.dialogy.soubory = {o.zalohy + "/z.dtb"};
    o.okno.Akce("mnuZalohovatDB")->trigger();
    QCOMPARE(QString::fromStdString(o.posledni()),
             QStringLiteral(
                 "Databáze aplikace Orbenta Vitrolan byla úspěšně zálohována do souboru z.dtb"));
    // The backup is named z.dtb, but the cover folder beside it keeps the name of the original
    // database.
    QVERIFY(QFile::exists(o.zalohy + "/obaly_vtln1.vitrolan.dtb/" + o.obal));
    o.dialogy.soubory = {o.zalohy + "/k.dat"};
    o.okno.Akce("mnuZalohovatKontakty")->trigger();
    QCOMPARE(QString::fromStdString(o.posledni()),
             QStringLiteral("Databáze kontaktů byla úspěšně zálohována do souboru k.dat"));
    QCOMPARE(o.dialogy.neocekavane, 0);

    // Changes after the backup, then a damaged file: nothing is lost.
    const int i = p.databaze.PridejZaznam(1);
    p.databaze[i].Nazev = TNString("Novy");
    p.databaze.OznacZmeny(true, true);
    p.kontakty.PridejKontakt(TNString("Novak"));
    p.kontakty.Zmeneno = true;
    // This file can't be loaded as a database. The open one must stay as it was: the saved film
    // and "Novy", 2 records, still marked as unsaved.
    writeBytes(o.zalohy + "/rozbita.dtb", "QalxMediaList");
    o.dialogy.odpovedi = {Odpoved::Ne};
    o.dialogy.soubory = {o.zalohy + "/rozbita.dtb"};
    o.okno.Akce("mnuObnovitDB")->trigger();
    QCOMPARE(p.databaze.Pocet(), 2);
    QVERIFY(p.databaze.NeulozeneZmeny);

    // The good backup replaces the database and the contacts.
    QFile::remove(o.data + "/obaly_vtln1.vitrolan.dtb/" + o.obal);
    o.dialogy.odpovedi = {Odpoved::Ne};
    o.dialogy.soubory = {o.zalohy + "/z.dtb"};
    o.okno.Akce("mnuObnovitDB")->trigger();
    // The unsaved "Novy" is gone with the replaced database, so the count falls from 2 to 1.
    QCOMPARE(p.databaze.Pocet(), 1);
    QCOMPARE(p.databaze[0].Nazev, cz("Film s obalem"));
    QCOMPARE(o.okno.Seznam()->PocetRadku(), 1);
    // A restored database isn't tied to a file, neither the backup nor the old one. The next save
    // therefore has to ask and can't overwrite the backup unnoticed.
    QVERIFY(p.setup.Text("SouborMediaList").empty());
    o.dialogy.odpovedi = {Odpoved::Ne};
    o.dialogy.soubory = {o.zalohy + "/k.dat"};
    o.okno.Akce("mnuObnovitKontakty")->trigger();
    QCOMPARE(p.kontakty.Pocet(), 1);
    QCOMPARE(p.kontakty[0].CeleJmeno, cz("Petra Malá"));

    // Saving asks for a file; under the database's name the covers kept beside the
    // backup come back.
    o.dialogy.soubory = {o.data + "/vtln1.vitrolan.dtb"};
    o.okno.Akce("mnuUlozit")->trigger();
    QVERIFY(QFile::exists(o.data + "/obaly_vtln1.vitrolan.dtb/" + o.obal));
    QCOMPARE(o.dialogy.neocekavane, 0);
  }

  // Turns automatic copies on through the dialog, lets a save make one copy, then removes the
  // folder and expects the next save to turn the copying off by itself.
  void automaticCopiesGoIntoTheFolderUntilItIsGone() {
    Okno o;
    Program& p = o.program;
    const QString auto_ = o.env.tmp.path() + "/auto";
    QDir().mkpath(auto_);
    QAction* povolit = o.okno.Akce("mnuPovolitAutomatickeZalohovaniDB");
    QVERIFY(!povolit->isChecked());
    naDialog("AutomatickeZalohovani", [&](TfrmUnidlg& d) {
      auto& s = *static_cast<StrankaAutomatickeZalohovani*>(d.stranka());
      QCOMPARE(QString(s.check21Povolit->text()).remove('&'),
               QStringLiteral("Povolit automatické zálohování databáze Orbenta Vitrolan"));
      // Opened from the menu item that enables the copies, the page comes up already ticked
      // although the setting is still off.
      QVERIFY(s.check21Povolit->isChecked());
      QVERIFY(d.focusWidget() == s.check21Povolit);
      // A folder that doesn't exist is refused and the dialog stays open with the focus in that
      // field, so the handler can go on and choose a real one.
      s.edit21Slozka->setText(o.env.tmp.path() + "/neni");
      d.btnUlozit->click();
      QVERIFY(d.isVisible());
      QCOMPARE(QString::fromStdString(o.posledni()), QStringLiteral("Zadaná složka neexistuje!"));
      QVERIFY(d.focusWidget() == s.edit21Slozka);
      o.dialogy.soubory = {auto_};
      s.btn21Prochazet->click();
      QCOMPARE(s.edit21Slozka->text(), QDir::toNativeSeparators(auto_));
      d.btnUlozit->click();
    });
    povolit->trigger();
    QVERIFY(povolit->isChecked());
    QVERIFY(p.setup.JeZapnuto("PovolitZalohovaniMediaListu"));

    p.databaze.OznacZmeny(false, true);
    o.okno.Akce("mnuUlozit")->trigger();
    // The name of a copy has a varying part before the underscore, hence the wildcard. The pattern
    // also fits the folder obaly_vtln1.vitrolan.dtb, which QDir::Files leaves out; without that
    // filter the count would be 2.
    const QStringList kopie = QDir(auto_).entryList({"*_vtln1.vitrolan.dtb"}, QDir::Files);
    QCOMPARE(kopie.size(), 1);
    QVERIFY(QFile::exists(auto_ + "/obaly_vtln1.vitrolan.dtb/" + o.obal));

    QDir(auto_).removeRecursively();
    o.okno.Akce("mnuUlozit")->trigger();
    QCOMPARE(QString::fromStdString(o.posledni()),
             QStringLiteral("Složka pro automatické zálohování databáze Orbenta Vitrolan "
                            "neexistuje!\nAutomatické zálohování bude nyní vypnuto."));
    QVERIFY(!p.setup.JeZapnuto("PovolitZalohovaniMediaListu"));
    // The tick of the menu item is brought up to date when the menu is about to open, not when the
    // setting changes. Emitting the signal does this without popping the menu up.
    emit o.menu()->aboutToShow();
    QVERIFY(!povolit->isChecked());

    // The contacts' page shows their own caption; closing it keeps the setting.
    naDialog("AutomatickeZalohovani", [&](TfrmUnidlg& d) {
      auto& s = *static_cast<StrankaAutomatickeZalohovani*>(d.stranka());
      QCOMPARE(QString(s.check21Povolit->text()).remove('&'),
               QStringLiteral("Povolit automatické zálohování Adresáře kontaktů"));
      // Opened from the item for the settings, not the enabling one, the same page shows the
      // stored state, which is off.
      QVERIFY(!s.check21Povolit->isChecked());
      d.btnZavrit->click();
    });
    o.okno.Akce("mnuNastavitAutomatickeZalohovaniKontaktu")->trigger();
    QVERIFY(!p.setup.JeZapnuto("PovolitZalohovaniKontaktu"));
    QCOMPARE(o.dialogy.neocekavane, 0);
  }
};

QTEST_MAIN(ZalohyTest)
#include "ZalohyTest.moc"
