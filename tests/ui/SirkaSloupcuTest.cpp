#include <QFont>
#include <QFontMetrics>
#include <QTest>

#include "core/Cp1250.h"
#include "listview/TNSloupce.h"
#include "listview/VychoziSloupce.h"

namespace {

// The widest text a date column shows, in the list's font.
struct DatovySloupec {
  const char* jmeno;
  const char* nejsirsi;
};

constexpr DatovySloupec kDatove[] = {
    {"slPujceno", "Do: 28.12.2027"},     {"slPujceno2", "Od: 28.12.2027"},
    {"slDatumVydani", "28.12.2027"},     {"slDatumPorizeni", "28.12.2027"},
    {"slVytvoreno", "28.12.2027 23:59"}, {"slZmeneno", "28.12.2027 23:59"},
    {"slPujcenoDne", "28.12.2027"},      {"slMaVratitDne", "28.12.2027"},
    {"slVracenoDne", "28.12.2027"},
};

}  // namespace

class SirkaSloupcuTest : public QObject {
  Q_OBJECT
 private slots:
  // A date column's first width holds its whole text with the cell's margins (5 px left,
  // 6 px right): a right-aligned "Od: 2.1.2027" cut to "d: 2.1.2027" says nothing.
  void dateColumnsHoldTheirTexts() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    const QFontMetrics fm(f);
    QStringList uzke;
    for (int rezim = -1; rezim < 3; ++rezim) {
      TNSloupce sada;
      if (rezim < 0) {
        vychozi_sloupce::Pujcky(sada);
      } else {
        vychozi_sloupce::MediaList(sada, rezim);
      }
      for (const DatovySloupec& d : kDatove) {
        const int i = sada.NajdiJmeno(d.jmeno);
        if (i < 0) continue;
        const int potreba = fm.horizontalAdvance(QString::fromLatin1(d.nejsirsi)) + 11;
        if (sada[i].Sirka < potreba)
          uzke << QStringLiteral("%1 (%2): %3 < %4")
                      .arg(QLatin1String(d.jmeno))
                      .arg(rezim)
                      .arg(sada[i].Sirka)
                      .arg(potreba);
      }
    }
    QVERIFY2(uzke.isEmpty(), qPrintable(uzke.join(QStringLiteral("; "))));
  }
};

QTEST_MAIN(SirkaSloupcuTest)
#include "SirkaSloupcuTest.moc"
