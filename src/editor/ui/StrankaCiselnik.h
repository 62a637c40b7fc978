// The pages "KlicovaSlova", "Kategorie", "SeznamRegionu", "SeznamZvuku" and
// "SeznamTitulku": the editor of one lookup list. The list box shows the working copy;
// the name edit renames the selected entry as the user types; entries are added,
// deleted, moved and sorted in the working copy, which saving puts in place of the
// live list.
#pragma once

#include <QAbstractListModel>
#include <memory>

#include "editor/EditorCiselniku.h"
#include "users/ui/StrankaDialogu.h"

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

// The list box's rows: the working copy's names as they stand at the last refill.
class ModelCiselniku : public QAbstractListModel {
  Q_OBJECT
 public:
  ModelCiselniku(EditorCiselniku& editor, QObject* rodic);

  void Napln();
  void ObnovRadek(int radek);
  int rowCount(const QModelIndex& rodic = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  EditorCiselniku& editor_;
  int pocet_ = 0;
};

class StrankaCiselnik : public StrankaDialogu {
  Q_OBJECT
 public:
  explicit StrankaCiselnik(TfrmUnidlg& okno);
  ~StrankaCiselnik() override;

  bool Priprav() override;
  void Nacti() override;
  QWidget* Fokus() override;
  bool Uloz() override;

  EditorCiselniku& Editor() { return *editor_; }
  // The selected row, or -1.
  int Vybrany() const;
  void Vyber(int radek);

  QLabel* labelSeznam;
  QListView* list40Seznam;
  QLineEdit* edit40Nazev;
  QLineEdit* edit40Novy;
  QPushButton* btn40Pridat;
  QPushButton* btn40Vymazat;
  QPushButton* btn40Vys;
  QPushButton* btn40Niz;
  QPushButton* btn40Seradit;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // Refills the list box keeping the selected index (clamped into the list).
  void napln(int vybrat);
  // The selected entry's name into the name edit; the move buttons by position.
  void priVyberu();
  void btn40PridatClick();
  void btn40VymazatClick();
  void posun(int smer);
  void btn40SeraditClick();
  void zpetDoNazvu();

  std::unique_ptr<EditorCiselniku> editor_;
  ModelCiselniku* model_ = nullptr;
};
