// The tab sheet "Film" of video records: crew, distributor and film-database pages,
// length, colour, menu and the picture's standard, format and quality.
#pragma once

#include "CastZaznamu.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class ListFilm : public CastZaznamu {
  Q_OBJECT
 public:
  ListFilm(KontextZaznamu& k, QWidget* rodic);

  void Zobraz() override;
  void Uloz() override;
  bool Hotova() const override { return true; }

  QLineEdit* edit15VideoDistributor;
  QLineEdit* edit15VideoWwwStrankyDistributora;
  QPushButton* btn15VideoWwwStrankyDistributora;
  QLineEdit* edit15VideoProducent;
  QLineEdit* edit15VideoNamet;
  QLineEdit* edit15VideoScenar;
  QLineEdit* edit15VideoKamera;
  QLineEdit* edit15VideoHudba;
  QLineEdit* edit15VideoZvuk;
  QLineEdit* edit15VideoWwwStrankyIMDB;
  QPushButton* btn15VideoWwwStrankyIMDB;
  QLineEdit* edit15VideoOSA;
  QCheckBox* check15VideoOchranaProtiKopirovani;
  QLineEdit* edit15VideoDelka;
  QCheckBox* check15VideoBarevny;
  QCheckBox* check15VideoObsahujeMenu;
  QComboBox* combo15VideoNormaObrazu;
  QComboBox* combo15VideoFormatObrazu;
  QComboBox* combo15VideoKvalitaObrazu;
};
