/*
 * Measures colours by their relative luminance and uses it to tell a dark palette from a light
 * one; Pouzij replaces a dark application palette with the one Svetla builds.
 */
#include "SvetlaPaleta.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

namespace svetla_paleta {

namespace {

// Turns an sRGB channel from 0 to 1 into linear light, which the weights in jas expect.
double slozka(double c) {
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double jas(const QColor& c) {
  return 0.2126 * slozka(c.redF()) + 0.7152 * slozka(c.greenF()) + 0.0722 * slozka(c.blueF());
}

}  // namespace

// The lighter colour goes on top, so the order of a and b does not matter: black and white give
// 1.05 / 0.05 = 21, equal colours 1.
double Kontrast(const QColor& a, const QColor& b) {
  const double ja = jas(a);
  const double jb = jas(b);
  return (std::max(ja, jb) + 0.05) / (std::min(ja, jb) + 0.05);
}

bool JeTmava(const QPalette& paleta) {
  return jas(paleta.color(QPalette::Window)) < jas(paleta.color(QPalette::WindowText));
}

QPalette Svetla() {
  const QColor pozadi(0xEF, 0xEB, 0xD7);
  QPalette p(Qt::black, pozadi, Qt::white, QColor(0x9F, 0x9B, 0x87), QColor(0xC8, 0xC4, 0xB0),
             Qt::black, Qt::white, Qt::white, pozadi);
  p.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF5, 0xEB));
  p.setColor(QPalette::Highlight, QColor(0x31, 0x6A, 0xC5));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
  p.setColor(QPalette::ToolTipText, Qt::black);
  p.setColor(QPalette::PlaceholderText, QColor(0x59, 0x59, 0x59));
  p.setColor(QPalette::Link, QColor(0x00, 0x00, 0xEE));
  p.setColor(QPalette::LinkVisited, QColor(0x55, 0x1A, 0x8B));
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, QColor(0x6E, 0x6E, 0x6E));
  return p;
}

// Repeated calls do nothing more: Svetla's window is lighter than its text, so JeTmava is false
// afterwards.
void Pouzij() {
  if (JeTmava(QApplication::palette())) QApplication::setPalette(Svetla());
}

}  // namespace svetla_paleta
