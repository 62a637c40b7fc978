/*
 * Paints the contact rows and turns mouse and keyboard input into signals, leaving every action to
 * the page that owns the list. It keeps no contact data, only the current row and the letters
 * typed so far. After the contact index is rebuilt, Vypis has to run so that the row count matches
 * it again. NastavAktualniRadek emits no radekZvolen; the input handlers do that themselves.
 */
#include "SeznamKontaktu.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleHints>

#include "contacts/TNKontakty.h"
#include "core/Cp1250.h"

namespace {

QFont pismo(int px) {
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(px);
  return f;
}

}  // namespace

SeznamKontaktu::SeznamKontaktu(TNKontakty& kontakty, QWidget* parent)
    : OwnerDrawnList(kVyskaRadku, parent), kontakty_(kontakty) {
  setObjectName(QStringLiteral("list30Kontakty"));
  setAccessibleName(QStringLiteral("Seznam kontaktů"));
}

// The current row is dropped without a signal, so the caller must reset its own choice as well.
void SeznamKontaktu::Vypis() {
  aktualni_ = -1;
  pocatek_.clear();
  setRowCount(static_cast<int>(kontakty_.IndexyKontaktu.Polozky.size()));
  NastavPrvniRadek(0);
  viewport()->update();
}

// pocet_ dates from the last Vypis, while the index or the contacts may have changed since; each
// bound is therefore checked and a stale row gives -1.
int SeznamKontaktu::KontaktRadku(int radek) const {
  const auto& polozky = kontakty_.IndexyKontaktu.Polozky;
  if (radek < 0 || radek >= pocet_ || radek >= static_cast<int>(polozky.size())) return -1;
  const int k = polozky[static_cast<size_t>(radek)];
  return k >= 0 && k < kontakty_.Pocet() ? k : -1;
}

void SeznamKontaktu::NastavAktualniRadek(int radek) {
  aktualni_ = radek >= 0 && radek < pocet_ ? radek : -1;
  scrollToCaret();
  viewport()->update();
  announceCaret();
}

QString SeznamKontaktu::cellText(int radek, int sloupec) const {
  const int k = KontaktRadku(radek);
  if (k < 0) return {};
  const TNKontakt& kontakt = kontakty_[k];
  return qs(sloupec == 0 ? kontakt.CeleJmeno : kontakt.MobilniTelefon);
}

QString SeznamKontaktu::ownColumnName(int sloupec) const {
  return sloupec == 0 ? QStringLiteral("Jméno") : QStringLiteral("Telefon");
}

// drawText takes the baseline, so the ascent is added to put the text tops at 4 and 25. In a row
// 300 px wide the name starts at 6 with 288 px and the telephone at 8 with 286 px, so both end at
// 294.
void SeznamKontaktu::kresliRadek(QPainter& g, int radek, const QRect& r) {
  const bool vybrany = radek == aktualni_;
  g.setClipRect(r);
  g.fillRect(r, rowBackground(vybrany));
  g.setPen(rowPen(vybrany));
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
  drawRowLine(g, r);
}

void SeznamKontaktu::mousePressEvent(QMouseEvent* e) {
  setFocus(Qt::MouseFocusReason);
  const int radek = rowAt(e->position().toPoint());
  // The row is chosen before pravyKlik goes out, so the popup menu acts on the row under the
  // pointer.
  NastavAktualniRadek(radek);
  emit radekZvolen(radek);
  if (e->button() == Qt::RightButton) emit pravyKlik(e->globalPosition().toPoint());
}

void SeznamKontaktu::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit dvojklik(rowAt(e->position().toPoint()) >= 0);
}

// "n" and "o" in quick succession look for "no"; after a pause "o" starts afresh. A space counts
// only inside a started text. A false result lets the key go on to navigation.
bool SeznamKontaktu::hledejPodlePocatku(const QString& text) {
  const bool znak =
      text.size() == 1 && text[0].isPrint() && (text[0] != u' ' || !pocatek_.isEmpty());
  if (!znak) return false;
  const int interval = QGuiApplication::styleHints()->keyboardInputInterval();
  if (!posledniZnak_.isValid() || posledniZnak_.elapsed() >= interval) pocatek_.clear();
  posledniZnak_.start();
  pocatek_ += text;
  const int radek = kontakty_.IndexyKontaktu.RadekPodlePocatku(kontakty_, tn(pocatek_));
  if (radek < 0 || radek >= pocet_) return false;
  NastavAktualniRadek(radek);
  return true;
}

void SeznamKontaktu::keyPressEvent(QKeyEvent* e) {
  const bool ctrlAlt = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  if (!ctrlAlt && hledejPodlePocatku(e->text())) {
    emit radekZvolen(aktualni_);
    return;
  }
  const int cil = navigationTarget(e->key()).value_or(aktualni_);
  // Any key makes the current row the chosen one, before Enter or Delete act on it.
  if (pocet_ > 0) {
    // A target past the end stops at the last row: 10 with 10 rows gives 9. With neither a target
    // nor a current row, row 0 is taken.
    NastavAktualniRadek(std::clamp(cil < 0 && aktualni_ < 0 ? 0 : cil, 0, pocet_ - 1));
    emit radekZvolen(aktualni_);
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    emit enter();
  } else if (e->key() == Qt::Key_Delete) {
    emit smazat();
  } else if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
    // Handed on so that the window can still close or move the focus.
    QAbstractScrollArea::keyPressEvent(e);
  }
}
