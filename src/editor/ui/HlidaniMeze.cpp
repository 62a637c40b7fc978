/*
 * Judges each change of a line edit before it takes effect and shows why a number was refused.
 * validate() tests digits, then the limit, and calls ukaz() on a refusal; the timer, an accepted
 * edit and the event filter all end in skryj().
 */
#include "HlidaniMeze.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>

#include "core/Cp1250.h"
#include "editor/CiselnyVstup.h"

namespace {
constexpr int kZobrazeniMs = 6000;
}

HlidaniMeze::HlidaniMeze(QLineEdit* pole, bool jenCislice)
    : QValidator(pole), pole_(pole), jenCislice_(jenCislice) {
  skryti_.setSingleShot(true);
  skryti_.setInterval(kZobrazeniMs);
  connect(&skryti_, &QTimer::timeout, this, [this] { skryj(); });
  // textEdited comes only after an edit by the user was accepted, so a refused key leaves the
  // message standing.
  connect(pole_, &QLineEdit::textEdited, this, [this] { skryj(); });
  pole_->installEventFilter(this);
}

void HlidaniMeze::NastavMez(limity::MezPole mez) {
  pole_->setToolTip(qs(mez.Napoveda()));
  pole_->setAccessibleDescription(pole_->toolTip());
  // Moved last, because the hint above is still read from `mez`.
  mez_ = std::move(mez);
}

QValidator::State HlidaniMeze::validate(QString& text, int&) const {
  const std::string t = text.toStdString();
  if (jenCislice_ && !CiselnyVstup::JenCislice(t)) return Invalid;
  // Without a limit set, passing the digit test is enough.
  if (!mez_ || mez_->Povoleno(CiselnyVstup::Hodnota(t))) return Acceptable;
  // The text the program shows (a value from the server) is checked at save; only what
  // the user types is refused here.
  if (pole_->hasFocus()) ukaz();
  return Invalid;
}

QLabel* HlidaniMeze::Upozorneni() const {
  return upozorneni_ && upozorneni_->isVisible() ? upozorneni_ : nullptr;
}

void HlidaniMeze::ukaz() const {
  // Made once and reused; the field is its parent and deletes it.
  if (!upozorneni_) {
    // A window of its own like a hint, so that no layout moves and no focus is taken.
    upozorneni_ = new QLabel(pole_, Qt::ToolTip | Qt::FramelessWindowHint);
    upozorneni_->setObjectName(QStringLiteral("upozorneniMeze"));
    upozorneni_->setAttribute(Qt::WA_ShowWithoutActivating);
    upozorneni_->setPalette(QToolTip::palette());
    upozorneni_->setAutoFillBackground(true);
    upozorneni_->setFrameShape(QFrame::Box);
    upozorneni_->setMargin(4);
  }
  upozorneni_->setText(qs(mez_->Zprava()));
  upozorneni_->adjustSize();
  upozorneni_->move(pole_->mapToGlobal(QPoint(0, pole_->height() + 2)));
  upozorneni_->show();
  // Starting a running timer begins the interval anew, so repeated refusals keep the message up.
  skryti_.start();
}

void HlidaniMeze::skryj() const {
  skryti_.stop();
  if (upozorneni_) upozorneni_->hide();
}

bool HlidaniMeze::eventFilter(QObject* o, QEvent* e) {
  // The label is a separate window and would stay on the screen after its field is hidden or left.
  if (o == pole_ && (e->type() == QEvent::FocusOut || e->type() == QEvent::Hide)) skryj();
  return QValidator::eventFilter(o, e);
}
