// InformacniPruh: the thin information bar at the top of the main window's work area
// (pInfo). It shows one entry of the information queue at a time, opening with a short
// animation; a click on the text hands the entry to the window (kliknuto) and removes
// it, the "X" removes it without its action. Then the newest remaining entry shows.
#pragma once

#include <QTimer>
#include <QWidget>

#include "online/TNFrontaInformaci.h"

class QLabel;
class QToolButton;

class InformacniPruh : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kVyska = 29;

  InformacniPruh(TNFrontaInformaci& fronta, QWidget* parent = nullptr);

  // Shows an entry; -2 stands for the most recently added one.
  void ZobrazInformaci(int index);
  void VymazAktivniInformaci(int index);
  void ZavriInformacniPruh();
  void labelInfoClick();
  void btnInfoZavritClick();
  // The index of the entry shown, -1 for none.
  int Aktivni() const { return tag_; }

  QLabel* labelInfo;
  QToolButton* btnInfoZavrit;

 signals:
  // The entry's action is the window's business (open a dialog, a web page...).
  void kliknuto(const TNInformace& informace);
  // An entry was shown: the information sound plays.
  void zobrazeno();

 protected:
  bool eventFilter(QObject* objekt, QEvent* udalost) override;

 private:
  void krokAnimace();

  TNFrontaInformaci& fronta_;
  QTimer timerAnimace_;
  int krok_ = 0;
  int tag_ = -1;
};
