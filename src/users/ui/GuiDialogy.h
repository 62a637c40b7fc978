// GuiDialogy: the Dialogy interface with Qt message boxes, file dialogs, the wait
// cursor and the system's handler for web addresses. No box opens inside a paint
// event (a nested event loop there leaves the painter open and ends the program): a
// message asked for while a widget paints is shown after the paint, and a question is
// answered as its close box would answer it.
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/Dialogy.h"

class GuiDialogy : public Dialogy {
 public:
  // The parent of every box; may be set once the main window exists.
  void NastavRodice(QWidget* rodic) { rodic_ = rodic; }

  void Zprava(const TNString& text, const TNString& titulek, Ikona ikona) override;
  Odpoved Otazka(const TNString& text, const TNString& titulek, Tlacitka tlacitka,
                 Ikona ikona) override;
  size_t Volba(const TNString& text, const TNString& titulek, const std::vector<TNString>& odpovedi,
               Ikona ikona) override;
  void PresypaciHodiny(bool zapnout) override;
  std::optional<QString> OtevritSoubor(const TNString& titulek, const QString& slozka,
                                       const TNString& filtr) override;
  std::optional<QString> UlozitSoubor(const TNString& titulek, const QString& slozka,
                                      const TNString& filtr, const QString& nazev) override;
  std::optional<QString> VybratSlozku(const TNString& titulek, const QString& slozka) override;
  bool OtevriAdresu(const QString& adresa) override;

  // "Orbenta Vitrolan|*.dtb|Všechny soubory|*.*" in the form Qt's dialogs take.
  static QString FiltrQt(const TNString& filtr);
  // The width a box needs to show this caption whole in its title bar.
  static int SirkaTitulku(const QString& titulek);
  // Is some widget inside its paint event now?
  static bool PriKresleni();

 private:
  QPointer<QWidget> rodic_;
  // Messages put off until after a paint die with this object.
  QObject odlozene_;
};
