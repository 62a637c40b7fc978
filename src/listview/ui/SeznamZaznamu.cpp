#include "SeznamZaznamu.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include "core/Cp1250.h"
#include "listview/ObsahBunky.h"
#include "listview/TNSloupce.h"
#include "listview/ui/Ikony.h"
#include "listview/ui/ObrazkyObalu.h"
#include "media/SkladObalu.h"
#include "media/TNMediaList.h"

namespace {

const QColor kVybrano(0x31, 0x6A, 0xC5);
const QColor kVybranoBezFokusu(0xEF, 0xEB, 0xD7);
const QColor kTrideni(0xF5, 0xF5, 0xF5);
const QColor kCara(0xEF, 0xEB, 0xD7);
constexpr const char* kVzorek = "AÁQqp[]{}()0123456789";

// The part of a cell text that can show in a cell `sirka` pixels wide (no character
// is narrower than two pixels): a text of a million characters costs no more to paint
// than a short one. Left-aligned texts show their start, right-aligned their end.
QString vyrezTextu(const TNString& t, int sirka, bool zleva) {
  const size_t max = static_cast<size_t>(std::max(sirka, 0)) / 2 + 8;
  std::string_view v = t.view();
  if (v.size() > max) v = zleva ? v.substr(0, max) : v.substr(v.size() - max);
  return cp1250::toQString(v);
}

}  // namespace

SeznamZaznamu::SeznamZaznamu(TNMediaList& db, ObrazkyObalu& obrazky, QWidget* parent)
    : QAbstractScrollArea(parent), db_(db), obrazky_(obrazky) {
  setObjectName(QStringLiteral("list2Seznam"));
  setFrameShape(QFrame::NoFrame);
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

int SeznamZaznamu::SpocitejVyskuRadku() const {
  const int h = fontMetrics().boundingRect(QString::fromUtf8(kVzorek)).height() + 1;
  int vyska = h;
  if (sloupce_ != nullptr) {
    for (int i = 0; i < sloupce_->Pocet(); ++i) {
      const TNSloupec& s = (*sloupce_)[i];
      if (!s.Viditelny) continue;
      vyska = std::max({vyska, s.MinVyskaRadku, h * s.PocetRadku + 7});
    }
  }
  return vyska + 1;
}

void SeznamZaznamu::NastavVyskuRadku(int vyska) {
  vyskaRadku_ = std::max(vyska, 1);
  nastavPosuvnik();
  viewport()->update();
}

void SeznamZaznamu::Obnov() {
  const int novy = db_.Filtry[static_cast<size_t>(std::clamp(db_.Zalozka, 0, 3))].Pocet();
  if (novy != pocet_) {
    pocet_ = novy;
    vybrano_.assign(static_cast<size_t>(pocet_), 0);
    aktualni_ = std::min(aktualni_, pocet_ - 1);
  } else {
    vybrano_.resize(static_cast<size_t>(pocet_), 0);
  }
  nastavPosuvnik();
  viewport()->update();
}

int SeznamZaznamu::PrvniRadek() const {
  return verticalScrollBar()->value();
}
void SeznamZaznamu::NastavPrvniRadek(int radek) {
  verticalScrollBar()->setValue(radek);
}
int SeznamZaznamu::RadkuNaStranku() const {
  return std::max(1, viewport()->height() / vyskaRadku_);
}

void SeznamZaznamu::nastavPosuvnik() {
  QScrollBar* s = verticalScrollBar();
  s->setRange(0, std::max(0, pocet_ - RadkuNaStranku()));
  s->setPageStep(RadkuNaStranku());
}

void SeznamZaznamu::VyberRadek(int radek) {
  std::fill(vybrano_.begin(), vybrano_.end(), 0);
  aktualni_ = radek;
  kotva_ = radek;
  if (radek >= 0 && radek < pocet_) vybrano_[static_cast<size_t>(radek)] = 1;
  viewport()->update();
}

void SeznamZaznamu::VybratVse() {
  std::fill(vybrano_.begin(), vybrano_.end(), 1);
  viewport()->update();
  emit vyberZmenen();
}

prikazy::Vyber SeznamZaznamu::Vyber() const {
  prikazy::Vyber v;
  v.aktualni = aktualni_ >= 0 && aktualni_ < pocet_ ? aktualni_ : -1;
  for (int i = 0; i < pocet_; ++i) {
    if (vybrano_[static_cast<size_t>(i)]) v.vybrane.push_back(i);
  }
  return v;
}

void SeznamZaznamu::ZahodObrazky() {
  obrazky_.Zahod();
}

void SeznamZaznamu::paintEvent(QPaintEvent* e) {
  QPainter g(viewport());
  g.setFont(font());
  const int h = fontMetrics().height();
  const int prvni = PrvniRadek() + e->rect().top() / vyskaRadku_;
  const int posledni = std::min(pocet_ - 1, PrvniRadek() + e->rect().bottom() / vyskaRadku_);
  for (int radek = prvni; radek <= posledni; ++radek) {
    const QRect r(0, (radek - PrvniRadek()) * vyskaRadku_, viewport()->width(), vyskaRadku_);
    try {
      kresliRadek(g, radek, r, h);
    } catch (...) {
      // A row that cannot be painted stays blank; the list goes on.
      g.setClipping(false);
      g.fillRect(r, Qt::white);
    }
  }
}

void SeznamZaznamu::kresliRadek(QPainter& g, int radek, const QRect& r, int h) {
  const bool oznaceny =
      radek == aktualni_ || (radek >= 0 && radek < static_cast<int>(vybrano_.size()) &&
                             vybrano_[static_cast<size_t>(radek)]);
  const bool fokus = hasFocus();
  const QColor pozadi = !oznaceny ? QColor(Qt::white) : fokus ? kVybrano : kVybranoBezFokusu;
  const QColor pismo = oznaceny && fokus ? QColor(Qt::white) : QColor(Qt::black);
  g.fillRect(r, pozadi);
  const int index = prikazy::ZaznamRadku(db_, radek);
  if (index >= 0 && sloupce_ != nullptr) {
    int64_t x = 0;
    for (int i = 0; i < sloupce_->Pocet() && x < r.right(); ++i) {
      const TNSloupec& s = (*sloupce_)[i];
      if (!s.Viditelny) continue;
      const int sirka = std::max(s.Sirka, 0);
      const QRect bunka(static_cast<int>(x), r.top(), sirka, r.height());
      if (!oznaceny && s.TriditPodle) g.fillRect(bunka, kTrideni);
      // Nothing of a cell reaches its neighbours or the row below.
      g.setClipRect(bunka.intersected(r));
      kresliBunku(g, s, bunka, index, h, pismo);
      g.setClipping(false);
      x += sirka;
    }
  }
  g.setPen(kCara);
  g.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
}

void SeznamZaznamu::kresliBunku(QPainter& g, const TNSloupec& s, const QRect& bunka, int index,
                                int h, const QColor& pismo) {
  ObsahBunky o;
  {
    std::lock_guard lock(db_.Zamek);
    o = UrciObsahBunky(db_, index, s);
  }
  const int x = bunka.left();
  const int top = bunka.top();
  if (o.druh == ObsahBunky::IkonaTypu) {
    const QPixmap& ikona = ikony::Typ(o.typ);
    if (!ikona.isNull()) g.drawPixmap(x + 2, top + 3, ikona);
    return;
  }
  if (o.druh == ObsahBunky::Nahled) {
    if (const QPixmap* obr = obrazky_.Obrazek(db_[index], obaly::kMaly))
      g.drawPixmap(x + 4, top + 2, *obr);
    return;
  }
  g.setPen(pismo);
  const auto text = [&](const TNString& t, int radek, bool tucne) {
    if (t.empty()) return;
    QFont f = font();
    f.setBold(tucne);
    g.setFont(f);
    const QString q = vyrezTextu(t, bunka.width(), s.ZarovnatVlevo);
    const int w = g.fontMetrics().horizontalAdvance(q);
    const int left = s.ZarovnatVlevo ? x + 5 : x + bunka.width() - w - 6;
    g.drawText(QPoint(left, top + radek + 2 + g.fontMetrics().ascent()), q);
  };
  text(o.radek1, 0, o.tucne);
  if (s.PocetRadku > 1) text(o.radek2, h, false);
  g.setFont(font());
}

void SeznamZaznamu::mousePressEvent(QMouseEvent* e) {
  const int radek = static_cast<int>(e->position().y()) / vyskaRadku_ + PrvniRadek();
  setFocus();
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
  emit mysStisknuta(mimo);
  emit vyberZmenen();
  if (e->button() == Qt::RightButton) emit kontextoveMenu(e->globalPosition().toPoint());
}

void SeznamZaznamu::mouseReleaseEvent(QMouseEvent*) {
  viewport()->update();
  emit uvolneno();
}

void SeznamZaznamu::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit dvojklik();
}

