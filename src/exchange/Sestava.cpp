/*
 * Turns a list of record indexes and chosen columns into a paginated table. rozvrh works out the
 * geometry once in device units, KresliSestavu derives the page count from it, and each page then
 * draws its header, the captions and its slice of rows, the last two through the same radekTabulky
 * so that they line up. UlozSestavuPdf runs that loop over a PDF writer and commits the file only
 * after painting succeeded. An empty report still yields one page, so a count of 0 can only mean
 * failure.
 */
#include "exchange/Sestava.h"

#include <QDate>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QSaveFile>

#include "core/Cp1250.h"
#include "exchange/PoleZaznamu.h"
#include "media/SkladObalu.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

// Row heights in millimetres, with and without cover thumbnails.
constexpr double kMmRadkuSObalem = 14.0;
constexpr double kMmRadku = 6.0;
constexpr double kMmZahlavi = 8.0;  // the row of column captions

// The displayed value of a cell: the release date as its year, the rest as exported.
QString bunka(const TNMediaList& db, const TNMediaItem& z, const SloupecSestavy& s) {
  const PoleZaznamu* p = NajdiPole(s.pole);
  if (!p) return {};
  // pole is a plain char pointer; the string_view makes this a comparison of text, not of
  // addresses.
  if (std::string_view(s.pole) == "DatumVydani")
    return z.DatumVydani.Rok ? QString::number(z.DatumVydani.Rok) : QString();
  // The price is held in hellers and the remainder is padded to two digits: 12305 gives 123 and 5,
  // shown as "123,05 Kč".
  if (std::string_view(s.pole) == "PorizovaciCena")
    return QStringLiteral("%1,%2 Kč")
        .arg(z.PorizovaciCena / 100)
        .arg(std::abs(z.PorizovaciCena % 100), 2, 10, QLatin1Char('0'));
  // Cells are drawn on a single line, so line breaks in longer texts become spaces.
  return QString::fromStdString(Text(db, z, *p)).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QImage obalZaznamu(const TNMediaItem& z) {
  if (z.Obaly.Pocet() == 0) return {};
  const auto o = obaly::ObrazekNahledu(z.Obaly[0].Nahled.view(), obaly::kMaly);
  if (!o) return {};
  // QImage only wraps the pixel buffer, which dies with o at the return, hence the deep copy. The
  // stride of three bytes per pixel is passed because QImage otherwise expects lines padded to
  // four bytes.
  return QImage(reinterpret_cast<const uchar*>(o->rgb.data()), o->sirka, o->vyska, o->sirka * 3,
                QImage::Format_RGB888)
      .copy();
}

struct Rozvrh {
  QRectF tabulka;
  double radek = 0;
  double zahlavi = 0;
  double obal = 0;
  int naStranu = 1;
};

Rozvrh rozvrh(const QPagedPaintDevice& d, const Sestava& s) {
  // Device units per millimetre: at 300 dpi, 300 / 25.4 is about 11.8. Every length below goes
  // through it, so the layout does not depend on the resolution.
  const double mm = d.logicalDpiY() / 25.4;
  Rozvrh r;
  // Leaves 15 mm at the left, right and bottom and 25 mm at the top; zahlavi paints its two strips
  // inside those margins, so the figures there and here must change together.
  r.tabulka = QRectF(15 * mm, 25 * mm, d.width() - 30 * mm, d.height() - 40 * mm);
  r.radek = (s.obaly ? kMmRadkuSObalem : kMmRadku) * mm;
  r.zahlavi = kMmZahlavi * mm;
  r.obal = s.obaly ? 12 * mm : 0;
  // On A4 the table is 297 - 40 = 257 mm high; less 8 mm of captions, 249 / 14 gives 17 rows with
  // covers and 249 / 6 gives 41 without. At least one row is kept, because the page count divides
  // by this.
  r.naStranu = std::max(1, static_cast<int>((r.tabulka.height() - r.zahlavi) / r.radek));
  return r;
}

// Leaves the painter with the 9-point regular font, so the caller has to set its own font
// afterwards.
void zahlavi(QPainter& p, const QPagedPaintDevice& d, const QString& nazev, int strana, int stran) {
  const double mm = d.logicalDpiY() / 25.4;
  QFont f(QStringLiteral("Liberation Sans"), 12, QFont::Bold);
  p.setFont(f);
  const QRectF hore(15 * mm, 8 * mm, d.width() - 30 * mm, 10 * mm);
  p.drawText(hore, Qt::AlignLeft | Qt::AlignVCenter, nazev);
  f.setPointSize(9);
  f.setBold(false);
  p.setFont(f);
  p.drawText(hore, Qt::AlignRight | Qt::AlignVCenter,
             QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));
  p.drawLine(hore.bottomLeft(), hore.bottomRight());
  const QRectF dole(15 * mm, d.height() - 12 * mm, d.width() - 30 * mm, 8 * mm);
  p.drawText(dole, Qt::AlignCenter, QStringLiteral("Strana %1 z %2").arg(strana).arg(stran));
}

