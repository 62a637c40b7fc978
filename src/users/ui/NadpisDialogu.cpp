#include "NadpisDialogu.h"

#include <QAccessible>
#include <QPainter>

#include "users/ui/PristupnostNadpisu.h"

namespace {

constexpr unsigned kBarvaZleva = 12164479;
constexpr unsigned kBarvaVpravo = 14150639;
constexpr unsigned kBarvaStinuPodnadpisu = 3881787;
constexpr int kKroky = 50;

QFont pismo(int pixely) {
  QFont f(QStringLiteral("Arial"));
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

QColor NadpisDialogu::BarvaBgr(unsigned bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

void NadpisDialogu::NastavTexty(const QString& nadpis, const QString& podnadpis) {
  nadpis_ = nadpis;
  podnadpis_ = podnadpis;
  update();
  QAccessibleEvent zmena(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&zmena);
}

void NadpisDialogu::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor a = BarvaBgr(kBarvaZleva);
  const QColor b = BarvaBgr(kBarvaVpravo);
  for (int i = 0; i < kKroky; ++i) {
    const int x1 = width() * i / kKroky;
    const int x2 = width() * (i + 1) / kKroky;
    auto mix = [i](int c1, int c2) { return c1 + (c2 - c1) * i / (kKroky - 1); };
    p.fillRect(x1, 0, x2 - x1, height(),
               QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue())));
  }
  p.setFont(pismo(19));
  text(p, 8, 8, Qt::black, nadpis_);
  text(p, 7, 7, Qt::white, nadpis_);
  p.setFont(pismo(12));
  text(p, 15, 32, BarvaBgr(kBarvaStinuPodnadpisu), podnadpis_);
  text(p, 14, 31, Qt::white, podnadpis_);
}
