/*
 * Derives the program's colour set from a QPalette and keeps widgets in step with it. Z chooses a
 * light or dark base, lets dorovnej adjust the text colours to their backgrounds and then adds the
 * fixed colours. Programu caches that result for the application's palette. Sleduj and Styl apply
 * it to a widget at once and again whenever ZmenaPalety reports a palette change. The cache and
 * the notifier are unguarded statics that need a running QApplication, so all of this belongs to
 * the GUI thread.
 */
#include "BarvyProgramu.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace barvy {

namespace {

// The WCAG AA minimum contrast for text of normal size.
constexpr double kNejmene = 4.5;

// Undoes the sRGB gamma of one channel in the range 0 to 1, because luminance has to be summed
// from linear light.
double slozka(double c) {
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double jas(const QColor& c) {
  // Relative luminance: the weights add up to 1, so black gives 0 and white gives 1.
  return 0.2126 * slozka(c.redF()) + 0.7152 * slozka(c.greenF()) + 0.0722 * slozka(c.blueF());
}

QColor mix(const QColor& a, const QColor& b, double podil) {
  // podil 0 gives a and 1 gives b; channels 100 and 200 at 0.18 give 118. Alpha is not carried
  // over, so the result is opaque.
  const auto m = [podil](int x, int y) {
    return static_cast<int>(std::lround(x + (y - x) * podil));
  };
  return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()));
}

double nejhorsi(const QColor& text, std::initializer_list<QColor> pozadi) {
  // 21 is the highest contrast there is, white against black, so it is a neutral start for the
  // minimum.
  double k = 21;
  for (const QColor& p : pozadi)
    k = std::min(k, Kontrast(text, p));
  return k;
}

// The text colour itself when it reads at 4.5:1 on every background, else the nearest
// mix of it towards white or black that does (or the one that reads best).
void citelna(QColor& text, std::initializer_list<QColor> pozadi) {
  if (nejhorsi(text, pozadi) >= kNejmene) return;
  QColor nejlepsi = text;
  // Steps of 5 % from the original colour, so the first mix that passes is also the least changed.
  // White is tried before black at equal distance.
  for (int krok = 1; krok <= 20; ++krok) {
    for (const QColor cil : {QColor(Qt::white), QColor(Qt::black)}) {
      const QColor c = mix(text, cil, krok / 20.0);
      if (nejhorsi(c, pozadi) >= kNejmene) {
        text = c;
        return;
      }
      if (nejhorsi(c, pozadi) > nejhorsi(nejlepsi, pozadi)) nejlepsi = c;
    }
  }
  // Reached only with several backgrounds of differing brightness. Against a single one, the
  // contrasts of pure white and pure black multiply to 21, so the better of them is at least about
  // 4.58 and step 20 passes.
  text = nejlepsi;
}

