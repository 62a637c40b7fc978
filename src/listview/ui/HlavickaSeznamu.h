// HlavickaSeznamu: the header above the record list, built from the active column set:
// one section per visible column with its caption and sort mark, its width, fixed
// width where the column is not resizable, clickable where it is sortable.
#pragma once

#include <QHeaderView>
#include <QStandardItemModel>
#include <vector>

#include "listview/TNSloupce.h"

class HlavickaSeznamu : public QHeaderView {
  Q_OBJECT
 public:
  explicit HlavickaSeznamu(QWidget* parent = nullptr);

  void Nastav(const std::vector<SekceHlavicky>& sekce);
  std::vector<int> Sirky() const;

 signals:
  // The header itself changed width (the window was resized).
  void roztazena(int sirka);
  // The user dragged a section border.
  void sirkyZmeneny();
  // A sortable section was clicked.
  void klik(int sekce);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QStandardItemModel model_;
  std::vector<bool> klikaci_;
  bool nastavuji_ = false;
};
