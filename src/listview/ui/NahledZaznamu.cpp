/*
 * Shows one record as a cover, captions and values on a scrollable panel. The constructor creates
 * the labels once through popisek; Zobraz then only replaces their contents, sets the text for
 * screen readers and calls rozmisti, which places whatever depends on the panel's width. A null
 * record is a valid state and shows the placeholder cover and "Bez názvu". Resizing runs rozmisti
 * alone, since the texts stay the same.
 */
#include "NahledZaznamu.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include "core/Cp1250.h"
#include "listview/ui/Ikony.h"
#include "listview/ui/ObrazkyObalu.h"
#include "media/SkladObalu.h"
#include "media/TNMediaItem.h"

namespace {

// The content panel paints its gradient (#D7E2FD to #F1F3F5 in the light look).
class Prechod : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // The colours are read at each paint, and the gradient spans the height of the whole content,
  // not just the part in view.
  void paintEvent(QPaintEvent*) override {
    QPainter g(this);
    QLinearGradient grad(0, 0, 0, height());
    grad.setColorAt(0, barvy::Programu().nahledOd);
    grad.setColorAt(1, barvy::Programu().nahledDo);
    g.fillRect(rect(), grad);
  }
};

// Longer record texts are cut: laying out megabytes of text at every click would stop
// the window.
constexpr size_t kMaxRadek = 1000;
constexpr size_t kMaxPopis = 20000;

// The limit counts bytes, which in cp1250 are characters, so a cut cannot split one. A text of
// 1200 bytes gives 1000 characters and an ellipsis.
QString text(const TNString& t, size_t max = kMaxRadek) {
  const std::string_view v = t.view();
  if (v.size() <= max) return cp1250::toQString(v);
  return cp1250::toQString(v.substr(0, max)) + QChar(0x2026);
}

// A tooltip shows markup when its text looks like markup; a record's text never does.
QString prostyTip(const QString& t) {
  // The escaped text is wrapped in a paragraph so that Qt takes it as rich text and turns the
  // entities back into the characters; the pre style keeps its line breaks.
  return Qt::mightBeRichText(t) ? QStringLiteral("<p style='white-space:pre'>") +
                                      t.toHtmlEscaped() + QStringLiteral("</p>")
                                : t;
}

}  // namespace

NahledZaznamu::NahledZaznamu(ObrazkyObalu& obrazky, QWidget* parent)
    : QScrollArea(parent), obrazky_(obrazky) {
  setObjectName(QStringLiteral("p2Detail"));
  setAccessibleName(QStringLiteral("Náhled záznamu"));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  obsah_ = new Prechod;
  obsah_->setMinimumHeight(200);
  setWidget(obsah_);
  // The scroll area leaves the content's size alone; rozmisti sets it.
  setWidgetResizable(false);

  obal_ = new QLabel(obsah_);
  obal_->setObjectName(QStringLiteral("imgNahled"));
  obal_->setGeometry(4, 4, 135, 135);
  obal_->setAlignment(Qt::AlignCenter);
  ikona_ = new QLabel(obsah_);
  ikona_->setGeometry(148, 6, 16, 16);
  typ_ = popisek({}, 168, 4, 10, true);
  titulek_ = popisek({}, 148, 22, 12, true);
  interpret_ = popisek({}, 148, 42, 11, true, &barvy::Barvy::interpret);
  const char* popisky[] = {
      "Původní název:", "Rok vydání:", "Jazyk:", "Země původu:", "Www stránky:"};
  // Runs parallel to popisky: the same five entries in the same order. Row i lies at y = 66 + 18 *
  // i, so the last is at 138, above "Popis:" at 158.
  QLabel** hodnoty[] = {&puvodni_, &rok_, &jazyk_, &zeme_, &www_};
  for (int i = 0; i < 5; ++i) {
    popisek(QString::fromUtf8(popisky[i]), 148, 66 + 18 * i, 9, true);
    *hodnoty[i] = popisek({}, 252, 66 + 18 * i, 9, false);
  }
  // Must come after popisek, which makes each label plain text.
  www_->setTextFormat(Qt::RichText);  // the link; its text is escaped
  www_->setStyleSheet(QStringLiteral("text-decoration: underline;"));
  www_->setCursor(Qt::PointingHandCursor);
  // The link's own target is ignored; adresaWww_ is read at the click, so it belongs to the record
  // shown then.
  connect(www_, &QLabel::linkActivated, this, [this] { emit otevritWww(adresaWww_); });
  popisek(QStringLiteral("Popis:"), 148, 158, 9, true);
  popis_ = popisek({}, 148, 176, 9, false);
  popis_->setWordWrap(true);
  popis_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  hodnoceniText_ = popisek(QStringLiteral("Hodnocení:"), 0, 4, 9, true);
  hodnoceni_ = popisek({}, 0, 4, 10, true);
  // Last, because it writes to the labels created above.
  Zobraz(nullptr);
}

// What a screen reader says of the panel: each shown caption with its value.
QString NahledZaznamu::proCteni(const TNMediaItem* z) const {
  // Reads back the labels, so Zobraz must have set them first. The www address comes from the
  // record instead, as its label holds markup.
  if (z == nullptr) return titulek_->text();
  QStringList casti = {typ_->text(), titulek_->text(), interpret_->text()};
  const std::pair<const char*, QString> pary[] = {
      {"Původní název", puvodni_->text()}, {"Rok vydání", rok_->text()},
      {"Jazyk", jazyk_->text()},           {"Země původu", zeme_->text()},
      {"Www stránky", text(z->Homepage)},  {"Popis", popis_->text()},
      {"Hodnocení", hodnoceni_->text()}};
  for (const auto& [popisek, hodnota] : pary) {
    if (!hodnota.isEmpty()) casti << QString::fromUtf8(popisek) + QStringLiteral(": ") + hodnota;
  }
  // Drops the type, title or performer when empty, which would otherwise leave a stray ". " in the
  // joined text.
  casti.removeAll(QString());
  return casti.join(QStringLiteral(". "));
}