// The program's own light look.
Barvy svetle(const QPalette& p) {
  // Only the window and button text come from the palette. Some fields copy others set above them,
  // such as cara from plocha and ramecek from sekceDo, so the order of assignments matters.
  Barvy b;
  b.plocha = QColor(0xEF, 0xEB, 0xD7);
  b.plochaDole = QColor(0xDE, 0xD9, 0xBC);
  b.text = p.color(QPalette::WindowText);
  b.zakazano = QColor(0xC0, 0xC0, 0xC0);
  b.sekceOd = QColor(0xF1, 0xF3, 0xF5);
  b.sekceDo = QColor(0x7B, 0xA2, 0xE7);
  b.pasOd = QColor(0xB9, 0xC8, 0xE8);
  b.nadpis = QColor(0x1E, 0x2E, 0x5A);
  b.tlacitkoOd = Qt::white;
  b.tlacitkoDo = QColor(0xE8, 0xE3, 0xB9);
  b.tlacitkoText = p.color(QPalette::ButtonText);
  b.lista = QColor(0xE6, 0xE2, 0xCA);
  b.listaCara = QColor(0xDD, 0xD9, 0xBC);
  b.najeti = QColor(0xF5, 0xF2, 0xE2);
  b.najetiText = QColor(0x00, 0x00, 0x80);
  b.seznam = Qt::white;
  b.seznamText = Qt::black;
  b.trideni = QColor(0xF5, 0xF5, 0xF5);
  b.cara = b.plocha;
  b.ramecek = b.sekceDo;
  b.vyber = QColor(0x31, 0x6A, 0xC5);
  b.vyberText = Qt::white;
  b.vyberBezFokusu = b.plocha;
  b.vyberBezFokusuText = Qt::black;
  b.varovani = QColor(0x80, 0x00, 0x00);
  b.dobre = QColor(0x00, 0x6E, 0x00);
  b.poTerminu = b.varovani;
  b.poTerminuVybrano = QColor(0xFF, 0xD0, 0xD0);
  b.odkaz = Qt::blue;
  b.odkazNad = QColor(0xC0, 0x00, 0x00);
  b.zahlaviOd = QColor(0x7F, 0x9D, 0xB9);
  b.zahlaviDo = b.plocha;
  b.zahlaviText = Qt::white;
  b.zahlaviStin = Qt::black;
  b.podnadpisStin = QColor(0x3B, 0x3B, 0x3B);
  b.nahledOd = QColor(0xD7, 0xE2, 0xFD);
  b.nahledDo = QColor(0xF1, 0xF3, 0xF5);
  b.nahledText = Qt::black;
  b.interpret = QColor(0x00, 0x00, 0x80);
  b.doporucitOd = QColor(0xFF, 0xFD, 0xB9);
  b.doporucitDo = Qt::white;
  b.typ = b.nadpis;
  b.typStin = QColor(0x9C, 0x98, 0x80);
  b.aktualizace = QColor(0x6B, 0x6B, 0x00);
  return b;
}

// The palette's own dark colours, with the program's tints mixed in from its highlight.
Barvy tmave(const QPalette& p) {
  const QColor okno = p.color(QPalette::Window);
  const QColor text = p.color(QPalette::WindowText);
  const QColor zaklad = p.color(QPalette::Base);
  const QColor zakladText = p.color(QPalette::Text);
  const QColor tlacitko = p.color(QPalette::Button);
  const QColor zvyrazneni = p.color(QPalette::Highlight);
  const QColor cerna(Qt::black);
  Barvy b;
  // dorovnej reads this flag to decide whether the header caption is adjusted too.
  b.tmave = true;
  b.plocha = okno;
  // Shares passed to mix are small where a surface should stay close to the palette and larger
  // where the highlight should show, such as 0.12 for sekceOd against 0.5 for sekceDo.
  b.plochaDole = mix(okno, cerna, 0.18);
  b.text = text;
  b.zakazano = p.color(QPalette::Disabled, QPalette::WindowText);
  b.sekceOd = mix(okno, zvyrazneni, 0.12);
  b.sekceDo = mix(okno, zvyrazneni, 0.5);
  b.pasOd = mix(okno, zvyrazneni, 0.4);
  b.nadpis = mix(text, zvyrazneni, 0.2);
  b.tlacitkoOd = mix(tlacitko, p.color(QPalette::ButtonText), 0.08);
  b.tlacitkoDo = tlacitko;
  b.tlacitkoText = p.color(QPalette::ButtonText);
  b.lista = mix(okno, tlacitko, 0.6);
  b.listaCara = mix(okno, cerna, 0.25);
  b.najeti = mix(tlacitko, zvyrazneni, 0.3);
  b.najetiText = b.tlacitkoText;
  b.seznam = zaklad;
  b.seznamText = zakladText;
  b.trideni = mix(zaklad, zakladText, 0.05);
  b.cara = mix(zaklad, zakladText, 0.12);
  b.ramecek = mix(okno, zvyrazneni, 0.7);
  b.vyber = zvyrazneni;
  b.vyberText = p.color(QPalette::HighlightedText);
  b.vyberBezFokusu = mix(zaklad, zvyrazneni, 0.3);
  b.vyberBezFokusuText = zakladText;
  // The palette has no role for warnings or success, so these are fixed light tints meant for dark
  // surfaces.
  b.varovani = QColor(0xFF, 0x8A, 0x80);
  b.dobre = QColor(0x80, 0xD8, 0x80);
  b.poTerminu = b.varovani;
  b.poTerminuVybrano = QColor(0xFF, 0xD0, 0xD0);
  b.odkaz = p.color(QPalette::Link);
  b.odkazNad = b.varovani;
  b.zahlaviOd = mix(okno, zvyrazneni, 0.6);
  b.zahlaviDo = okno;
  b.zahlaviText = text;
  b.zahlaviStin = cerna;
  b.podnadpisStin = cerna;
  b.nahledOd = mix(zaklad, zvyrazneni, 0.18);
  b.nahledDo = zaklad;
  b.nahledText = zakladText;
  b.interpret = mix(zakladText, zvyrazneni, 0.3);
  b.doporucitOd = mix(okno, QColor(0xFF, 0xD0, 0x00), 0.15);
  b.doporucitDo = okno;
  b.typ = b.nadpis;
  b.typStin = mix(okno, cerna, 0.5);
  b.aktualizace = QColor(0xE0, 0xD0, 0x60);
  return b;
}

