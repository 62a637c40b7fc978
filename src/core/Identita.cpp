/*
 * Turns the compile-time constants of the header into the names, version texts and addresses other
 * code asks for, and holds the one changeable value, the server host. The address builders take
 * the host as a parameter and do not read that value, so a redirect reaches an address only when
 * the caller passes HostServeru() in.
 */
#include "Identita.h"

#include "HostServeru.h"

namespace identita {

namespace {
QString str(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

QString Prefix() {
  return str(PrefixAplikace);
}
QString Vyrobce() {
  return str(SlozkaVyrobce);
}

QString SlozkaAplikace() {
  return str(NazevProduktu) + QLatin1Char(' ') + QString::number(VerzeHlavni);
}

QString VerzeText() {
  // Two digits for the minor part keep the texts even: 1 and 5 would give "1.05".
  return QString::asprintf("%d.%02d", VerzeHlavni, VerzeVedlejsi);
}

QString CisloVerzeText() {
  return QString::asprintf("%d%02d", VerzeHlavni, VerzeVedlejsi);
}

QString KratkyTitulek() {
  return str(NazevProduktu) + QLatin1Char(' ') + VerzeText();
}

QString ZakladniAdresa(const QString& host) {
  return QStringLiteral("http://") + host + QStringLiteral("/produkty/software/vitrolan/app/");
}

QString DomovskaStranka(const QString& host) {
  return QStringLiteral("http://") + host + QStringLiteral("/produkty/software/vitrolan");
}

QString SouborDat(std::string_view name) {
  return Prefix() + QLatin1Char('.') + str(name);
}

}  // namespace identita

namespace identita {

namespace {
// Created at first use, so it is ready even for a call made during static initialisation.
QString& hostServeru() {
  static QString host = str(VychoziServer);
  return host;
}
}  // namespace

QString HostServeru() {
  return hostServeru();
}

void NastavHostServeru(const QString& host) {
  hostServeru() = host;
}

}  // namespace identita