void SeznamZaznamu::presunCaret(int radek, Qt::KeyboardModifiers mod) {
  radek = std::clamp(radek, 0, std::max(pocet_ - 1, 0));
  if (pocet_ == 0) return;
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
  posunNaCaret();
}

void SeznamZaznamu::posunNaCaret() {
  if (aktualni_ < PrvniRadek())
    NastavPrvniRadek(aktualni_);
  else if (aktualni_ >= PrvniRadek() + RadkuNaStranku())
    NastavPrvniRadek(aktualni_ - RadkuNaStranku() + 1);
}

void SeznamZaznamu::keyPressEvent(QKeyEvent* e) {
  const int c = std::max(aktualni_, 0);
  int cil = -1;
  switch (e->key()) {
    case Qt::Key_Up:
      cil = c - 1;
      break;
    case Qt::Key_Down:
      cil = aktualni_ < 0 ? 0 : c + 1;
      break;
    case Qt::Key_PageUp:
      cil = c - RadkuNaStranku();
      break;
    case Qt::Key_PageDown:
      cil = c + RadkuNaStranku();
      break;
    case Qt::Key_Home:
      cil = 0;
      break;
    case Qt::Key_End:
      cil = pocet_ - 1;
      break;
    case Qt::Key_Delete:
      viewport()->update();
      emit vymazat();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      viewport()->update();
      emit upravit();
      return;
    case Qt::Key_A:
      if (e->modifiers() & Qt::ControlModifier) {
        VybratVse();
        return;
      }
      break;
    default:
      break;
  }
  if (cil < 0 && e->key() != Qt::Key_Up && e->key() != Qt::Key_PageUp) {
    QAbstractScrollArea::keyPressEvent(e);
    return;
  }
  presunCaret(cil, e->modifiers());
  viewport()->update();
  emit vyberZmenen();
}

void SeznamZaznamu::keyReleaseEvent(QKeyEvent* e) {
  viewport()->update();
  emit uvolneno();
  QAbstractScrollArea::keyReleaseEvent(e);
}

void SeznamZaznamu::focusInEvent(QFocusEvent* e) {
  viewport()->update();
  QAbstractScrollArea::focusInEvent(e);
}

void SeznamZaznamu::focusOutEvent(QFocusEvent* e) {
  viewport()->update();
  QAbstractScrollArea::focusOutEvent(e);
}

void SeznamZaznamu::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  nastavPosuvnik();
}

void SeznamZaznamu::scrollContentsBy(int, int) {
  viewport()->update();
  emit posunuto();
}
