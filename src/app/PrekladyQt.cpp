/*
 * Makes Czech the default locale, then loads the qtbase catalogue from Qt's own translations
 * folder and installs it.
 */
#include "PrekladyQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace preklady_qt {

QString Slozka() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool Nacti(QCoreApplication& app) {
  const QLocale cesky(QLocale::Czech, QLocale::Czechia);
  QLocale::setDefault(cesky);
  // The application owns the translator, which must outlive this call to stay in use.
  auto* preklad = new QTranslator(&app);
  if (!preklad->load(cesky, QStringLiteral("qtbase"), QStringLiteral("_"), Slozka())) {
    delete preklad;
    return false;
  }
  QCoreApplication::installTranslator(preklad);
  return true;
}

}  // namespace preklady_qt
