// The tab sheet "Obaly" of every record type: the list of covers, the selected cover's
// name, preview and note, and the buttons that add, load, delete and move covers. A
// picture file dropped on the sheet (on the name and the note too, which otherwise take
// a drop as text), or a picture pasted with "Vložit" (the menu of the list and the
// preview, or Ctrl+V there), goes into the selected cover, or into a new one when none
// is selected. Every change goes into the working record at once.
#pragma once

#include <QPixmap>
#include <functional>

#include "CastZaznamu.h"
#include "VazbyPoli.h"
#include "editor/EditorObalu.h"

class QLabel;
class QListWidget;
class QMimeData;
class QPushButton;

class ListObaly : public CastZaznamu {
  Q_OBJECT
 public:
  ListObaly(KontextZaznamu& k, QWidget* rodic);

  void Zobraz() override;
  bool Hotova() const override { return true; }
  EditorObalu& Editor() { return editor_; }

  // The preview of a cover at 135 pixels, or the "no cover" picture. Never a message:
  // a thumbnail that does not decode shows as no cover.
  static QPixmap Nahled(const TNMediaObal* obal);

  // Pictures from outside: a dropped file or picture, the clipboard's content.
  bool VlozData(const QMimeData* data);
  void VlozZeSchranky();

  // The first cover changed: the page refreshes the thumbnail on "Základní údaje".
  std::function<void()> naPrvniObal;

  QListWidget* list15Obaly;
  QPushButton* btn15ObalVys;
  QPushButton* btn15ObalNiz;
  QLineEdit* edit15ObalNazev;
  QLabel* img15ObalNahled;
  QPushButton* btn15PridatObal;
  QPushButton* btn15VlozitObalZDisku;
  QPushButton* btn15VymazatObal;
  MemoSLimitem* memo15ObalPoznamka;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  void postav();
  void propoj();
  // Refills the list keeping the selection, then shows the selected cover.
  void napln();
  void vyber();
  void poZmene(bool zmena, bool fokus);
  bool cilVlozeni();

  EditorObalu editor_;
  VazbyPoli<TNMediaObal> pole_;
};