// Creates a label owned by obsah_ at a fixed position. barva points to a member of Barvy, so the
// callback can take that colour from whichever set it is given.
QLabel* NahledZaznamu::popisek(const QString& text, int x, int y, int pt, bool tucne,
                               QColor barvy::Barvy::*barva) {
  auto* l = new QLabel(text, obsah_);
  l->setTextFormat(Qt::PlainText);
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(pt);
  f.setBold(tucne);
  l->setFont(f);
  barvy::Sleduj(l, [l, barva](const barvy::Barvy& b) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, b.*barva);
    p.setColor(QPalette::Link, b.odkaz);
    l->setPalette(p);
  });
  l->move(x, y);
  l->adjustSize();
  return l;
}

void NahledZaznamu::Zobraz(const TNMediaItem* z) {
  // A copy, so putting the record's cover into obr leaves the shared placeholder as it is.
  QPixmap obr = ikony::BezObalu();
  QString napoveda = QStringLiteral("Obal není");
  if (z != nullptr) {
    if (const QPixmap* o = obrazky_.Obrazek(*z, obaly::kNahled)) {
      obr = *o;
      napoveda = text(z->Obaly[0].Nazev);
    }
  }
  obal_->setPixmap(obr);
  obal_->setToolTip(prostyTip(napoveda));
  const int typ = z != nullptr ? z->Typ : 0;
  typ_->setText(typ == 1   ? QStringLiteral("AUDIO")
                : typ == 2 ? QStringLiteral("VIDEO")
                : typ == 3 ? QStringLiteral("KNIHA")
                           : QString());
  ikona_->setPixmap(ikony::Typ(typ));
  ikona_->setVisible(typ >= 1 && typ <= 3);
  titulek_->setText(z != nullptr ? text(z->Nazev) : QStringLiteral("Bez názvu"));
  interpret_->setText(z != nullptr ? text(z->Interpret) : QString());
  puvodni_->setText(z != nullptr ? text(z->PuvodniNazev) : QString());
  // Year 0 means no year and leaves the value blank, whereas a rating of 0 is shown as "0%".
  rok_->setText(z != nullptr && z->DatumVydani.Rok != 0 ? QString::number(z->DatumVydani.Rok)
                                                        : QString());
  jazyk_->setText(z != nullptr ? text(z->Jazyk) : QString());
  zeme_->setText(z != nullptr ? text(z->ZemePuvodu) : QString());
  // The link carries no address: a click opens the record's whole address.
  adresaWww_ = z != nullptr ? qs(z->Homepage) : QString();
  const QString wwwText = z != nullptr ? text(z->Homepage) : QString();
  // An empty address gets no anchor, so there is nothing to click.
  www_->setText(wwwText.isEmpty()
                    ? QString()
                    : QStringLiteral("<a href=\"www\">%1</a>").arg(wwwText.toHtmlEscaped()));
  popis_->setText(z != nullptr ? text(z->Popis, kMaxPopis) : QString());
  hodnoceni_->setText(z != nullptr ? QString::number(z->Hodnoceni) + QLatin1Char('%') : QString());
  hodnoceniText_->setVisible(z != nullptr);
  // popis_ is left out because its height depends on the width that rozmisti gives it.
  for (QLabel* l : {typ_, titulek_, interpret_, puvodni_, rok_, jazyk_, zeme_, www_, hodnoceni_})
    l->adjustSize();
  setAccessibleDescription(proCteni(z));
  // Needs the new label sizes, as the rating is aligned by its right edge.
  rozmisti();
  verticalScrollBar()->setValue(0);
}

// Lays out from right to left. With a viewport of 500 and a rating 30 wide, the rating lies at 500
// - 16 - 30 = 454, its caption ends 4 pixels before it, and the description is 500 - 148 - 8 = 344
// wide. Below 300 the content stays 300 wide.
void NahledZaznamu::rozmisti() {
  const int sirka = std::max(viewport()->width(), 300);
  obsah_->resize(sirka, std::max(obsah_->height(), 200));
  hodnoceni_->move(sirka - 16 - hodnoceni_->width(), 4);
  hodnoceniText_->adjustSize();
  hodnoceniText_->move(hodnoceni_->x() - 4 - hodnoceniText_->width(), 6);
  // The width must be fixed before adjustSize, which works out the wrapped height from it.
  popis_->setFixedWidth(std::max(sirka - popis_->x() - 8, 50));
  popis_->adjustSize();
  // The final height follows the description. The minimum height set in the constructor still
  // holds, so a description 14 high, giving 176 + 14 + 8 = 198, leaves the content at 200.
  obsah_->resize(sirka, std::max(popis_->y() + popis_->height() + 8, 145));
}

// Reached by Tab: a frame shows where the focus is.
void NahledZaznamu::focusInEvent(QFocusEvent* e) {
  setFrameShape(QFrame::Box);
  QScrollArea::focusInEvent(e);
}

void NahledZaznamu::focusOutEvent(QFocusEvent* e) {
  setFrameShape(QFrame::NoFrame);
  QScrollArea::focusOutEvent(e);
}

void NahledZaznamu::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  // A new width moves the rating and rewraps the description, which can change the content's
  // height too.
  rozmisti();
}
