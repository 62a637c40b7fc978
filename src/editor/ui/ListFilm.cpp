/*
 * Edits the film details of a video record: people and web addresses in a left column, length and
 * picture properties on the right. The constructor builds the controls and lays them out from
 * running row counters; Zobraz then fills them from VideoInfo and Uloz writes them back. Both do
 * nothing when the record has no VideoInfo. A new field therefore needs a control, a place in the
 * layout and a line in each of the two methods.
 */
#include "ListFilm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Ovladace.h"
#include "editor/CiselnyVstup.h"
#include "media/TNMediaItem.h"
#include "media/TabulkyKodu.h"

using namespace ovladace;

ListFilm::ListFilm(KontextZaznamu& k, QWidget* rodic) : CastZaznamu(k, "tab15Video", rodic) {
  // The controls are created before the layout below, which reads their pointers. With no tab
  // order set, Tab also follows this creation order, so each web button comes right after its
  // address.
  edit15VideoDistributor = Edit(this, "edit15VideoDistributor", 255);
  edit15VideoWwwStrankyDistributora = Edit(this, "edit15VideoWwwStrankyDistributora", 255);
  btn15VideoWwwStrankyDistributora = WebTlacitko(this, "btn15VideoWwwStrankyDistributora", ">");
  edit15VideoProducent = Edit(this, "edit15VideoProducent", 255);
  edit15VideoNamet = Edit(this, "edit15VideoNamet", 255);
  edit15VideoScenar = Edit(this, "edit15VideoScenar", 255);
  edit15VideoKamera = Edit(this, "edit15VideoKamera", 255);
  edit15VideoHudba = Edit(this, "edit15VideoHudba", 255);
  edit15VideoZvuk = Edit(this, "edit15VideoZvuk", 255);
  edit15VideoWwwStrankyIMDB = Edit(this, "edit15VideoWwwStrankyIMDB", 255);
  btn15VideoWwwStrankyIMDB = WebTlacitko(this, "btn15VideoWwwStrankyIMDB", ">");
  edit15VideoOSA = Edit(this, "edit15VideoOSA", 255);
  check15VideoOchranaProtiKopirovani =
      Zaskrtavatko(this, "check15VideoOchranaProtiKopirovani", "Ochrana proti kopírování");
  edit15VideoDelka = Edit(this, "edit15VideoDelka", 5);
  edit15VideoDelka->setFixedWidth(56);
  check15VideoBarevny = Zaskrtavatko(this, "check15VideoBarevny", "Video je barevné");
  check15VideoObsahujeMenu = Zaskrtavatko(this, "check15VideoObsahujeMenu", "Obsahuje menu");
  // The items come from the shared code tables; the record stores a code, and NastavKod and Kod
  // translate between it and the combo.
  combo15VideoNormaObrazu =
      Combo(this, "combo15VideoNormaObrazu", PolozkyComba(TabulkaKodu::NormaObrazu));
  combo15VideoFormatObrazu =
      Combo(this, "combo15VideoFormatObrazu", PolozkyComba(TabulkaKodu::FormatObrazu));
  combo15VideoKvalitaObrazu =
      Combo(this, "combo15VideoKvalitaObrazu", PolozkyComba(TabulkaKodu::KvalitaObrazu));

  auto* g = new QGridLayout(this);
  g->setContentsMargins(8, 8, 8, 6);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(3);
  // One entry makes one row, in this order. The table copies the pointers, so each edit must
  // already exist here.
  const std::pair<const char*, QLineEdit*> vlevo[] = {
      {"Distributor:", edit15VideoDistributor},
      {"Www distributora:", edit15VideoWwwStrankyDistributora},
      {"Producent:", edit15VideoProducent},
      {"Námět:", edit15VideoNamet},
      {"Scénář:", edit15VideoScenar},
      {"Kamera:", edit15VideoKamera},
      {"Hudba:", edit15VideoHudba},
      {"Zvuk:", edit15VideoZvuk},
      {"IMDB.com:", edit15VideoWwwStrankyIMDB},
      {"Kód OSA:", edit15VideoOSA},
  };
  int r = 0;
  for (const auto& [popisek, edit] : vlevo) {
    g->addWidget(Popisek(this, popisek), r, 0);
    // These two rows have a button in column 2, so their edit spans one column; the others span
    // two and end at the same right edge.
    const bool web = edit == edit15VideoWwwStrankyDistributora || edit == edit15VideoWwwStrankyIMDB;
    g->addWidget(edit, r, 1, 1, web ? 1 : 2);
    if (web)
      g->addWidget(edit == edit15VideoWwwStrankyIMDB ? btn15VideoWwwStrankyIMDB
                                                     : btn15VideoWwwStrankyDistributora,
                   r, 2);
    ++r;
  }
  // Ten table rows fill 0 to 9, so the check box takes row 10 and leaves r at 11. The empty row 11
  // gets the stretch and takes up spare height, keeping the rows above together.
  g->addWidget(check15VideoOchranaProtiKopirovani, r++, 1, 1, 2);
  g->setRowStretch(r, 1);

  auto* vpravo = new QGridLayout;
  vpravo->setVerticalSpacing(3);
  vpravo->setHorizontalSpacing(6);
  // The label uses p and the control beside it p++, so the increment belongs to the last widget of
  // a row; moving it would split the pair.
  int p = 0;
  vpravo->addWidget(Popisek(this, "Délka (minuty):"), p, 0);
  vpravo->addWidget(edit15VideoDelka, p++, 1, Qt::AlignLeft);
  vpravo->addWidget(check15VideoBarevny, p++, 0, 1, 2);
  vpravo->addWidget(check15VideoObsahujeMenu, p++, 0, 1, 2);
  vpravo->addWidget(Popisek(this, "Norma obrazu:"), p, 0);
  vpravo->addWidget(combo15VideoNormaObrazu, p++, 1);
  vpravo->addWidget(Popisek(this, "Formát obrazu:"), p, 0);
  vpravo->addWidget(combo15VideoFormatObrazu, p++, 1);
  vpravo->addWidget(Popisek(this, "Kvalita obrazu:"), p, 0);
  vpravo->addWidget(combo15VideoKvalitaObrazu, p++, 1);
  // Spans the r rows used on the left, here 0 to 10, so the right column does not make any single
  // row taller. It must come after the left side has been counted.
  g->addLayout(vpravo, 0, 3, r, 1, Qt::AlignTop);
  g->setColumnStretch(1, 1);
  g->setColumnMinimumWidth(3, 190);

  // The handlers read the edits at the click, so what is typed now is opened, not what the record
  // holds.
  connect(btn15VideoWwwStrankyDistributora, &QPushButton::clicked, this,
          [this] { otevriAdresu(edit15VideoWwwStrankyDistributora); });
  connect(btn15VideoWwwStrankyIMDB, &QPushButton::clicked, this,
          [this] { otevriAdresu(edit15VideoWwwStrankyIMDB); });
}

