/*
 * Opens modal dialogs one above another and keeps their pointers in a table used as a stack.
 * UniDialog takes the next slot, prepares the window, runs it until it closes and frees the slot.
 * Then it reactivates the dialog below or, after the last one, calls PoZavreniDialogu.
 */
#include "SpravceDialogu.h"

#include <memory>

#include "StrankaDialogu.h"
#include "TfrmUnidlg.h"
#include "app/Program.h"
#include "core/Dialogy.h"

SpravceDialogu::SpravceDialogu(Program& program, QWidget* hlavniOkno)
    : program_(program), hlavniOkno_(hlavniOkno) {
  UlozVsechnaNastaveni = [this] {
    program_.slozky.UlozRezimUkladani(true);
    program_.UlozNastaveni();
  };
  UkonciProgram = [this] {
    if (hlavniOkno_) QMetaObject::invokeMethod(hlavniOkno_, "close", Qt::QueuedConnection);
  };
}

void SpravceDialogu::UniDialog(const QString& typ, QWidget*, int32_t index, int32_t varianta) {
  // A kind whose page does not exist (yet) opens nothing.
  if (!NajdiDruh(typ) || !stranky_dialogu::Najdi(typ)) return;
  Dialogy& d = program_.dialogy;
  d.PresypaciHodiny(true);
  if (PocetOtevrenychDialogu >= kPocetSlotu) {
    // The wait cursor is taken back before a message on each path, so the user does not answer a
    // box under an hourglass.
    d.PresypaciHodiny(false);
    d.Zprava(cz("Dialogové okno se nepodařilo otevřít!"), cz("CHYBA"), Ikona::Chyba);
    return;
  }
  const int slot = PocetOtevrenychDialogu++;
  auto okno = std::make_unique<TfrmUnidlg>(*this, slot, typ, index, varianta);
  OtevreneDialogy[static_cast<size_t>(slot)] = okno.get();
  const bool pripraveno = okno->AktivujDialog();
  d.PresypaciHodiny(false);
  if (pripraveno) {
    okno->exec();
  } else {
    d.Zprava(cz("Chyba při inicializaci dialogového okna!"), cz("CHYBA"), Ikona::Chyba);
  }
  // The window is destroyed while its slot is still counted; only then is the entry cleared and
  // the count lowered, which keeps the occupied slots unbroken from 0.
  okno.reset();
  OtevreneDialogy[static_cast<size_t>(slot)] = nullptr;
  --PocetOtevrenychDialogu;
  if (slot > 0) {
    // The dialog below becomes active again and reloads its page.
    OtevreneDialogy[static_cast<size_t>(slot - 1)]->FormActivate();
  } else if (PoZavreniDialogu) {
    PoZavreniDialogu();
  }
}
