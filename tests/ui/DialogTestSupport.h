// A program with its dialog host for widget tests, and a way to act inside a modal
// dialog: the action runs from the dialog's own event loop, and a dialog the action
// left open is closed afterwards so that a failed check never hangs the test.
#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>

#include "app/Program.h"
#include "core/TNCommon.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"
#include "users/ui/SpravceDialogu.h"
#include "users/ui/TfrmUnidlg.h"

struct DialogProstredi {
  TestProstredi env;
  FakeDialogy dialogy;
  Program program{dialogy, {env.program, env.appData, env.keyFile}};
  SpravceDialogu spravce{program};

  DialogProstredi() { program.Spust(); }
  ~DialogProstredi() { TNCommon::instance().NastavSlozkuProgramu({}); }

  TfrmUnidlg* horni() {
    const int n = spravce.PocetOtevrenychDialogu;
    return n > 0 ? spravce.OtevreneDialogy[static_cast<size_t>(n - 1)] : nullptr;
  }

  // Schedules akce on the dialog the next UniDialog shows.
  void vDialogu(std::function<void(TfrmUnidlg&)> akce) {
    QTimer::singleShot(0, [this, akce] {
      TfrmUnidlg* d = horni();
      if (!d) return;
      akce(*d);
      if (d->isVisible()) {
        d->ZavreniPotvrzeno = true;
        d->done(QDialog::Rejected);
      }
    });
  }

  // Opens a kind and runs akce inside it.
  void otevri(const QString& typ, std::function<void(TfrmUnidlg&)> akce, int index = 0,
              int varianta = 0) {
    vDialogu(std::move(akce));
    spravce.UniDialog(typ, nullptr, index, varianta);
  }
};
