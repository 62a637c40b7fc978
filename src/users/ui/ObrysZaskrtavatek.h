#pragma once
// ObrysZaskrtavatek: the application's style, wrapped so that check boxes and radio
// buttons stay visible under a dark palette. Qt's Fusion style draws their frame from the
// window colour made darker, which on a dark palette is the field's own colour: the box
// vanishes. Under Fusion and a dark palette the frame is drawn again in a light mix of the
// palette's text; every other style and the light look draw as they always do.

#include <QProxyStyle>

class ObrysZaskrtavatek : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement prvek, const QStyleOption* volba, QPainter* g,
                     const QWidget* w = nullptr) const override;

  // Wraps the application's present style (call once, after QApplication is made).
  static void Pouzij();
};
