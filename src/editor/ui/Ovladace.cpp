/*
 * Creates the dialog's controls with their common settings and converts values between controls
 * and record fields. A control belongs to the Qt parent it is given, so callers keep plain
 * pointers and do not delete it. The conversions come in pairs, one to show a value and one to
 * read it back, and they are built to keep stored data that a control cannot represent.
 */
#include "Ovladace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string_view>

#include "core/Cp1250.h"
#include "core/TNDatumCas.h"
#include "users/ui/BarvyProgramu.h"

namespace ovladace {

QLineEdit* Edit(QWidget* rodic, const char* jmeno, int maxDelka) {
  auto* e = new QLineEdit(rodic);
  e->setObjectName(QString::fromLatin1(jmeno));
  e->setMaxLength(maxDelka);
  return e;
}

QLabel* Popisek(QWidget* rodic, const char* textUtf8) {
  return new QLabel(QString::fromUtf8(textUtf8), rodic);
}

QCheckBox* Zaskrtavatko(QWidget* rodic, const char* jmeno, const char* textUtf8) {
  auto* c = new QCheckBox(QString::fromUtf8(textUtf8), rodic);
  c->setObjectName(QString::fromLatin1(jmeno));
  return c;
}

QPushButton* Tlacitko(QWidget* rodic, const char* jmeno, const char* textUtf8) {
  auto* b = new QPushButton(QString::fromUtf8(textUtf8), rodic);
  b->setObjectName(QString::fromLatin1(jmeno));
  // Otherwise Enter in a dialog could press this button instead of the dialog's default one.
  b->setAutoDefault(false);
  return b;
}

QPushButton* WebTlacitko(QWidget* rodic, const char* jmeno, const char* text) {
  QPushButton* b = Tlacitko(rodic, jmeno, text);
  b->setToolTip(QStringLiteral("Přejít na zadanou www stránku"));
  // A ">" gets 24 pixels, a ">>>" gets 34; the height comes from a temporary edit, so both line up
  // in a row.
  b->setFixedSize(std::string_view(text).size() > 1 ? 34 : 24, QLineEdit().sizeHint().height());
  return b;
}

QWidget* SWebTlacitkem(QWidget* rodic, QLineEdit* edit, QPushButton* tlacitko) {
  auto* w = new QWidget(rodic);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(3);
  // The row widget becomes the owner of both controls, so deleting it deletes them too.
  edit->setParent(w);
  tlacitko->setParent(w);
  h->addWidget(edit, 1);
  h->addWidget(tlacitko);
  return w;
}

QDateEdit* VyberData(QWidget* rodic, const char* jmeno) {
  auto* d = new QDateEdit(rodic);
  d->setObjectName(QString::fromLatin1(jmeno));
  d->setDisplayFormat(KratkyFormatData());
  d->setCalendarPopup(true);
  // Qt's default range starts in 1752, and setDate would move an earlier date up to that bound.
  d->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
  return d;
}

// NastavKod and Kod use the item's index as the code, so for such a combo the order of the items
// matters.
QComboBox* Combo(QWidget* rodic, const char* jmeno, const std::vector<TNString>& polozky) {
  auto* c = new QComboBox(rodic);
  c->setObjectName(QString::fromLatin1(jmeno));
  for (const TNString& p : polozky)
    c->addItem(qs(p));
  c->setMaxVisibleItems(20);
  return c;
}

QComboBox* Combo(QWidget* rodic, const char* jmeno, std::initializer_list<const char*> polozky) {
  auto* c = new QComboBox(rodic);
  c->setObjectName(QString::fromLatin1(jmeno));
  for (const char* p : polozky)
    c->addItem(QString::fromUtf8(p));
  return c;
}

QLabel* Nadpis(QWidget* rodic, const char* textUtf8) {
  auto* l = new QLabel(QString::fromUtf8(textUtf8), rodic);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  barvy::Styl(l, [](const barvy::Barvy& b) {
    return QStringLiteral("color: %1;").arg(barvy::Css(b.nadpis));
  });
  return l;
}

QDate Datum(TNDatumCas d) {
  return d.DatumJakoHodnota();
}

// An invalid date leaves the target as it was.
void NastavDatum(TNDatumCas& cil, const QDate& d) {
  if (d.isValid()) cil.NastavDatum(d);
}

// Starts from a new TNDatumCas, so no time of day is carried over from a record.
TNDatumCas ZVyberu(const QDateEdit* vyber) {
  TNDatumCas d;
  NastavDatum(d, vyber->date());
  return d;
}

// With four items, code 7 selects nothing (-1), and Kod then returns the 7 passed as puvodni.
void NastavKod(QComboBox* combo, int32_t kod) {
  combo->setCurrentIndex(kod >= 0 && kod < combo->count() ? kod : -1);
}

int32_t Kod(const QComboBox* combo, int32_t puvodni) {
  return combo->currentIndex() >= 0 ? combo->currentIndex() : puvodni;
}

void NastavText(QLineEdit* edit, const TNString& text) {
  // A longer stored text (from an older file or the server) is kept whole, not cut.
  const QString t = qs(text);
  // Must come before setText, which cuts at the limit: 300 characters in a 255 edit raise it to
  // 300.
  if (t.size() > edit->maxLength()) edit->setMaxLength(static_cast<int>(t.size()));
  edit->setText(t);
  // Shows a long text from its beginning rather than its end.
  edit->setCursorPosition(0);
}

TNString Text(const QLineEdit* edit) {
  return tn(edit->text());
}

}  // namespace ovladace
