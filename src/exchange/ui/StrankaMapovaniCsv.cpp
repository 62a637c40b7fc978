/*
 * Lets the user match the columns of a CSV text to record fields over a preview of its rows. The
 * constructor converts the text, guesses the separator and builds the widgets; nactiRadky() then
 * parses the text and fills the table, and does so again whenever the separator or the first-row
 * box changes. It replaces radky_ and sloupce together, so the rows from radky() and the result of
 * mapovani() belong to the same reading.
 */
#include "exchange/ui/StrankaMapovaniCsv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "users/ui/BarvyProgramu.h"
#include "users/ui/Mnemoniky.h"

namespace {

QString u(const char* t) {
  return QString::fromUtf8(t);
}
constexpr int kRadkuNahledu = 10;
// In the order of the items in the separator box, whose index picks from here: index 1 is the
// semicolon. A new item needs its character here and a wider clamp in nactiRadky().
constexpr char kOddelovace[] = {',', ';', '\t'};

}  // namespace

StrankaMapovaniCsv::StrankaMapovaniCsv(QWidget* rodic, std::string data)
    : QDialog(rodic), data_(vymena::TextCsvVUtf8(data)) {
  setWindowTitle(u("Import CSV"));
  resize(760, 420);
  auto* rozlozeni = new QVBoxLayout(this);
  auto* formular = new QFormLayout;
  oddelovac = new QComboBox(this);
  oddelovac->addItems({u("Čárka"), u("Středník"), u("Tabulátor")});
  const char uhodnuty = vymena::UhodniOddelovac(data_);
  oddelovac->setCurrentIndex(uhodnuty == ';' ? 1 : uhodnuty == '\t' ? 2 : 0);
  druh = new QComboBox(this);
  druh->addItems({u("Podle sloupce Typ"), u("Audio"), u("Video"), u("Kniha")});
  formular->addRow(u("Oddělovač:"), oddelovac);
  formular->addRow(u("Druh záznamů:"), druh);
  prvniRadekData = new QCheckBox(u("První řádek obsahuje data"), this);
  formular->addRow(QString(), prvniRadekData);
  rozlozeni->addLayout(formular);
  rozlozeni->addWidget(new QLabel(u("Nad každým sloupcem zvolte položku záznamu:"), this));
  nahled = new QTableWidget(this);
  nahled->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rozlozeni->addWidget(nahled, 1);
  chyba_ = new QLabel(this);
  barvy::Styl(chyba_, [](const barvy::Barvy& b) {
    return QStringLiteral("color: %1;").arg(barvy::Css(b.varovani));
  });
  chyba_->setWordWrap(true);
  rozlozeni->addWidget(chyba_);
  auto* tlacitka = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  tlacitka->button(QDialogButtonBox::Ok)->setText(u("Importovat"));
  tlacitka->button(QDialogButtonBox::Cancel)->setText(u("Zrušit"));
  rozlozeni->addWidget(tlacitka);
  connect(tlacitka, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(tlacitka, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(oddelovac, &QComboBox::currentIndexChanged, this, [this] { nactiRadky(); });
  connect(prvniRadekData, &QCheckBox::toggled, this, [this] { nactiRadky(); });
  // The boxes were set before their signals were connected, so the first reading is started by
  // hand, once the widgets it touches exist.
  nactiRadky();
  mnemoniky::PridejOknu(this);
}

void StrankaMapovaniCsv::nactiRadky() {
  std::string chyba;
  radky_.clear();
  const char o = kOddelovace[std::clamp(oddelovac->currentIndex(), 0, 2)];
  const bool ok = vymena::CtiCsv(data_, o, radky_, chyba);
  chyba_->setText(ok ? QString() : QString::fromStdString(chyba));
  if (!ok) radky_.clear();
  const bool data = prvniRadekData->isChecked();
  const int prvni = data ? 0 : 1;
  // The first row sets the number of columns: its texts are the headings or, when it holds data,
  // CislaSloupcu() supplies as many.
  const std::vector<std::string> hlavicka = radky_.empty() ? std::vector<std::string>()
                                            : data ? vymena::CislaSloupcu(radky_[0].pole.size())
                                                   : radky_[0].pole;
  const vymena::MapovaniCsv vychozi = vymena::VychoziMapovani(hlavicka);
  const int sirka = static_cast<int>(hlavicka.size());
  // A heading and 24 data rows give min(10, 24) = 10 rows, a heading alone gives 0; without rows
  // max() turns -1 into 0.
  const int vyska = std::min(kRadkuNahledu, std::max(0, static_cast<int>(radky_.size()) - prvni));
  nahled->clear();
  nahled->setColumnCount(sirka);
  // Row 0 holds the field boxes, so the data start at table row 1.
  nahled->setRowCount(vyska + 1);
  // The boxes are built anew with the default mapping: fields chosen by hand do not survive a
  // change of separator or of the first-row box.
  sloupce.clear();
  nahled->setVerticalHeaderItem(0, new QTableWidgetItem(QString()));
  for (int s = 0; s < sirka; ++s) {
    nahled->setHorizontalHeaderItem(
        s, new QTableWidgetItem(QString::fromStdString(hlavicka[static_cast<size_t>(s)])));
    auto* volba = new QComboBox(nahled);
    volba->addItem(u("(nepřevzít)"));
    // The user sees the caption; the field's name goes along as item data, by which mapovani()
    // finds the field, so the order of items is free.
    for (const auto& pole : {vymena::VsechnaPole(), vymena::PoleCasti()}) {
      for (const vymena::PoleZaznamu& p : pole) {
        if (p.importovat)
          volba->addItem(QString::fromUtf8(p.popisek), QString::fromLatin1(p.nazev));
      }
    }
    if (const vymena::PoleZaznamu* p = vychozi.sloupce[static_cast<size_t>(s)])
      volba->setCurrentIndex(volba->findData(QString::fromLatin1(p->nazev)));
    nahled->setCellWidget(0, s, volba);
    sloupce.push_back(volba);
    for (int r = 0; r < vyska; ++r) {
      const auto& pole = radky_[static_cast<size_t>(r + prvni)].pole;
      // Numbered by their lines in the file, as the messages name them.
      if (s == 0)
        nahled->setVerticalHeaderItem(
            r + 1,
            new QTableWidgetItem(QString::number(radky_[static_cast<size_t>(r + prvni)].radek)));
      // A row shorter than the first one shows empty cells; fields beyond the first row's width
      // are not shown.
      const QString text = static_cast<size_t>(s) < pole.size()
                               ? QString::fromStdString(pole[static_cast<size_t>(s)])
                               : QString();
      nahled->setItem(r + 1, s, new QTableWidgetItem(text));
    }
  }
  nahled->resizeColumnsToContents();
}

// Item 0, "(nepřevzít)", becomes a null entry, so each entry keeps the position of its column. The
// type is the index in its box: 0 by the column Typ, 1 audio, 2 video, 3 book.
vymena::MapovaniCsv StrankaMapovaniCsv::mapovani() const {
  vymena::MapovaniCsv m;
  for (const QComboBox* c : sloupce)
    m.sloupce.push_back(c->currentIndex() == 0
                            ? nullptr
                            : vymena::NajdiPoleImportu(c->currentData().toString().toStdString()));
  m.typ = druh->currentIndex();
  m.bezHlavicky = prvniRadekData->isChecked();
  return m;
}
