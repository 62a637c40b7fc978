// GuiDialogy: the Dialogy interface with Qt message boxes, file dialogs, the wait
// cursor and the system's handler for web addresses.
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
  void PresypaciHodiny(bool zapnout) override;
  std::optional<QString> OtevritSoubor(const TNString& titulek, const QString& slozka,
                                       const TNString& filtr) override;
  std::optional<QString> UlozitSoubor(const TNString& titulek, const QString& slozka,
                                      const TNString& filtr, const QString& nazev) override;
  std::optional<QString> VybratSlozku(const TNString& titulek, const QString& slozka) override;
  bool OtevriAdresu(const QString& adresa) override;

  // "Orbenta Vitrolan|*.dtb|Všechny soubory|*.*" in the form Qt's dialogs take.
  static QString FiltrQt(const TNString& filtr);

 private:
  QPointer<QWidget> rodic_;
};
