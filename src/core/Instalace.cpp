/*
 * Decides where the delivered files lie by testing for znaky.dat, and from that whether the
 * program may update itself. Najdi searches from a given folder, Vychozi keeps its answer for the
 * running program, and JeNainstalovano compares a folder with that kept answer.
 */
#include "Instalace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef VTLN_INSTALOVANA_DATA
#define VTLN_INSTALOVANA_DATA "../share/vitrolan"
#endif

namespace instalace {
namespace {

// Cleaning removes ".." so that folders can be compared as text: "/usr/bin/../share/vitrolan"
// becomes "/usr/share/vitrolan/". The root already ends with a slash and gets no second one.
QString sLomitkem(const QString& slozka) {
  const QString s = QDir::cleanPath(QDir(slozka).absolutePath());
  return s.endsWith(QLatin1Char('/')) ? s : s + QLatin1Char('/');
}

bool maZnaky(const QString& slozka) {
  return QFileInfo(slozka + QStringLiteral("znaky.dat")).isFile();
}

QString slozkaSpustitelneho() {
  // Qt knows the folder only once the application object exists; before that the process's own
  // link is resolved.
  if (QCoreApplication::instance() != nullptr) return QCoreApplication::applicationDirPath();
  return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

}  // namespace

QString RelativniCestaDat() {
  return QStringLiteral(VTLN_INSTALOVANA_DATA);
}

Umisteni Najdi(const QString& slozkaSpustitelneho) {
  const QString vedle = sLomitkem(slozkaSpustitelneho);
  if (maZnaky(vedle)) return {vedle, false};
  const QString data = sLomitkem(vedle + RelativniCestaDat());
  if (maZnaky(data)) return {data, true};
  return {vedle, false};
}

const Umisteni& Vychozi() {
  static const Umisteni umisteni = Najdi(slozkaSpustitelneho());
  return umisteni;
}

bool JeNainstalovano(const QString& slozkaProgramu) {
  const Umisteni& u = Vychozi();
  return u.nainstalovano && sLomitkem(slozkaProgramu) == u.slozkaProgramu;
}

bool LzeZapisovat(const QString& slozka) {
  const QFileInfo info(slozka);
  return info.isDir() && info.isWritable();
}

bool AutomatickaAktualizaceMozna(const QString& slozkaProgramu) {
  return !JeNainstalovano(slozkaProgramu) && LzeZapisovat(slozkaProgramu);
}

}  // namespace instalace
