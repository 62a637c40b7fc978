// KreslenySeznam: the owner-drawn lists of the record dialog's sub-list editors (cast,
// tracks, chapters). Every item has the same height; the page draws its texts through
// a callback, this class the background in the program's list colours (BarvyProgramu):
// the list's, the chosen item's with the focus and without it, and a line closing each
// item. Any mouse button selects the item under the pointer; painting never opens a dialog.
#pragma once

#include <QListWidget>
#include <functional>
#include <initializer_list>
#include <utility>

class QHeaderView;

class KreslenySeznam : public QListWidget {
  Q_OBJECT
 public:
  // Draws the texts of item `radek` into `r`; the painter's pen has the text colour.
  using Kresleni = std::function<void(QPainter& p, const QRect& r, int radek)>;

  KreslenySeznam(const char* jmeno, int vyskaPolozky, QWidget* rodic = nullptr);

  void NastavKresleni(Kresleni k) { kresleni_ = std::move(k); }
  // Replaces the items (texts for the accessibility of the list) without a signal and
  // selects `vyber` (none when outside).
  void Napln(const QStringList& texty, int vyber);
  int VyskaPolozky() const { return vyska_; }

 signals:
  // The user chose an item (-1: none).
  void vybrano(int radek);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  friend class KreslenaPolozka;
  Kresleni kresleni_;
  int vyska_;
  bool plni_ = false;
};

// The fixed header over such a list: sections of fixed width that cannot be clicked.
QHeaderView* PevnaHlavicka(QWidget* rodic, const char* jmeno,
                           std::initializer_list<std::pair<const char*, int>> sekce);
