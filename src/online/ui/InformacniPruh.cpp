/*
 * Drives a bar that is closed by a fixed height of 0 px rather than by hiding the widget. Showing
 * an entry stores its index in tag_, fills the label and lets timerAnimace_ raise the height
 * through the steps counted in krok_. A click on the label or on the button ends in
 * VymazAktivniInformaci, which closes the bar, takes the entry out of the queue and shows the
 * newest one left. The queue is held by reference and must outlive the bar.
 */
#include "InformacniPruh.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include "core/Cp1250.h"
#include "users/ui/BarvyProgramu.h"

namespace {

constexpr int kPocetKroku = 6;

QString styl(bool nad) {
  const barvy::Barvy& b = barvy::Programu();
  return QStringLiteral(
             "color: %1; font-weight: bold; text-decoration: %2; background: "
             "transparent;")
      .arg(barvy::Css(nad ? b.infoNad : b.infoText),
           nad ? QStringLiteral("underline") : QStringLiteral("none"));
}

// A closed bar is 0 px high: its close button then takes no Tab stop that cannot be seen.
void nastavVysku(QWidget* pruh, QToolButton* zavrit, int vyska) {
  pruh->setFixedHeight(vyska);
  zavrit->setFocusPolicy(vyska > 0 ? Qt::StrongFocus : Qt::NoFocus);
}

}  // namespace

InformacniPruh::InformacniPruh(TNFrontaInformaci& fronta, QWidget* parent)
    : QWidget(parent), fronta_(fronta) {
  setObjectName(QStringLiteral("pInfo"));
  setAttribute(Qt::WA_StyledBackground);
  const barvy::Barvy& b = barvy::Programu();
  // The #pInfo selector keeps the gradient off the child widgets; WA_StyledBackground makes a
  // plain QWidget subclass paint it.
  setStyleSheet(
      QStringLiteral("#pInfo { background: %1; }").arg(barvy::Prechod(b.infoOd, b.infoDo, false)));
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(6, 0, 4, 0);
  labelInfo = new QLabel(this);
  labelInfo->setObjectName(QStringLiteral("labelInfo"));
  labelInfo->setCursor(Qt::PointingHandCursor);
  labelInfo->setStyleSheet(styl(false));
  // QLabel has no clicked signal, so eventFilter turns its mouse events into the hover style and
  // labelInfoClick.
  labelInfo->installEventFilter(this);
  btnInfoZavrit = new QToolButton(this);
  btnInfoZavrit->setObjectName(QStringLiteral("btnInfoZavrit"));
  btnInfoZavrit->setText(QStringLiteral("X"));
  btnInfoZavrit->setToolTip(QStringLiteral("Zavřít informační pruh"));
  btnInfoZavrit->setAutoRaise(true);
  btnInfoZavrit->setStyleSheet(
      QStringLiteral("color: %1; font-weight: bold;").arg(barvy::Css(b.infoText)));
  l->addWidget(labelInfo, 1);
  l->addWidget(btnInfoZavrit);
  nastavVysku(this, btnInfoZavrit, 0);
  timerAnimace_.setInterval(30);
  connect(&timerAnimace_, &QTimer::timeout, this, &InformacniPruh::krokAnimace);
  connect(btnInfoZavrit, &QToolButton::clicked, this, &InformacniPruh::btnInfoZavritClick);
}

void InformacniPruh::ZobrazInformaci(int index) {
  if (index == -2) index = fronta_.Nejnovejsi();
  const std::optional<TNInformace> i = fronta_.Polozka(index);
  // Without an entry at this index the text, tag_ and the height stay as they are.
  if (!i) return;
  tag_ = index;
  labelInfo->setText(qs(i->Nadpis));
  labelInfo->setToolTip(qs(i->Napoveda));
  emit zobrazeno();
  if (height() >= kVyska) return;  // already open
  krok_ = 1;
  timerAnimace_.start();
}

void InformacniPruh::krokAnimace() {
  if (krok_ < 1 || krok_ > kPocetKroku) {
    krok_ = 0;
    timerAnimace_.stop();
    return;
  }
  // Steps 1 to 6 give 5, 10, 15, 20, 25 and 29 px: the last would be 30 and is cut to kVyska.
  // After step 6 krok_ returns to 0 and the timer stops.
  nastavVysku(this, btnInfoZavrit, std::min(krok_ * 5, kVyska));
  krok_ = krok_ == kPocetKroku ? 0 : krok_ + 1;
  if (krok_ == 0) timerAnimace_.stop();
}

void InformacniPruh::ZavriInformacniPruh() {
  timerAnimace_.stop();
  krok_ = 0;
  nastavVysku(this, btnInfoZavrit, 0);
}

void InformacniPruh::VymazAktivniInformaci(int index) {
  // Closing comes first: from height 0 the final ZobrazInformaci runs the opening animation again.
  // It returns early when no entry is left, so tag_ and the label are cleared before it.
  ZavriInformacniPruh();
  fronta_.Odeber(index);
  tag_ = -1;
  labelInfo->clear();
  labelInfo->setToolTip(QString());
  ZobrazInformaci(-2);
}

void InformacniPruh::labelInfoClick() {
  // The index is copied before the signal, because a slot may show another entry and change tag_;
  // the clicked entry is still the one removed.
  const int index = tag_;
  const std::optional<TNInformace> i = fronta_.Polozka(index);
  if (!i) return;
  emit kliknuto(*i);
  VymazAktivniInformaci(index);
}

void InformacniPruh::btnInfoZavritClick() {
  const int index = tag_;
  ZavriInformacniPruh();
  VymazAktivniInformaci(index);
}

bool InformacniPruh::eventFilter(QObject* objekt, QEvent* udalost) {
  if (objekt == labelInfo) {
    if (udalost->type() == QEvent::Enter) {
      labelInfo->setStyleSheet(styl(true));
    } else if (udalost->type() == QEvent::Leave) {
      labelInfo->setStyleSheet(styl(false));
    } else if (udalost->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(udalost)->button() == Qt::LeftButton) {
      labelInfoClick();
      return true;
    }
  }
  return QWidget::eventFilter(objekt, udalost);
}
