/*
 * Finds the proxy the system is set to use and returns its address text, or nothing when none is
 * set. Windows keeps it in the user's registry settings, other systems in an environment variable,
 * and each source has its own parser that works on plain text.
 */
#include "SystemovaProxy.h"

#include <QByteArray>
#include <QSettings>

std::optional<TNString> ProxyZPromenne(const QByteArray& hodnota) {
  QByteArray t = hodnota.trimmed();
  if (const qsizetype schema = t.indexOf("://"); schema >= 0) t = t.mid(schema + 3);
  if (const qsizetype cesta = t.indexOf('/'); cesta >= 0) t = t.left(cesta);
  if (const qsizetype zavinac = t.lastIndexOf('@'); zavinac >= 0) t = t.mid(zavinac + 1);
  if (t.isEmpty()) return std::nullopt;
  return TNString(std::string_view(t.constData(), static_cast<size_t>(t.size())));
}

TNString ProxyZNastaveniWindows(const TNString& proxyServer) {
  const std::string_view text = proxyServer.view();
  // Without "=" the text is one proxy for all protocols.
  if (text.find('=') == std::string_view::npos) return proxyServer;
  size_t zacatek = 0;
  while (zacatek <= text.size()) {
    size_t konec = text.find(';', zacatek);
    if (konec == std::string_view::npos) konec = text.size();
    const std::string_view polozka = text.substr(zacatek, konec - zacatek);
    // In "https=a:1;http=b:2" the first entry differs at its fifth character, so the second gives
    // "b:2".
    if (polozka.substr(0, 5) == "http=") return TNString(polozka.substr(5));
    zacatek = konec + 1;
  }
  // A list without an http entry ends here, and SystemovaProxy turns the empty text into no proxy.
  return {};
}

std::optional<TNString> SystemovaProxy() {
#ifdef Q_OS_WIN
  QSettings reg(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\"
                               "Internet Settings"),
                QSettings::NativeFormat);
  if (reg.value(QStringLiteral("ProxyEnable"), 0).toInt() == 0) return std::nullopt;
  const QByteArray server = reg.value(QStringLiteral("ProxyServer")).toString().toLatin1();
  const TNString text =
      ProxyZNastaveniWindows(TNString(std::string_view(server.constData(), server.size())));
  if (text.empty()) return std::nullopt;
  return text;
#else
  QByteArray hodnota = qgetenv("http_proxy");
  // The lower-case name wins; a blank value counts as unset.
  if (hodnota.trimmed().isEmpty()) hodnota = qgetenv("HTTP_PROXY");
  return ProxyZPromenne(hodnota);
#endif
}