// Draws one row, captions or data. texty needs an entry for each column, because it is indexed in
// step with sloupce.
void radekTabulky(QPainter& p, const Rozvrh& r, double y, double vyska,
                  const std::vector<QString>& texty, const std::vector<SloupecSestavy>& sloupce,
                  const QImage& obal) {
  int soucet = 0;
  for (const SloupecSestavy& s : sloupce)
    soucet += s.podil;
  double x = r.tabulka.left();
  if (r.obal > 0) {
    if (!obal.isNull()) {
      // The cover keeps its proportions inside a box of the cover width by nine tenths of the row
      // height, and is centred vertically.
      const QSizeF v = QSizeF(obal.size()).scaled(r.obal, vyska * 0.9, Qt::KeepAspectRatio);
      p.drawImage(QRectF(x, y + (vyska - v.height()) / 2, v.width(), v.height()), obal);
    }
    // The space is taken even when the row has no picture, as in the caption row; otherwise its
    // columns would shift left of the others.
    x += r.obal + r.obal / 6;
  }
  const double sirka = r.tabulka.right() - x;
  for (size_t i = 0; i < sloupce.size(); ++i) {
    // Shares are relative to the chosen columns only: the default ones add up to 6+5+5+2+4 = 22,
    // so the title gets 6/22 of the width. The lower bound of 1 prevents a division by zero.
    const double w = sirka * sloupce[i].podil / std::max(soucet, 1);
    const QRectF bunka(x, y, w - 4, vyska);
    p.drawText(bunka, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(texty[i], Qt::ElideRight, static_cast<int>(w - 4)));
    x += w;
  }
}

}  // namespace

const std::vector<SloupecSestavy>& SloupceSestavy() {
  static const std::vector<SloupecSestavy> v = {
      {"Nazev", "Název", 6},
      {"PuvodniNazev", "Původní název", 5},
      {"Interpret", "Interpret", 5},
      {"DatumVydani", "Rok", 2},
      {"Kategorie", "Kategorie", 4},
      {"Keywords", "Klíčová slova", 4},
      {"Jazyk", "Jazyk", 3},
      {"ZemePuvodu", "Země původu", 3},
      {"Kod", "Kód", 3},
      {"EAN", "EAN", 4},
      {"PorizovaciCena", "Cena", 3},
      {"Umisteni", "Umístění", 4},
      {"Poznamka", "Poznámka", 6},
  };
  return v;
}

std::vector<SloupecSestavy> VychoziSloupceSestavy() {
  const auto& v = SloupceSestavy();
  // Picks by position, so reordering the list in SloupceSestavy also changes the default columns.
  return {v[0], v[1], v[2], v[3], v[4]};
}

QString NazevSestavy(const TNMediaList& db) {
  if (!db.NazevDatabaze.empty()) return qs(db.NazevDatabaze);
  if (!db.CestaSouboru.empty()) return QFileInfo(qs(db.CestaSouboru)).fileName();
  return QStringLiteral("Databáze");
}

int KresliSestavu(QPagedPaintDevice& d, const TNMediaList& db, const Sestava& s) {
  QPainter p;
  if (!p.begin(&d)) return 0;
  const Rozvrh r = rozvrh(d, s);
  const int pocet = static_cast<int>(s.zaznamy.size());
  // Rounds up: 40 records at 17 rows a page give (40 + 16) / 17 = 3 pages.
  const int stran = std::max(1, (pocet + r.naStranu - 1) / r.naStranu);
  const QString nazev = NazevSestavy(db);
  std::vector<QString> titulky;
  for (const SloupecSestavy& c : s.sloupce)
    titulky.push_back(QString::fromUtf8(c.titulek));
  for (int strana = 1; strana <= stran; ++strana) {
    // The device already stands on its first page once painting begins, so a new one is requested
    // from the second on.
    if (strana > 1 && !d.newPage()) return 0;
    zahlavi(p, d, nazev, strana, stran);
    QFont f(QStringLiteral("Liberation Sans"), 9, QFont::Bold);
    p.setFont(f);
    double y = r.tabulka.top();
    radekTabulky(p, r, y, r.zahlavi, titulky, s.sloupce, {});
    y += r.zahlavi;
    p.drawLine(QPointF(r.tabulka.left(), y), QPointF(r.tabulka.right(), y));
    f.setBold(false);
    p.setFont(f);
    const QPen pero = p.pen();
    const int od = (strana - 1) * r.naStranu;
    // y advances in the loop header, so the continue below for an index outside the database
    // leaves a blank row and the remaining rows keep their places.
    for (int k = od; k < std::min(pocet, od + r.naStranu); ++k, y += r.radek) {
      // A light line between rows keeps long rows readable.
      p.setPen(QColor(200, 200, 200));
      if (k > od) p.drawLine(QPointF(r.tabulka.left(), y), QPointF(r.tabulka.right(), y));
      p.setPen(pero);
      const int i = s.zaznamy[static_cast<size_t>(k)];
      if (i < 0 || i >= db.Pocet()) continue;
      const TNMediaItem& z = db[i];
      std::vector<QString> texty;
      for (const SloupecSestavy& c : s.sloupce)
        texty.push_back(bunka(db, z, c));
      radekTabulky(p, r, y, r.radek, texty, s.sloupce, s.obaly ? obalZaznamu(z) : QImage());
    }
  }
  return p.end() ? stran : 0;
}

int UlozSestavuPdf(const QString& cesta, const TNMediaList& db, const Sestava& s) {
  // QSaveFile: a failed report keeps an older file of that name.
  QSaveFile soubor(cesta);
  if (!soubor.open(QIODevice::WriteOnly)) return 0;
  int stran = 0;
  {
    QPdfWriter pdf(&soubor);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // rozvrh adds the margins itself; page margins here would come on top of them.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(300);
    pdf.setTitle(NazevSestavy(db));
    pdf.setCreator(QStringLiteral("Vitrolan"));
    stran = KresliSestavu(pdf, db, s);
  }
  // Without a commit, QSaveFile drops what was written. The writer's block has ended by now, so
  // nothing more can reach the file.
  if (stran == 0 || !soubor.commit()) return 0;
  return stran;
}

}  // namespace vymena
