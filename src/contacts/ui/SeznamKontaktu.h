// SeznamKontaktu: the owner-drawn contact list of the address book. Each 48 px row
// shows a contact's full name and its first telephone; the rows are the contact index
// of the group filter and the search (TNIndexyKontaktu), so row r is the contact at
// position Polozky[r]. One row at a time is chosen. Letters typed in quick succession
// move to the first contact whose name starts with them.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include "listview/ui/OwnerDrawnList.h"

class TNKontakty;

class SeznamKontaktu : public OwnerDrawnList {
  Q_OBJECT
 public:
  static constexpr int kVyskaRadku = 48;

  explicit SeznamKontaktu(TNKontakty& kontakty, QWidget* parent = nullptr);

  // Takes the rows of the contact index (Vypis); no row is current afterwards.
  void Vypis();
  void NastavAktualniRadek(int radek);
  // The contact position of a row, or -1.
  int KontaktRadku(int radek) const;
  // Column 0 the full name, column 1 the telephone, as the rows show them.
  QString cellText(int radek, int sloupec) const override;

 signals:
  // A row became current by the mouse or a key (-1: a click below the last row).
  void radekZvolen(int radek);
  void pravyKlik(const QPoint& globalni);
  void dvojklik(bool naRadku);
  void enter();
  void smazat();

 protected:
  void kresliRadek(QPainter& g, int radek, const QRect& r) override;
  int ownColumnCount() const override { return 2; }
  QString ownColumnName(int sloupec) const override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // Type-ahead: true when the key's text moved the current row.
  bool hledejPodlePocatku(const QString& text);

  TNKontakty& kontakty_;
  QString pocatek_;
  QElapsedTimer posledniZnak_;
};
