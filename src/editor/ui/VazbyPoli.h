// VazbyPoli: the fields of a sub-list editor bound to the members of the selected item
// (a cast member, a medium, a track, a chapter, a cover). Showing fills every field
// from the item, or clears them without one; every change of a field writes into the
// item at once and then runs `poZmene` (the page repaints its list). Showing writes
// nothing back.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <functional>
#include <vector>

#include "CiselnaEdit.h"
#include "MemoSLimitem.h"
#include "Ovladace.h"

template <class T>
class VazbyPoli {
 public:
  // The item the fields edit now, or nullptr.
  std::function<T*()> cil;
  std::function<void()> poZmene;

  void Text(QLineEdit* e, TNString T::*pole) {
    zobraz_.push_back([e, pole](const T* t) {
      const QSignalBlocker ticho(e);
      ovladace::NastavText(e, t ? t->*pole : TNString());
      e->setCursorPosition(0);
    });
    QObject::connect(e, &QLineEdit::textChanged, e,
                     [this, e, pole] { zapis([&](T& t) { t.*pole = ovladace::Text(e); }); });
  }
  void Memo(MemoSLimitem* m, TNString T::*pole) {
    zobraz_.push_back([m, pole](const T* t) {
      const QSignalBlocker ticho(m);
      m->NastavText(t ? t->*pole : TNString());
    });
    QObject::connect(m, &QPlainTextEdit::textChanged, m,
                     [this, m, pole] { zapis([&](T& t) { t.*pole = m->Text(); }); });
  }
  // A number: while typing its digits' value, on leaving the value after the range check.
  void Cislo(CiselnaEdit* e, int32_t T::*pole) {
    cisla_.push_back(e);
    zobraz_.push_back([e, pole](const T* t) { e->NastavHodnotu(t ? t->*pole : 0); });
    QObject::connect(e, &CiselnaEdit::platnaZmena, e,
                     [this, pole](int32_t h) { zapis([&](T& t) { t.*pole = h; }); });
    QObject::connect(e, &CiselnaEdit::opusteno, e,
                     [this, pole](int32_t h) { zapis([&](T& t) { t.*pole = h; }); });
  }
  void Combo(QComboBox* c, int32_t T::*pole) {
    zobraz_.push_back([c, pole](const T* t) {
      const QSignalBlocker ticho(c);
      c->setCurrentIndex(t && t->*pole >= 0 && t->*pole < c->count() ? t->*pole : 0);
    });
    QObject::connect(c, &QComboBox::currentIndexChanged, c,
                     [this, pole](int i) { zapis([&](T& t) { t.*pole = std::max(i, 0); }); });
  }
  void Zaskrtnuti(QCheckBox* c, bool T::*pole) {
    zobraz_.push_back([c, pole](const T* t) {
      const QSignalBlocker ticho(c);
      c->setChecked(t && t->*pole);
    });
    QObject::connect(c, &QCheckBox::toggled, c,
                     [this, pole](bool b) { zapis([&](T& t) { t.*pole = b; }); });
  }

  void Zobraz() {
    zobrazuje_ = true;
    const T* t = cil ? cil() : nullptr;
    for (const auto& z : zobraz_)
      z(t);
    zobrazuje_ = false;
  }

  // Before the record is saved: a number typed beyond its range (Enter saves without
  // leaving the field) gets its message and 0; its field takes the focus.
  CiselnaEdit* MimoRozsah() {
    for (CiselnaEdit* e : cisla_) {
      if (e->Hodnota() > e->Vstup().Maximum()) {
        e->Opust();
        return e;
      }
    }
    return nullptr;
  }

 private:
  template <class F>
  void zapis(F&& f) {
    if (zobrazuje_ || !cil) return;
    if (T* t = cil()) {
      f(*t);
      if (poZmene) poZmene();
    }
  }

  std::vector<std::function<void(const T*)>> zobraz_;
  std::vector<CiselnaEdit*> cisla_;
  bool zobrazuje_ = false;
};
