#include "SeznamPujcek.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include "core/Cp1250.h"
#include "listview/TNSloupce.h"
#include "listview/ui/Ikony.h"
#include "loans/PoTerminu.h"
#include "loans/Pujcovani.h"
#include "loans/TNMediaPujcky.h"

namespace {

const QColor kVybrano(0x31, 0x6A, 0xC5);
const QColor kVybranoBezFokusu(0xEF, 0xEB, 0xD7);
const QColor kTrideni(0xF5, 0xF5, 0xF5);
const QColor kCara(0xEF, 0xEB, 0xD7);
const QColor kPoTerminu(0x80, 0x00, 0x00);
const QColor kPoTerminuVybrano(0xFF, 0xD0, 0xD0);

}  // namespace

SeznamPujcek::SeznamPujcek(TNMediaPujcky& pujcky, QWidget* parent)
    : QAbstractScrollArea(parent), pujcky_(pujcky), dnes_(QDate::currentDate()) {
  setObjectName(QStringLiteral("list17Pujcky"));
  setFocusPolicy(Qt::StrongFocus);
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(8);
  setFont(f);
  viewport()->setAutoFillBackground(true);
  QPalette p = viewport()->palette();
  p.setColor(QPalette::Window, Qt::white);
  viewport()->setPalette(p);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalScrollBar()->setSingleStep(1);
}

void SeznamPujcek::Obnov() {
  const int novy = pujcky_.Filtr.Pocet();
  if (novy != pocet_) {
    pocet_ = novy;
    vybrano_.assign(static_cast<size_t>(pocet_), 0);
  }
  aktualni_ = pocet_ == 0 ? -1 : std::clamp(aktualni_, 0, pocet_ - 1);
  nastavPosuvnik();
  viewport()->update();
}

int SeznamPujcek::PrvniRadek() const {
  return verticalScrollBar()->value();
}

void SeznamPujcek::NastavPrvniRadek(int radek) {
  verticalScrollBar()->setValue(radek);
}

int SeznamPujcek::radkuNaStranku() const {
  return std::max(1, viewport()->height() / kVyskaRadku);
}

void SeznamPujcek::nastavPosuvnik() {
  QScrollBar* s = verticalScrollBar();
  s->setRange(0, std::max(0, pocet_ - radkuNaStranku()));
  s->setPageStep(radkuNaStranku());
}

void SeznamPujcek::VyberRadek(int radek) {
  std::fill(vybrano_.begin(), vybrano_.end(), 0);
  aktualni_ = radek >= 0 && radek < pocet_ ? radek : -1;
  kotva_ = aktualni_;
  if (aktualni_ >= 0) vybrano_[static_cast<size_t>(aktualni_)] = 1;
  viewport()->update();
}

std::vector<int> SeznamPujcek::Oznacene() const {
  std::vector<int> out;
  for (int i = 0; i < pocet_; ++i) {
    if (vybrano_[static_cast<size_t>(i)] || i == aktualni_) out.push_back(i);
  }
  return out;
}

void SeznamPujcek::VybratVse() {
  std::fill(vybrano_.begin(), vybrano_.end(), 1);
  viewport()->update();
  emit vyberZmenen();
}

void SeznamPujcek::paintEvent(QPaintEvent* e) {
  QPainter g(viewport());
  const int prvni = PrvniRadek() + e->rect().top() / kVyskaRadku;
  const int posledni = std::min(pocet_ - 1, PrvniRadek() + e->rect().bottom() / kVyskaRadku);
  for (int radek = prvni; radek <= posledni; ++radek) {
    const QRect r(0, (radek - PrvniRadek()) * kVyskaRadku, viewport()->width(), kVyskaRadku);
    // Painting never stops the window: a row that cannot be painted stays blank.
    try {
      g.save();
      kresliRadek(g, radek, r);
      g.restore();
    } catch (...) {
      g.restore();
      g.fillRect(r, Qt::white);
    }
  }
}

