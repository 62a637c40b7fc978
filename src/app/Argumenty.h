// The program's command line: `vitrolan [SOUBOR.dtb]`, as a file manager or the
// desktop menu starts it, plus --help and --version.
#pragma once

#include <QString>
#include <QStringList>

struct Argumenty {
  QString soubor;  // absolute path of the database to open, or empty
  bool napoveda = false;
  bool verze = false;
  QString chyba;  // an unknown option, for the usage message
};

// `argumenty` without the program name and without the options Qt took for itself; a
// relative file name is taken from `pracovniSlozka`, a file: address as its local file.
// Only the first file counts: one database is open at a time.
Argumenty RozeberArgumenty(const QStringList& argumenty, const QString& pracovniSlozka);

// "Použití: ..." for --help and wrong use.
QString TextNapovedy();
