// SpravceDialogu: the table of open dialogs and UniDialog, the one way to open a
// dialog. The main window holds one and forwards its UniDialog to it; dialogs forward
// theirs to the same object, so nested dialogs take consecutive slots. Dialogs are
// modal and strictly nested: the occupied slots are always 0 .. count - 1. UI thread.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class Program;
class TfrmUnidlg;

class SpravceDialogu {
 public:
  static constexpr int kPocetSlotu = 32;

  // hlavniOkno: the window dialogs are centred over; may be null.
  explicit SpravceDialogu(Program& program, QWidget* hlavniOkno = nullptr);

  Program& program() { return program_; }
  QWidget* HlavniOkno() const { return hlavniOkno_; }

  // Opens a dialog of a kind and returns after it has closed. The owner is accepted
  // and not used. A kind without a page opens nothing.
  void UniDialog(const QString& typ, QWidget* vlastnik, int32_t index, int32_t varianta);

  std::array<TfrmUnidlg*, kPocetSlotu> OtevreneDialogy{};
  int PocetOtevrenychDialogu = 0;

  // What the main window does for the dialogs; each has a default that works
  // without one.
  // Saving the proxy page writes every setting (the main window collects its own
  // values first). Default: the storage mode and the settings file.
  std::function<void()> UlozVsechnaNastaveni;
  // Closing the login page ends the program. Default: the main window is closed once
  // the dialog is gone.
  std::function<void()> UkonciProgram;
  // After a dialog has closed: the focus goes back to the record list.
  std::function<void()> PoZavreniDialogu;

 private:
  Program& program_;
  QPointer<QWidget> hlavniOkno_;
};