// The same in both looks. These colours are set after dorovnej has run and are not adjusted by it,
// so a text here has to be chosen to suit its background by hand.
void pevne(Barvy& b) {
  b.typAudio = QColor(0x31, 0x6A, 0xC5);
  b.typVideo = QColor(0xC5, 0x3A, 0x31);
  b.typKniha = QColor(0x26, 0x73, 0x49);
  b.typPismo = Qt::white;
  b.obalPozadi = QColor(0xF1, 0xF3, 0xF5);
  b.obalRamecek = QColor(0x7B, 0xA2, 0xE7);
  b.obalText = QColor(0x3A, 0x5A, 0x9A);
  b.pujcenoPozadi = QColor(0xCC, 0x00, 0x00);
  b.pujcenoText = Qt::white;
  b.vracenoPozadi = QColor(0x00, 0xFF, 0x00);
  b.vracenoText = Qt::black;
  b.infoOd = QColor(0x31, 0x6A, 0xC5);
  b.infoDo = QColor(0x00, 0x40, 0x80);
  b.infoText = Qt::white;
  b.infoNad = Qt::yellow;
  b.poznamkaPozadi = QColor(0xD0, 0x10, 0x15);
  b.poznamkaText = Qt::white;
}

// Every text against each background it is drawn on.
void dorovnej(Barvy& b) {
  // Only the first argument changes; backgrounds stay as the look defined them. A text newly drawn
  // on another background needs that background added to its list.
  citelna(b.text, {b.plocha, b.plochaDole, b.lista});
  citelna(b.nadpis, {b.plocha, b.sekceOd, b.sekceDo, b.pasOd});
  // Copied again because citelna may just have changed nadpis, and the copy made in svetle or
  // tmave would be out of date.
  b.typ = b.nadpis;
  citelna(b.tlacitkoText, {b.tlacitkoOd, b.tlacitkoDo, b.lista, b.plocha});
  citelna(b.najetiText, {b.najeti});
  citelna(b.seznamText, {b.seznam, b.trideni});
  citelna(b.vyberText, {b.vyber});
  citelna(b.vyberBezFokusuText, {b.vyberBezFokusu});
  citelna(b.varovani, {b.plocha, b.plochaDole});
  citelna(b.dobre, {b.plocha, b.plochaDole});
  // Covers rows that are plain or selected without focus; a focused selection uses
  // poTerminuVybrano, checked on the next line.
  citelna(b.poTerminu, {b.seznam, b.trideni, b.vyberBezFokusu});
  citelna(b.poTerminuVybrano, {b.vyber});
  citelna(b.odkaz, {b.plocha, b.doporucitOd, b.doporucitDo, b.nahledOd, b.nahledDo});
  citelna(b.odkazNad, {b.plocha});
  citelna(b.nahledText, {b.nahledOd, b.nahledDo});
  citelna(b.interpret, {b.nahledOd, b.nahledDo});
  citelna(b.aktualizace, {b.plocha, b.plochaDole});
  // The light header's white caption is read through its black shadow, as it always was.
  if (b.tmave) citelna(b.zahlaviText, {b.zahlaviOd, b.zahlaviDo});
}

