/*
 * Draws the statistics of a database and its loans as charts, one to a tab, and saves the chosen
 * one as a picture. The constructor computes the figures once through the functions of Statistika,
 * and sloupcovy and kolacovy turn them into bar and pie charts, both finished by pohled. The
 * window keeps no reference to the data, so later changes show only when it is opened again.
 * UlozGraf works from the visible tab and needs no figures.
 */
#include "exchange/ui/OknoStatistiky.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QDialogButtonBox>
#include <QHorizontalBarSeries>
#include <QPieSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/Kontext.h"
#include "core/VyberSouboru.h"
#include "exchange/Statistika.h"
#include "users/ui/Mnemoniky.h"

namespace {

QString u(const char* t) {
  return QString::fromUtf8(t);
}

// Common finish of both chart kinds. The returned view owns the chart.
QChartView* pohled(QChart* graf, const QString& nazev) {
  graf->setTitle(nazev);
  // With animation, a picture grabbed soon after the window opens could catch the bars half grown.
  graf->setAnimationOptions(QChart::NoAnimation);
  auto* v = new QChartView(graf);
  v->setRenderHint(QPainter::Antialiasing);
  return v;
}

// Bars of a series; categories with long names lie along the vertical axis.
QChartView* sloupcovy(const QString& nazev, const QString& popisHodnot, const vymena::Rada& rada,
                      double delitel = 1, bool vodorovne = false) {
  // The set and the labels are filled in one pass, as a bar finds its category by position.
  // `delitel` scales the values before the maximum is taken, so the axis uses the same unit as the
  // bars.
  auto* sada = new QBarSet(popisHodnot);
  QStringList popisky;
  double nejvic = 0;
  for (const auto& [popis, hodnota] : rada) {
    *sada << hodnota / delitel;
    popisky << QString::fromStdString(popis);
    nejvic = std::max(nejvic, hodnota / delitel);
  }
  QAbstractBarSeries* serie = nullptr;
  if (vodorovne)
    serie = new QHorizontalBarSeries;
  else
    serie = new QBarSeries;
  // The set now belongs to the series, the series to the chart below, and the axes to the chart as
  // well; nothing here is deleted by hand.
  serie->append(sada);
  auto* graf = new QChart;
  graf->addSeries(serie);
  auto* osaPopisu = new QBarCategoryAxis;
  osaPopisu->append(popisky);
  // Many labels side by side would be cut to "..."; standing upright they stay whole.
  if (!vodorovne && popisky.size() > 8) osaPopisu->setLabelsAngle(-90);
  auto* osaHodnot = new QValueAxis;
  // The floor of 4 keeps the ticks of small counts apart, since the labels carry no decimals: a
  // maximum of 2 gives a range of 0 to 4, a maximum of 100 one of 0 to 105. applyNiceNumbers may
  // then adjust it to round steps.
  osaHodnot->setRange(0, std::max(4.0, nejvic * 1.05));
  osaHodnot->applyNiceNumbers();
  osaHodnot->setLabelFormat(QStringLiteral("%.0f"));
  // The axes have to be in the chart before the series is attached to them. For lying bars the two
  // sides swap.
  graf->addAxis(osaPopisu, vodorovne ? Qt::AlignLeft : Qt::AlignBottom);
  graf->addAxis(osaHodnot, vodorovne ? Qt::AlignBottom : Qt::AlignLeft);
  serie->attachAxis(osaPopisu);
  serie->attachAxis(osaHodnot);
  graf->legend()->setVisible(false);
  return pohled(graf, rada.empty() ? nazev + u(" – žádná data") : nazev);
}

QChartView* kolacovy(const QString& nazev, const std::vector<std::pair<QString, int>>& dily) {
  auto* serie = new QPieSeries;
  for (const auto& [popis, n] : dily) {
    // Zero parts are left out, as their labels would crowd around a slice without width. If none
    // remains, the title says there are no data.
    if (n > 0) serie->append(QStringLiteral("%1: %2").arg(popis).arg(n), n);
  }
  serie->setLabelsVisible(true);
  auto* graf = new QChart;
  graf->addSeries(serie);
  graf->legend()->setAlignment(Qt::AlignRight);
  return pohled(graf, serie->count() ? nazev : nazev + u(" – žádná data"));
}

}  // namespace

