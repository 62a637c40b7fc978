/*
 * Shows the birthday page for the contact that okno_.IndexDialogu points to. Priprav refuses an
 * index outside the address book and otherwise fills the labels through zobraz; Nacti and the edit
 * button go through the same method. The page keeps no copy of the contact: the index is looked up
 * again at each refresh, so a changed name appears.
 */
#include "StrankaNarozeniny.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/TNDatumCas.h"
#include "users/ui/PrvkyStranky.h"
#include "users/ui/TfrmUnidlg.h"

StrankaNarozeniny::StrankaNarozeniny(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  setObjectName(QStringLiteral("pNarozeniny"));
  auto* g = new QGridLayout(this);
  // The wide left margin keeps the labels clear of the balloons, whose rightmost edge is at 78 +
  // 30 = 108.
  g->setContentsMargins(120, 16, 12, 10);
  label10Jmeno = new QLabel(this);
  label10Jmeno->setObjectName(QStringLiteral("label10Jmeno"));
  QFont jmeno(QStringLiteral("Arial"));
  jmeno.setPixelSize(19);
  jmeno.setBold(true);
  label10Jmeno->setFont(jmeno);
  label10Jmeno->setWordWrap(true);
  auto* text = new QLabel(QStringLiteral("má dnes narozeniny!"), this);
  QFont velke(QStringLiteral("Arial"));
  velke.setPixelSize(15);
  text->setFont(velke);
  label10Datum = new QLabel(this);
  label10Datum->setObjectName(QStringLiteral("label10Datum"));
  btn10UpravitKontakt =
      prvky::Tlacitko("btn10UpravitKontakt", QStringLiteral("Upravit kontakt"), this);
  g->addWidget(label10Jmeno, 0, 0);
  g->addWidget(text, 1, 0);
  g->setRowStretch(2, 1);
  g->addWidget(label10Datum, 3, 0);
  g->addWidget(btn10UpravitKontakt, 4, 0, Qt::AlignRight);
  connect(btn10UpravitKontakt, &QPushButton::clicked, this,
          &StrankaNarozeniny::btn10UpravitKontaktClick);
}

bool StrankaNarozeniny::Priprav() {
  const int i = okno_.IndexDialogu;
  if (i < 0 || i >= program_.kontakty.Pocet()) return false;
  zobraz();
  return true;
}

void StrankaNarozeniny::Nacti() {
  zobraz();
}

QWidget* StrankaNarozeniny::Fokus() {
  return btn10UpravitKontakt;
}

// An index that is out of range leaves the name label as it was, while the date is still
// refreshed.
void StrankaNarozeniny::zobraz() {
  const int i = okno_.IndexDialogu;
  if (i >= 0 && i < program_.kontakty.Pocet())
    label10Jmeno->setText(qs(program_.kontakty[i].CeleJmeno));
  label10Datum->setText(QStringLiteral("Dnes je ") +
                        QDate::currentDate().toString(KratkyFormatData()));
}

void StrankaNarozeniny::btn10UpravitKontaktClick() {
  // The contact page gets the same index, and the name may be different once it returns.
  okno_.UniDialog(QStringLiteral("NovyKontakt"), okno_.IndexDialogu, 0);
  zobraz();
}

void StrankaNarozeniny::paintEvent(QPaintEvent*) {
  // Balloons on strings at the left.
  QPainter g(this);
  g.setRenderHint(QPainter::Antialiasing);
  const struct {
    int x, y;
    QColor barva;
  } balonky[] = {{22, 30, QColor(0xE0, 0x30, 0x30)},
                 {52, 14, QColor(0x30, 0x70, 0xD0)},
                 {78, 38, QColor(0xF0, 0xC0, 0x20)}};
  // The strings run from the bottom middle of each balloon to one shared knot at (55, 180); the
  // first starts at (22 + 15, 30 + 40) = (37, 70).
  for (const auto& b : balonky) {
    g.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    g.drawLine(b.x + 15, b.y + 40, 55, 180);
    g.setPen(Qt::NoPen);
    g.setBrush(b.barva);
    g.drawEllipse(QRect(b.x, b.y, 30, 40));
    g.setBrush(QColor(255, 255, 255, 110));
    g.drawEllipse(QRect(b.x + 7, b.y + 7, 8, 11));
  }
}
