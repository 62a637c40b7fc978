// The main window of a program on its own test folders, shown, with the tips window
// switched off; closing answers "Ne" to the save questions.
#pragma once

#include <QTest>

#include "GeneratorDatabaze.h"
#include "app/Program.h"
#include "core/TNCommon.h"
#include "listview/ui/TfrmMain.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"

struct OknoProgramu {
  TestProstredi env;
  FakeDialogy dialogy;
  Program program{dialogy, {env.program, env.appData, env.keyFile}};
  TfrmMain okno{program};

  OknoProgramu() {
    okno.Spust();
    program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    okno.show();
    QVERIFY2(QTest::qWaitForWindowExposed(&okno), "the window did not show");
  }
  ~OknoProgramu() {
    dialogy.odpovedi = {Odpoved::Ne, Odpoved::Ne};
    okno.close();
    TNCommon::instance().NastavSlozkuProgramu({});
  }
  // A generated database saved beside the test, opened through "Otevřít...".
  void otevriGenerovanou(int pocet) {
    TNMediaPujcky pujcky;
    TNMediaList db(program.kontext, pujcky);
    GenerujDatabazi(db, {pocet, 7, false});
    const QString soubor = env.tmp.path() + "/gen.dtb";
    db.UlozDatabazi(soubor, true, true);
    program.databaze.NeulozeneZmeny = false;
    dialogy.soubory = {soubor};
    okno.Akce("mnuOtevrit")->trigger();
  }
};