OknoStatistiky::OknoStatistiky(QWidget* rodic, Kontext& kontext, const TNMediaList& db,
                               const TNMediaPujcky& pujcky)
    : QDialog(rodic), k_(kontext) {
  setWindowTitle(u("Statistika"));
  resize(820, 560);
  auto* rozlozeni = new QVBoxLayout(this);
  grafy = new QTabWidget(this);
  const std::array<int, 3> typy = vymena::ZaznamyPodleTypu(db);
  grafy->addTab(kolacovy(u("Záznamy podle druhu"),
                         {{u("Audio"), typy[0]}, {u("Video"), typy[1]}, {u("Knihy"), typy[2]}}),
                u("Druhy"));
  grafy->addTab(
      sloupcovy(u("Záznamy podle desetiletí vydání"), u("Záznamy"), vymena::ZaznamyPodleDekady(db)),
      u("Desetiletí"));
  vymena::Rada kategorie = vymena::ZaznamyPodleKategorie(db);
  std::reverse(kategorie.begin(), kategorie.end());  // the most at the top
  grafy->addTab(sloupcovy(u("Nejčastější kategorie"), u("Záznamy"), kategorie, 1, true),
                u("Kategorie"));
  // The sums come in hundredths of a crown, so 12350 is drawn as 123.5.
  grafy->addTab(
      sloupcovy(u("Pořizovací ceny podle roku (Kč)"), u("Kč"), vymena::CenyPodleRoku(db), 100.0),
      u("Ceny"));
  grafy->addTab(
      sloupcovy(u("Výpůjčky podle měsíce"), u("Výpůjčky"), vymena::VypujckyPodleMesice(pujcky)),
      u("Výpůjčky"));
  const vymena::VraceniVypujcek v = vymena::Vraceni(pujcky);
  // Late returns are counted within `vraceno`: of 10 returned with 3 late, the pie shows 7 on time
  // and 3 late.
  grafy->addTab(
      kolacovy(u("Vrácené výpůjčky"), {{u("Včas"), v.vraceno - v.pozde}, {u("Pozdě"), v.pozde}}),
      u("Vrácení"));
  rozlozeni->addWidget(grafy, 1);
  auto* tlacitka = new QDialogButtonBox(QDialogButtonBox::Close, this);
  tlacitka->button(QDialogButtonBox::Close)->setText(u("Zavřít"));
  QPushButton* png =
      tlacitka->addButton(u("Uložit graf jako PNG..."), QDialogButtonBox::ActionRole);
  rozlozeni->addWidget(tlacitka);
  connect(png, &QPushButton::clicked, this, [this] { UlozGraf(); });
  connect(tlacitka, &QDialogButtonBox::rejected, this, &QDialog::reject);
  mnemoniky::PridejOknu(this);
}

bool OknoStatistiky::UlozGraf() {
  // Null when there is no current tab or it holds something other than a chart.
  auto* v = qobject_cast<QChartView*>(grafy->currentWidget());
  if (!v) return false;
  // Tabs count from 0, the offered names from 1: the first chart is "graf-1.png".
  const QString nazev = QStringLiteral("graf-%1.png").arg(grafy->currentIndex() + 1);
  const auto soubor =
      VyberSouborUlozeni(k_, cz("Uložit graf"), cz("Obrázek PNG|*.png"), true, nazev, "png");
  if (!soubor) return false;
  // Takes the view as it is drawn now, so the picture has the size of the tab, and a larger window
  // gives a larger image.
  if (v->grab().save(*soubor, "PNG")) return true;
  k_.dialogy.Chyba(cz("Soubor ") + tn(*soubor) + cz(" nelze zapsat."));
  return false;
}
