// SeznamZaskrtnuti: a check list of the record dialog over one live lookup list
// (categories, keywords, regions, sound tracks, subtitles): one item per entry in list
// order, checked from the working record's membership list. Every click on a check box
// rebuilds that membership at once from the checked items. The items are not widgets
// or copies: the view reads the names from the list, so thousands of entries cost
// nothing until they are scrolled into view.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <vector>

#include "editor/EditorCiselniku.h"

class TNCiselnik;
class TNMediaList;

class ModelZaskrtnuti : public QAbstractListModel {
  Q_OBJECT
 public:
  ModelZaskrtnuti(TNMediaList& db, DruhCiselniku druh, QObject* rodic);

  // Refills from the live list and checks from the membership (nullptr: none checked,
  // and clicks change nothing).
  void Napln(std::vector<int32_t>* clenstvi);
  bool Zaskrtnuto(int radek) const;

  int rowCount(const QModelIndex& rodic = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& hodnota, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  void clenstviZmeneno();

 private:
  TNMediaList& db_;
  DruhCiselniku druh_;
  std::vector<int32_t>* clenstvi_ = nullptr;
  std::vector<char> zaskrtnuto_;
};

class SeznamZaskrtnuti : public QListView {
  Q_OBJECT
 public:
  SeznamZaskrtnuti(TNMediaList& db, DruhCiselniku druh, const char* jmeno,
                   QWidget* rodic = nullptr);

  // Fills the list and selects the first item.
  void Napln(std::vector<int32_t>* clenstvi);
  int Pocet() const { return model_->rowCount(); }
  bool Zaskrtnuto(int radek) const { return model_->Zaskrtnuto(radek); }
  // As a click on the item's check box.
  void Zaskrtni(int radek, bool zaskrtnout);
  ModelZaskrtnuti* Model() const { return model_; }

 private:
  ModelZaskrtnuti* model_;
};
