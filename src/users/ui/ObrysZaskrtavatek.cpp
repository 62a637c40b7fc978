/*
 * Lets the base style draw each primitive, then adds a frame over check boxes and radio buttons
 * when the base is Fusion and the palette dark.
 */
#include "ObrysZaskrtavatek.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

#include "BarvyProgramu.h"

void ObrysZaskrtavatek::drawPrimitive(PrimitiveElement prvek, const QStyleOption* volba,
                                      QPainter* g, const QWidget* w) const {
  QProxyStyle::drawPrimitive(prvek, volba, g, w);
  // A list's check box is drawn through PE_IndicatorCheckBox too.
  const bool zaskrtavatko = prvek == PE_IndicatorCheckBox || prvek == PE_IndicatorRadioButton;
  if (!zaskrtavatko || baseStyle()->name() != QLatin1String("fusion") ||
      !barvy::JeTmava(volba->palette))
    return;
  const QPalette& p = volba->palette;
  QColor obrys = p.color(QPalette::Text);
  obrys.setAlphaF(0.55);  // mid between the field and its text: a frame, not a text
  // The painter belongs to the caller, so its pen, brush and hints are put back afterwards.
  g->save();
  g->setRenderHint(QPainter::Antialiasing, true);
  g->setPen(QPen(obrys, 1));
  g->setBrush(Qt::NoBrush);
  // Half-pixel edges centre the 1 px pen on whole pixels and keep the line sharp: a 14 px box gets
  // edges at 0.5 and 12.5.
  const QRectF r = QRectF(volba->rect).adjusted(0.5, 0.5, -1.5, -1.5);
  if (prvek == PE_IndicatorRadioButton)
    g->drawEllipse(r);
  else
    g->drawRoundedRect(r, 1, 1);
  g->restore();
}

void ObrysZaskrtavatek::Pouzij() {
  // Given a name, QProxyStyle makes a base style of its own; the application takes ownership of
  // the wrapper.
  QApplication::setStyle(new ObrysZaskrtavatek(QApplication::style()->name()));
}
