// "Konflikty synchronizace": the fields that two computers changed differently. Each row
// names the record and the field with the value now in the record and the other one;
// "Použít tuto hodnotu" beside either resolves the conflict by it.
#pragma once

#include <QDialog>
#include <vector>

#include "sync/StavSynchronizace.h"

class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class PrevodZaznamu;
class TNMediaList;
struct Kontext;

class OknoKonfliktu : public QDialog {
  Q_OBJECT
 public:
  OknoKonfliktu(QWidget* rodic, Kontext& kontext, TNMediaList& db, QString databaze);
  ~OknoKonfliktu() override;

  // Resolves the selected conflict by the used (false) or the other (true) value.
  bool Pouzij(bool odlozenou);
  int Pocet() const { return static_cast<int>(rozpory_.size()); }

  QTableWidget* tabulka = nullptr;
  QPlainTextEdit* pouzita = nullptr;
  QPlainTextEdit* odlozena = nullptr;
  QPushButton* pouzitPouzitou = nullptr;
  QPushButton* pouzitOdlozenou = nullptr;

 private:
  void nacti();
  void priVyberu();

  Kontext& k_;
  TNMediaList& db_;
  QString databaze_;
  StavSynchronizace stav_;
  std::unique_ptr<PrevodZaznamu> prevod_;
  std::vector<StavSynchronizace::Rozpor> rozpory_;
};
