// StrankaDialogu: one page of the dialog window, the content of one dialog kind. The
// window creates the page registered for its kind, applies the kind's row of captions,
// sizes and buttons, and then calls the hooks below in this order:
//   Priprav  once, before the window is shown (false: the dialog cannot be shown);
//   Nacti    when the window is shown and again after a nested dialog has closed;
//   Uloz     when the save button is pressed (false keeps the window open);
//   PredZavrenim  when the window is to close without it ("Zavřít", Escape, the
//            close box): Zavrit lets it close, Zustat keeps it open, Ulozit saves
//            first as the save button does (a failed save keeps it open);
// and gives the focus to Fokus() after every Nacti. Pages read and write the shared
// objects through okno_.program(); nothing of a page outlives its window.
//
// A page registers its kind in StrankyDialogu.cpp; a kind without a page is never
// shown (UniDialog returns at once).
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string_view>

class Program;
class TfrmUnidlg;

class StrankaDialogu : public QWidget {
 public:
  explicit StrankaDialogu(TfrmUnidlg& okno);

  virtual bool Priprav() { return true; }
  virtual void Nacti() {}
  virtual QWidget* Fokus() { return nullptr; }
  virtual bool Uloz() { return true; }
  enum class Zavreni { Zavrit, Ulozit, Zustat };
  virtual Zavreni PredZavrenim() { return Zavreni::Zavrit; }

 protected:
  TfrmUnidlg& okno_;
  Program& program_;
};

// The sentence that follows every "could not make a working copy" message.
inline constexpr std::string_view kNedostatekPameti =
    "\nPravděpodobně se jedná o nedostatek paměti, který může být vyřešen tím, že ukončíte "
    "některé programy nebo restartujete počítač.";

using TovarnaStranky = std::function<StrankaDialogu*(TfrmUnidlg&)>;

namespace stranky_dialogu {

// The page factory of a kind, or nullptr when the kind has no page.
const TovarnaStranky* Najdi(const QString& typ);
// Registers (or replaces) the page of a kind; tests use it for pages of their own.
void Registruj(const QString& typ, TovarnaStranky tovarna);
void Odeber(const QString& typ);

template <class Stranka>
TovarnaStranky Tovarna() {
  return [](TfrmUnidlg& okno) -> StrankaDialogu* { return new Stranka(okno); };
}

}  // namespace stranky_dialogu
