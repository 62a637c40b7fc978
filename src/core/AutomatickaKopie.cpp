/*
 * Runs three gates in order: the enabling setting, the folder, the copy. Either failure goes
 * through one lambda that shows its message and clears the setting, so later saves stop at the
 * first gate instead of repeating the error.
 */
#include "AutomatickaKopie.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "Cp1250.h"
#include "Dialogy.h"
#include "Kontext.h"
#include "TNCommon.h"
#include "TNSetup.h"

QString AutomatickaKopie(Kontext& k, const QString& zdroj, const AutomatickaKopieVolby& volby) {
  if (!k.setup.JeZapnuto(volby.klicPovoleni)) return {};
  // The clock is read once, so date and time cannot straddle midnight: 5 March 2024, 7:09 gives
  // "20240305_0709_".
  const QDateTime ted = QDateTime::currentDateTime();
  const QString nazev =
      QString::asprintf(
          "%04u%02u%02u_%02u%02u_", static_cast<unsigned>(ted.date().year()),
          static_cast<unsigned>(ted.date().month()), static_cast<unsigned>(ted.date().day()),
          static_cast<unsigned>(ted.time().hour()), static_cast<unsigned>(ted.time().minute())) +
      QFileInfo(zdroj).fileName();
  const QString slozka = qs(k.setup.Text(volby.klicSlozky));
  const auto vypni = [&](const TNString& zprava) {
    k.dialogy.Chyba(zprava);
    k.setup.NastavCislo(volby.klicPovoleni, 0, typ::Bool);
  };
  // An empty path needs its own test because QDir treats it as the current directory, which
  // exists.
  if (slozka.isEmpty() || !QDir(slozka).exists()) {
    vypni(volby.zpravaBezSlozky);
    return {};
  }
  const QString cil = QDir(slozka).filePath(nazev);
  bool ok = false;
  {
    // The block ends the hourglass before a failure message can appear.
    PresypaciHodiny hodiny(k.dialogy);
    ok = TNCommon::KopirujSoubor(zdroj, cil);
  }
  if (!ok) {
    vypni(volby.zpravaSelhani);
    return {};
  }
  return cil;
}
