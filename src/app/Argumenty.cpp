/*
 * Turns the argument list into an Argumenty record in one pass and holds the usage text. Parsing
 * prints nothing: the caller looks at the flags and at chyba and decides what to answer.
 */
#include "Argumenty.h"

#include <QDir>
#include <QUrl>

Argumenty RozeberArgumenty(const QStringList& argumenty, const QString& pracovniSlozka) {
  Argumenty a;
  bool volby = true;
  for (const QString& arg : argumenty) {
    if (volby && arg == QLatin1String("--")) {
      volby = false;
    } else if (volby && (arg == QLatin1String("--help") || arg == QLatin1String("-h"))) {
      a.napoveda = true;
    } else if (volby && arg == QLatin1String("--version")) {
      a.verze = true;
    } else if (volby && arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
      // Only the first unknown option is kept for the message. A lone "-" fails the size test and
      // is taken as a file name.
      if (a.chyba.isEmpty()) a.chyba = arg;
    } else if (a.soubor.isEmpty() && !arg.isEmpty()) {
      // An address without a local path comes out empty, so a later argument can still supply the
      // file.
      const QString cesta = arg.startsWith(QLatin1String("file:")) ? QUrl(arg).toLocalFile() : arg;
      if (!cesta.isEmpty())
        a.soubor = QDir::cleanPath(QDir(pracovniSlozka).absoluteFilePath(cesta));
    }
  }
  return a;
}

QString TextNapovedy() {
  return QStringLiteral(
      "Použití: vitrolan [SOUBOR.dtb]\n"
      "\n"
      "Katalog sbírky hudby, filmů a knih. Se souborem databáze otevře tento soubor;\n"
      "běží-li program už, předá mu soubor a skončí.\n"
      "\n"
      "  --help      vypíše tuto nápovědu\n"
      "  --version   vypíše verzi programu\n");
}
