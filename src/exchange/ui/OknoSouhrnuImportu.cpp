/*
 * Shows what an import would add and asks whether to go on. The window receives a finished
 * SouhrnImportu and only lays out its texts, notes and first records from top to bottom, leaving
 * out the parts that are empty. It changes no data itself: the answer is the dialog's result,
 * accepted or rejected, which the caller reads from exec.
 */
#include "exchange/ui/OknoSouhrnuImportu.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "users/ui/Mnemoniky.h"

namespace {

QString u(const std::string& s) {
  return QString::fromStdString(s);
}

// A wrapped label that is left out when it has nothing to say.
QLabel* popisek(QVBoxLayout* sloupec, const std::string& text) {
  auto* l = new QLabel(u(text));
  l->setWordWrap(true);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // An empty label stays in the layout, so the member pointing to it remains valid, but a hidden
  // widget takes no room.
  l->setVisible(!text.empty());
  sloupec->addWidget(l);
  return l;
}

// Builds a read-only table with a row for each preview record; the widget has no parent until the
// caller puts it in a layout.
QTableWidget* tabulkaPrvnich(const std::vector<vymena::RadekNahledu>& radky) {
  auto* t = new QTableWidget(static_cast<int>(radky.size()), 5);
  t->setHorizontalHeaderLabels({QStringLiteral("Název"), QStringLiteral("Původní název"),
                                QStringLiteral("Osoby"), QStringLiteral("Rok"),
                                QStringLiteral("Druh")});
  t->setAccessibleName(QStringLiteral("První záznamy"));
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->verticalHeader()->hide();
  for (int r = 0; r < t->rowCount(); ++r) {
    const vymena::RadekNahledu& n = radky[static_cast<size_t>(r)];
    // The order must match the header labels above.
    const std::string* sloupce[] = {&n.nazev, &n.originalniNazev, &n.osoby, &n.rok, &n.druh};
    for (int s = 0; s < 5; ++s)
      t->setItem(r, s, new QTableWidgetItem(u(*sloupce[s])));
  }
  QHeaderView* h = t->horizontalHeader();
  // The two titles and the people share the free width; the year and the kind take just what their
  // text needs.
  for (int s = 0; s < 5; ++s)
    h->setSectionResizeMode(s, s < 3 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
  // As high as its rows, so that a short import leaves no empty table.
  t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 8);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll bars are off, so the height has to fit exactly: with a header of 25 pixels, three
  // rows of 24 and a frame of 1 it is 25 + 72 + 2 = 99. An empty table keeps the room of one row.
  t->setFixedHeight(h->sizeHint().height() +
                    std::max(t->rowCount(), 1) * t->verticalHeader()->defaultSectionSize() +
                    2 * t->frameWidth());
  return t;
}

}  // namespace

OknoSouhrnuImportu::OknoSouhrnuImportu(QWidget* rodic, const vymena::SouhrnImportu& souhrn)
    : QDialog(rodic) {
  setWindowTitle(QStringLiteral("Import"));
  auto* sloupec = new QVBoxLayout(this);
  druhy = popisek(sloupec, souhrn.druhy);
  dalsi = popisek(sloupec, souhrn.dalsi);
  vynechana = popisek(sloupec, souhrn.vynechana);

  auto* nadpisPoznamek = popisek(sloupec, "Některé části souboru nelze převzít:");
  upozorneni = new QListWidget;
  upozorneni->setAccessibleName(QStringLiteral("Poznámky k souboru"));
  for (const std::string& p : souhrn.upozorneni)
    upozorneni->addItem(u(p));
  upozorneni->setWordWrap(true);
  // As a buddy the label also names the list for screen readers.
  nadpisPoznamek->setBuddy(upozorneni);
  // popisek shows this heading because its text is not empty, so it has to be hidden along with
  // the list when there are no notes.
  nadpisPoznamek->setVisible(!souhrn.upozorneni.empty());
  upozorneni->setVisible(!souhrn.upozorneni.empty());
  // A few notes take about as many lines; more scroll.
  const int radku = std::clamp(static_cast<int>(souhrn.upozorneni.size()) + 1, 2, 8);
  // One line more than there are notes, within 2 to 8: three notes give 4 lines, ten give 8 and a
  // scroll bar.
  upozorneni->setFixedHeight(radku * (fontMetrics().lineSpacing() + 4) +
                             2 * upozorneni->frameWidth());
  sloupec->addWidget(upozorneni);

  auto* nadpisPrvnich = popisek(sloupec, "První záznamy:");
  prvni = tabulkaPrvnich(souhrn.prvni);
  nadpisPrvnich->setBuddy(prvni);
  sloupec->addWidget(prvni);

  otazka = popisek(sloupec, souhrn.otazka);
  auto* tlacitka = new QDialogButtonBox;
  pridat = tlacitka->addButton(QStringLiteral("Přidat"), QDialogButtonBox::AcceptRole);
  zrusit = tlacitka->addButton(QStringLiteral("Zrušit"), QDialogButtonBox::RejectRole);
  // Enter therefore adds the records.
  pridat->setDefault(true);
  connect(tlacitka, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(tlacitka, &QDialogButtonBox::rejected, this, &QDialog::reject);
  sloupec->addWidget(tlacitka);
  // The width is fixed at first, the height is what the contents ask for.
  resize(860, sizeHint().height());
  mnemoniky::PridejOknu(this);
}
