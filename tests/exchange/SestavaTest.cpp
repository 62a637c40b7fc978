/*
 * Checks the PDF report by writing real files and reading them back with the command-line tools
 * pdfinfo, pdftotext and pdfimages, which must be on the path. The fixture builds fifty dated
 * records, gives the first one a cover and selects the whole database with the default columns.
 * The tests then vary the selection, columns and covers in `s` and compare the returned page count
 * with the one found in the file.
 */
#include "exchange/Sestava.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>

#include "media/SkladObalu.h"
#include "support/DatabazeFixture.h"

namespace {

QString spust(const QString& program, const QStringList& argumenty) {
  QProcess p;
  p.start(program, argumenty);
  EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << program.toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes what follows "Pages:" (six characters) up to the end of that line, so "Pages:   3" gives
// 3. Output without that label gives -1, which no expected page count equals.
int stranPdf(const QString& pdf) {
  const QString info = spust(QStringLiteral("pdfinfo"), {pdf});
  const qsizetype i = info.indexOf(QStringLiteral("Pages:"));
  return i < 0 ? -1 : info.mid(i + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

class Sestava : public DatabazeFixture {
 protected:
  Sestava() {
    // Static because QGuiApplication keeps a reference to argc and uses argv for as long as it
    // lives, which is longer than one fixture.
    static int argc = 1;
    static char nazev[] = "exchange_tests";
    static char* argv[] = {nazev, nullptr};
    // One application serves the whole process: later fixtures find the instance and create no
    // second one, which Qt does not allow.
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
    db.NazevDatabaze = cz("Moje sbírka");
    for (int i = 0; i < 50; ++i) {
      const int k = db.PridejZaznam(1 + i % 3);
      db[k].Nazev = cz("Záznam č. " + std::to_string(i + 1));
      db[k].Interpret = cz("Interpret Žluťoučký");
      db[k].DatumVydani.Rok = static_cast<uint16_t>(1950 + i);
    }
    TNMediaObal obal;
    EXPECT_TRUE(obaly::VlozObrazek(db, obal, QStringLiteral(VTLN_EXCHANGE_DATA "/obal.jpg")));
    db[0].Obaly.Pridej();
    db[0].Obaly[0] = obal;
    for (int i = 0; i < db.Pocet(); ++i)
      s.zaznamy.push_back(i);
    s.sloupce = vymena::VychoziSloupceSestavy();
  }
  vymena::Sestava s;
};

TEST_F(Sestava, PdfHasPagesHeaderColumnsAndRows) {
  const QString pdf = file("sestava.pdf");
  // Fifty records split as 17 + 17 + 16, hence three pages.
  ASSERT_EQ(vymena::UlozSestavuPdf(pdf, db, s), 3);  // 17 rows with covers on a page
  EXPECT_EQ(stranPdf(pdf), 3);
  const QString text =
      spust(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  EXPECT_EQ(text.count(QStringLiteral("Moje sbírka")), 3);
  EXPECT_TRUE(text.contains(QStringLiteral("Strana 1 z 3")));
  EXPECT_TRUE(text.contains(QStringLiteral("Strana 3 z 3")));
  EXPECT_EQ(text.count(QStringLiteral("Původní název")), 3);
  // The trailing space keeps "Záznam č. 10" to "Záznam č. 19" from matching.
  EXPECT_TRUE(text.contains(QStringLiteral("Záznam č. 1 ")));
  EXPECT_TRUE(text.contains(QStringLiteral("Záznam č. 50")));
  EXPECT_TRUE(text.contains(QStringLiteral("1999")));
  const QString obrazky = spust(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
  EXPECT_EQ(obrazky.count(QLatin1Char('\n')), 3) << obrazky.toStdString();  // two header lines

  // Writes over the same file. Without covers and with two columns the same fifty records need
  // only two pages.
  s.obaly = false;
  s.sloupce = {vymena::SloupceSestavy()[0], vymena::SloupceSestavy()[10]};
  ASSERT_EQ(vymena::UlozSestavuPdf(pdf, db, s), 2);
  EXPECT_EQ(stranPdf(pdf), 2);
  const QString uzke = spust(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  EXPECT_TRUE(uzke.contains(QStringLiteral("Cena")));
  EXPECT_FALSE(uzke.contains(QStringLiteral("Interpret")));
}

TEST_F(Sestava, EmptyReportIsOnePageAndBadPathKeepsNothing) {
  s.zaznamy.clear();
  const QString pdf = file("prazdna.pdf");
  ASSERT_EQ(vymena::UlozSestavuPdf(pdf, db, s), 1);
  EXPECT_EQ(stranPdf(pdf), 1);
  // The folder "neni" was not created, so nothing can be written and the page count is 0.
  EXPECT_EQ(vymena::UlozSestavuPdf(file("neni/slozka.pdf"), db, s), 0);
  db.NazevDatabaze = TNString();
  EXPECT_EQ(vymena::NazevSestavy(db), QStringLiteral("Databáze"));
}

}  // namespace
