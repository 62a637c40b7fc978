// TextovaNabidka: the popup menu of text controls (popupText). Pripoj gives it to
// every edit, memo, combo box, spin box and date picker below a widget; when it opens
// over a control, that control takes the focus first, so the commands act on it.
#pragma once

#include <QMenu>
#include <QPointer>

class Program;

class TextovaNabidka : public QMenu {
  Q_OBJECT
 public:
  // okno: the window whose focused control the commands act on.
  TextovaNabidka(Program& program, QWidget* okno);

  // Gives the menu to the text controls below koren (koren included).
  void Pripoj(QWidget* koren);
  // Opens the menu over a control at a global position (popupTextPopup).
  void OtevriNad(QWidget* ovladac, const QPoint& kde);

  QAction* pmnuZpet;
  QAction* pmnuKopirovat;
  QAction* pmnuVyjmout;
  QAction* pmnuVlozit;
  QAction* pmnuOdstranit;
  QAction* pmnuVybratVse;
  QAction* pmnuKopirovatVse;
  QAction* pmnuVyhledatGooglem;

 private:
  void pripojJeden(QWidget* w, QWidget* cil);

  Program& program_;
  QPointer<QWidget> okno_;
};
