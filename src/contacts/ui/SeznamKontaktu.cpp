#include "SeznamKontaktu.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include "contacts/TNKontakty.h"
#include "core/Cp1250.h"

namespace {

const QColor kVybranoBezFokusu(0xEF, 0xEB, 0xD7);  // 14150639
const QColor kVybrano(0x31, 0x6A, 0xC5);           // 12937777
const QColor kCara(0xEF, 0xEB, 0xD7);

QFont pismo(int px) {
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(px);
  return f;
}

}  // namespace

SeznamKontaktu::SeznamKontaktu(TNKontakty& kontakty, QWidget* parent)
    : QAbstractScrollArea(parent), kontakty_(kontakty) {
  setObjectName(QStringLiteral("list30Kontakty"));
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAutoFillBackground(true);
  QPalette p = viewport()->palette();
  p.setColor(QPalette::Window, Qt::white);
  viewport()->setPalette(p);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalScrollBar()->setSingleStep(1);
}

void SeznamKontaktu::Vypis() {
  pocet_ = static_cast<int>(kontakty_.IndexyKontaktu.Polozky.size());
  aktualni_ = -1;
  nastavPosuvnik();
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

int SeznamKontaktu::KontaktRadku(int radek) const {
  const auto& polozky = kontakty_.IndexyKontaktu.Polozky;
  if (radek < 0 || radek >= pocet_ || radek >= static_cast<int>(polozky.size())) return -1;
  const int k = polozky[static_cast<size_t>(radek)];
  return k >= 0 && k < kontakty_.Pocet() ? k : -1;
}

void SeznamKontaktu::NastavAktualniRadek(int radek) {
  aktualni_ = radek >= 0 && radek < pocet_ ? radek : -1;
  if (aktualni_ >= 0) {
    QScrollBar* s = verticalScrollBar();
    if (aktualni_ < s->value())
      s->setValue(aktualni_);
    else if (aktualni_ >= s->value() + radkuNaStranku())
      s->setValue(aktualni_ - radkuNaStranku() + 1);
  }
  viewport()->update();
}

int SeznamKontaktu::radkuNaStranku() const {
  return std::max(1, viewport()->height() / kVyskaRadku);
}

void SeznamKontaktu::nastavPosuvnik() {
  QScrollBar* s = verticalScrollBar();
  s->setRange(0, std::max(0, pocet_ - radkuNaStranku()));
  s->setPageStep(radkuNaStranku());
}

int SeznamKontaktu::radekNa(const QPoint& bod) const {
  const int radek = bod.y() / kVyskaRadku + verticalScrollBar()->value();
  return radek >= 0 && radek < pocet_ ? radek : -1;
}

void SeznamKontaktu::paintEvent(QPaintEvent* e) {
  QPainter g(viewport());
  const int prvni = verticalScrollBar()->value();
  const int od = prvni + e->rect().top() / kVyskaRadku;
  const int po = std::min(pocet_ - 1, prvni + e->rect().bottom() / kVyskaRadku);
  for (int radek = od; radek <= po; ++radek) {
    const QRect r(0, (radek - prvni) * kVyskaRadku, viewport()->width(), kVyskaRadku);
    try {
      g.save();
      g.setClipRect(r);
      kresliRadek(g, radek, r);
      g.restore();
    } catch (...) {
      g.restore();
      g.fillRect(r, Qt::white);
    }
  }
}

void SeznamKontaktu::kresliRadek(QPainter& g, int radek, const QRect& r) {
  const bool vybrany = radek == aktualni_;
  const bool fokus = hasFocus();
  g.fillRect(r, !vybrany ? QColor(Qt::white) : fokus ? kVybrano : kVybranoBezFokusu);
  g.setPen(vybrany && fokus ? QColor(Qt::white) : QColor(Qt::black));
  const int k = KontaktRadku(radek);
  if (k >= 0) {
    const TNKontakt& kontakt = kontakty_[k];
    const QRect text = r.adjusted(6, 0, -6, 0);
    g.setFont(pismo(12));
    g.drawText(QPoint(r.left() + 6, r.top() + 4 + g.fontMetrics().ascent()),
               g.fontMetrics().elidedText(qs(kontakt.CeleJmeno), Qt::ElideRight, text.width()));
    g.setFont(pismo(10));
    g.drawText(
        QPoint(r.left() + 8, r.top() + 25 + g.fontMetrics().ascent()),
        g.fontMetrics().elidedText(qs(kontakt.MobilniTelefon), Qt::ElideRight, text.width() - 2));
  }
  g.setPen(kCara);
  g.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
}

void SeznamKontaktu::mousePressEvent(QMouseEvent* e) {
  setFocus(Qt::MouseFocusReason);
  const int radek = radekNa(e->position().toPoint());
  NastavAktualniRadek(radek);
  emit radekZvolen(radek);
  if (e->button() == Qt::RightButton) emit pravyKlik(e->globalPosition().toPoint());
}

void SeznamKontaktu::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit dvojklik(radekNa(e->position().toPoint()) >= 0);
}

void SeznamKontaktu::keyPressEvent(QKeyEvent* e) {
  const int c = std::max(aktualni_, 0);
  int cil = aktualni_;
  switch (e->key()) {
    case Qt::Key_Up:
      cil = c - 1;
      break;
    case Qt::Key_Down:
      cil = aktualni_ < 0 ? 0 : c + 1;
      break;
    case Qt::Key_PageUp:
      cil = c - radkuNaStranku();
      break;
    case Qt::Key_PageDown:
      cil = c + radkuNaStranku();
      break;
    case Qt::Key_Home:
      cil = 0;
      break;
    case Qt::Key_End:
      cil = pocet_ - 1;
      break;
    default:
      break;
  }
  // Any key makes the current row the chosen one, before Enter or Delete act on it.
  if (pocet_ > 0) {
    NastavAktualniRadek(std::clamp(cil < 0 && aktualni_ < 0 ? 0 : cil, 0, pocet_ - 1));
    emit radekZvolen(aktualni_);
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    emit enter();
  } else if (e->key() == Qt::Key_Delete) {
    emit smazat();
  } else if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
    QAbstractScrollArea::keyPressEvent(e);
  }
}

void SeznamKontaktu::focusInEvent(QFocusEvent* e) {
  viewport()->update();
  QAbstractScrollArea::focusInEvent(e);
}

void SeznamKontaktu::focusOutEvent(QFocusEvent* e) {
  viewport()->update();
  QAbstractScrollArea::focusOutEvent(e);
}

void SeznamKontaktu::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  nastavPosuvnik();
}

void SeznamKontaktu::scrollContentsBy(int, int) {
  viewport()->update();
}