// Tells the widgets that follow the colours when the application's palette changes.
class ZmenaPalety : public QObject {
  Q_OBJECT
 public:
  static ZmenaPalety& Jedina() {
    // The object is a child of qApp and is deleted with it. QPointer then becomes null, so a later
    // call makes a new object instead of returning a dangling one.
    static QPointer<ZmenaPalety> z;
    if (z.isNull()) z = new ZmenaPalety;
    return *z;
  }

 signals:
  // The class is declared in a source file, so its moc output has to be included at the end of
  // this file.
  void zmenena();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // A filter on the application object also sees events sent to other objects, so the receiver
    // is tested; otherwise one change could be announced repeatedly. Returning false lets the
    // event continue.
    if (o == qApp && e->type() == QEvent::ApplicationPaletteChange) emit zmenena();
    return false;
  }

 private:
  ZmenaPalety() : QObject(qApp) { qApp->installEventFilter(this); }
};

}  // namespace

double Kontrast(const QColor& a, const QColor& b) {
  // The order of the colours does not matter. Equal colours give 1, and black with white gives
  // 1.05 / 0.05 = 21.
  const double ja = jas(a);
  const double jb = jas(b);
  return (std::max(ja, jb) + 0.05) / (std::min(ja, jb) + 0.05);
}

bool JeTmava(const QPalette& paleta) {
  // Dark means that the window is darker than its text is light-giving: window luminance below
  // text luminance. Equal values count as light.
  return jas(paleta.color(QPalette::Window)) < jas(paleta.color(QPalette::WindowText));
}

Barvy Z(const QPalette& paleta) {
  Barvy b = JeTmava(paleta) ? tmave(paleta) : svetle(paleta);
  dorovnej(b);
  pevne(b);
  return b;
}

const Barvy& Programu() {
  static Barvy barvy;
  static qint64 klic = -1;
  const QPalette p = QGuiApplication::palette();
  // After a palette change the first caller rebuilds the set and the following ones get the cached
  // copy. The returned reference stays valid, but its contents change with the palette, so keep a
  // copy if old values are needed.
  if (p.cacheKey() != klic) {
    barvy = Z(p);
    klic = p.cacheKey();
  }
  return barvy;
}

QString Css(const QColor& c) {
  // Written as #rrggbb, without alpha.
  return c.name(QColor::HexRgb);
}

QString Prechod(const QColor& od, const QColor& po, bool svisle) {
  // With svisle the end point is x2 0, y2 1, so the gradient runs from top to bottom; otherwise it
  // runs from left to right. Each arg call fills the lowest marker still left, so the calls must
  // keep this order.
  return QStringLiteral("qlineargradient(x1:0, y1:0, x2:%1, y2:%2, stop:0 %3, stop:1 %4)")
      .arg(svisle ? 0 : 1)
      .arg(svisle ? 1 : 0)
      .arg(Css(od), Css(po));
}

void Sleduj(QWidget* w, std::function<void(const Barvy&)> obarvi) {
  // Called before the function is moved into the lambda below; afterwards obarvi would be empty
  // here.
  obarvi(Programu());
  // Passing w as the context ends the connection when the widget is destroyed, so the captured
  // pointer is not used after that. A second call for the same widget adds another connection, and
  // both functions then run.
  QObject::connect(&ZmenaPalety::Jedina(), &ZmenaPalety::zmenena, w,
                   [w, obarvi = std::move(obarvi)] {
                     obarvi(Programu());
                     // Needed for widgets that paint with these colours themselves, where obarvi
                     // may change nothing that triggers a repaint.
                     w->update();
                   });
}

void Styl(QWidget* w, std::function<QString(const Barvy&)> styl) {
  // The whole style sheet is built anew and replaced on each change, so a sheet set on the widget
  // by other means is lost.
  Sleduj(w, [w, styl = std::move(styl)](const Barvy& b) { w->setStyleSheet(styl(b)); });
}

}  // namespace barvy

#include "BarvyProgramu.moc"