void SeznamPujcek::kresliRadek(QPainter& g, int radek, const QRect& r) {
  const bool oznaceny = radek == aktualni_ || vybrano_[static_cast<size_t>(radek)];
  const bool fokus = hasFocus();
  const QColor pozadi = !oznaceny ? QColor(Qt::white) : fokus ? kVybrano : kVybranoBezFokusu;
  const QColor pismo = oznaceny && fokus ? QColor(Qt::white) : QColor(Qt::black);
  g.fillRect(r, pozadi);
  const TNFiltr& filtr = pujcky_.Filtr;
  const int index = radek < filtr.Pocet() ? filtr.Polozky[static_cast<size_t>(radek)].Index : -1;
  if (index >= 0 && index < pujcky_.Pocet()) {
    const TNMediaPujcka& p = pujcky_[index];
    const bool poTerminu = JePoTerminu(p, dnes_);
    const int h = fontMetrics().height();
    QFont tucne = font();
    tucne.setBold(true);
    const TNSloupce& sloupce = pujcky_.Sloupce;
    int x = 0;
    for (int i = 0; i < sloupce.Pocet(); ++i) {
      const TNSloupec& s = sloupce[i];
      if (!s.Viditelny) continue;
      const QRect bunka(x, r.top(), std::max(s.Sirka, 0), r.height());
      x += std::max(s.Sirka, 0);
      if (bunka.width() == 0) continue;
      if (!oznaceny && s.TriditPodle) g.fillRect(bunka, kTrideni);
      const ObsahBunky o = pujcovani::ObsahBunkyPujcky(p, s);
      g.setClipRect(bunka);
      if (o.druh == ObsahBunky::IkonaTypu) {
        const QPixmap& ikona = ikony::Typ(o.typ);
        if (!ikona.isNull()) g.drawPixmap(bunka.left() + 2, r.top() + 3, ikona);
      } else {
        const bool termin = poTerminu && s.Jmeno.view() == "slMaVratitDne";
        g.setPen(termin ? (oznaceny && fokus ? kPoTerminuVybrano : kPoTerminu) : pismo);
        const auto text = [&](const TNString& t, int top, bool b) {
          if (t.empty()) return;
          g.setFont(b ? tucne : font());
          const QString q = qs(t);
          const int w = g.fontMetrics().horizontalAdvance(q);
          const int left = s.ZarovnatVlevo ? bunka.left() + 5 : bunka.right() + 1 - w - 6;
          g.drawText(QPoint(left, r.top() + top + 2 + g.fontMetrics().ascent()), q);
        };
        text(o.radek1, 0, o.tucne || termin);
        if (s.PocetRadku > 1) text(o.radek2, h, false);
        g.setFont(font());
      }
      g.setClipping(false);
    }
  }
  g.setPen(kCara);
  g.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
}

void SeznamPujcek::mousePressEvent(QMouseEvent* e) {
  const int radek = static_cast<int>(e->position().y()) / kVyskaRadku + PrvniRadek();
  setFocus(Qt::MouseFocusReason);
  const bool mimo = pocet_ == 0 || radek < 0 || radek >= pocet_;
  if (e->button() != Qt::LeftButton || mimo) {
    std::fill(vybrano_.begin(), vybrano_.end(), 0);
    aktualni_ = mimo ? -1 : radek;
    if (!mimo) vybrano_[static_cast<size_t>(radek)] = 1;
    kotva_ = aktualni_;
  } else {
    presunCaret(radek, e->modifiers());
  }
  viewport()->update();
  emit vyberZmenen();
  if (e->button() == Qt::RightButton) emit pravyKlik(e->globalPosition().toPoint());
}

void SeznamPujcek::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit upravit();
}

void SeznamPujcek::presunCaret(int radek, Qt::KeyboardModifiers mod) {
  if (pocet_ == 0) return;
  radek = std::clamp(radek, 0, pocet_ - 1);
  if (mod & Qt::ShiftModifier) {
    if (kotva_ < 0) kotva_ = std::max(aktualni_, 0);
    std::fill(vybrano_.begin(), vybrano_.end(), 0);
    for (int i = std::min(kotva_, radek); i <= std::max(kotva_, radek); ++i)
      vybrano_[static_cast<size_t>(i)] = 1;
  } else if (mod & Qt::ControlModifier) {
    vybrano_[static_cast<size_t>(radek)] ^= 1;
    kotva_ = radek;
  } else {
    std::fill(vybrano_.begin(), vybrano_.end(), 0);
    vybrano_[static_cast<size_t>(radek)] = 1;
    kotva_ = radek;
  }
  aktualni_ = radek;
  if (aktualni_ < PrvniRadek())
    NastavPrvniRadek(aktualni_);
  else if (aktualni_ >= PrvniRadek() + radkuNaStranku())
    NastavPrvniRadek(aktualni_ - radkuNaStranku() + 1);
}

void SeznamPujcek::keyPressEvent(QKeyEvent* e) {
  const int c = std::max(aktualni_, 0);
  int cil = 0;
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
    case Qt::Key_Delete:
      emit vymazat();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit upravit();
      return;
    case Qt::Key_A:
      if (e->modifiers() & Qt::ControlModifier) {
        VybratVse();
        return;
      }
      QAbstractScrollArea::keyPressEvent(e);
      return;
    default:
      QAbstractScrollArea::keyPressEvent(e);
      return;
  }
  presunCaret(cil, e->modifiers());
  viewport()->update();
  emit vyberZmenen();
}

void SeznamPujcek::focusInEvent(QFocusEvent* e) {
  viewport()->update();
  QAbstractScrollArea::focusInEvent(e);
}

void SeznamPujcek::focusOutEvent(QFocusEvent* e) {
  viewport()->update();
  QAbstractScrollArea::focusOutEvent(e);
}

void SeznamPujcek::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  nastavPosuvnik();
}

void SeznamPujcek::scrollContentsBy(int, int) {
  viewport()->update();
}
