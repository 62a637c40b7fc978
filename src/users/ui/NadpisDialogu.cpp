/*
 * Paints the dialog header from two stored texts and the program's colours, which are read afresh
 * at each painting. NastavTexty stores the texts, asks for a repaint and tells accessibility
 * clients that the name has changed; the constructor sees to it that the factory answering those
 * clients is installed.
 */
#include "NadpisDialogu.h"

#include <QAccessible>
#include <QPainter>

#include "users/ui/BarvyProgramu.h"
#include "users/ui/PristupnostNadpisu.h"

namespace {

constexpr int kKroky = 50;

QFont pismo(int pixely) {
  QFont f(QStringLiteral("Arial"));
  // Sized in pixels, as the header's height and the text positions are.
  f.setPixelSize(pixely);
  f.setBold(true);
  return f;
}

void text(QPainter& p, int x, int y, const QColor& barva, const QString& s) {
  p.setPen(barva);
  p.drawText(QRect(x, y, p.device()->width() - x, p.device()->height() - y),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
}

}  // namespace

NadpisDialogu::NadpisDialogu(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pNadpis"));
  setFixedHeight(kVyska);
  pristupnost::InstalujNadpisy();
}

void NadpisDialogu::NastavTexty(const QString& nadpis, const QString& podnadpis) {
  nadpis_ = nadpis;
  podnadpis_ = podnadpis;
  update();
  // Sent after the fields are set, since a client may ask for the new name at once.
  QAccessibleEvent zmena(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&zmena);
}

void NadpisDialogu::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const barvy::Barvy& barvy = barvy::Programu();
  const QColor a = barvy.zahlaviOd;
  const QColor b = barvy.zahlaviDo;
  for (int i = 0; i < kKroky; ++i) {
    // Each strip ends where the next begins, so rounding leaves no gap: a width of 120 gives edges
    // 0, 2, 4, 7.
    const int x1 = width() * i / kKroky;
    const int x2 = width() * (i + 1) / kKroky;
    // Dividing by kKroky - 1 makes the last strip, i = 49, exactly the end colour.
    auto mix = [i](int c1, int c2) { return c1 + (c2 - c1) * i / (kKroky - 1); };
    p.fillRect(x1, 0, x2 - x1, height(),
               QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue())));
  }
  p.setFont(pismo(19));
  text(p, 8, 8, barvy.zahlaviStin, nadpis_);
  text(p, 7, 7, barvy.zahlaviText, nadpis_);
  p.setFont(pismo(12));
  text(p, 15, 32, barvy.podnadpisStin, podnadpis_);
  text(p, 14, 31, barvy.zahlaviText, podnadpis_);
}