void ListFilm::Zobraz() {
  // A record without a video part leaves the controls untouched, so they may still show an earlier
  // record; Uloz has the same test and will not store them.
  if (!zaznam().VideoInfo) return;
  const TNMediaVideo& v = *zaznam().VideoInfo;
  NastavText(edit15VideoDistributor, v.Distributor);
  NastavText(edit15VideoWwwStrankyDistributora, v.WwwStrankyDistributora);
  NastavText(edit15VideoProducent, v.Producent);
  NastavText(edit15VideoNamet, v.Namet);
  NastavText(edit15VideoScenar, v.Scenar);
  NastavText(edit15VideoKamera, v.Kamera);
  NastavText(edit15VideoHudba, v.Hudba);
  NastavText(edit15VideoZvuk, v.Zvuk);
  NastavText(edit15VideoWwwStrankyIMDB, v.WwwStrankyIMDB);
  NastavText(edit15VideoOSA, v.OSA);
  check15VideoOchranaProtiKopirovani->setChecked(v.OchranaProtiKopirovani);
  // The length is an integer in the record and goes through text both ways; zero is shown as 0,
  // not as an empty edit.
  edit15VideoDelka->setText(QString::number(v.Delka));
  check15VideoBarevny->setChecked(v.Barevny);
  check15VideoObsahujeMenu->setChecked(v.ObsahujeMenu);
  NastavKod(combo15VideoNormaObrazu, v.NormaObrazu);
  NastavKod(combo15VideoFormatObrazu, v.FormatObrazu);
  NastavKod(combo15VideoKvalitaObrazu, v.KvalitaObrazu);
}

void ListFilm::Uloz() {
  if (!zaznam().VideoInfo) return;
  TNMediaVideo& v = *zaznam().VideoInfo;
  v.Distributor = Text(edit15VideoDistributor);
  v.WwwStrankyDistributora = Text(edit15VideoWwwStrankyDistributora);
  v.Producent = Text(edit15VideoProducent);
  v.Namet = Text(edit15VideoNamet);
  v.Scenar = Text(edit15VideoScenar);
  v.Kamera = Text(edit15VideoKamera);
  v.Hudba = Text(edit15VideoHudba);
  v.Zvuk = Text(edit15VideoZvuk);
  v.WwwStrankyIMDB = Text(edit15VideoWwwStrankyIMDB);
  v.OSA = Text(edit15VideoOSA);
  v.OchranaProtiKopirovani = check15VideoOchranaProtiKopirovani->isChecked();
  // Hodnota turns the text back into a number, the counterpart of QString::number in Zobraz.
  v.Delka = CiselnyVstup::Hodnota(edit15VideoDelka->text().toStdString());
  v.Barevny = check15VideoBarevny->isChecked();
  v.ObsahujeMenu = check15VideoObsahujeMenu->isChecked();
  // Kod also receives the field's present value, so the right side must be evaluated from the
  // record before it is overwritten; do not clear the fields first.
  v.NormaObrazu = Kod(combo15VideoNormaObrazu, v.NormaObrazu);
  v.FormatObrazu = Kod(combo15VideoFormatObrazu, v.FormatObrazu);
  v.KvalitaObrazu = Kod(combo15VideoKvalitaObrazu, v.KvalitaObrazu);
}
