/*
 * Reads, stores, checks and derives server addresses around one setting. NastavAdresuServeru
 * stores its text as given, so typed text goes through UpravAdresuServeru first; an empty text,
 * which that check refuses, is stored directly to restore the default.
 */
#include "AdresaServeru.h"

#include <QUrl>

#include "core/Cp1250.h"
#include "core/HostServeru.h"
#include "core/Identita.h"
#include "core/TNSetup.h"

namespace {
constexpr std::string_view kKlic = "AdresaServeru";
}

TNString VychoziAdresaServeru() {
  return tn(identita::ZakladniAdresa(identita::HostServeru()));
}

TNString AdresaServeru(const TNSetup& setup) {
  TNString adresa = setup.Text(kKlic);
  return adresa.empty() ? VychoziAdresaServeru() : adresa;
}

void NastavAdresuServeru(TNSetup& setup, const TNString& adresa) {
  setup.NastavText(kKlic, adresa, typ::Str16);
}

std::optional<TNString> UpravAdresuServeru(const QString& text) {
  QUrl url(text.trimmed(), QUrl::StrictMode);
  const QString schema = url.scheme();
  if (!url.isValid() || (schema != QLatin1String("http") && schema != QLatin1String("https")) ||
      url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
    return std::nullopt;
  // Without the slash a script name would fuse with the last folder: "/app" becomes "/app/", and
  // an empty path becomes "/".
  if (!url.path().endsWith(QLatin1Char('/'))) url.setPath(url.path() + QLatin1Char('/'));
  // The encoded form is ASCII: a host in another script becomes its ACE form.
  return TNString(url.toEncoded().toStdString());
}

TNString AdresaTestuProxy(const TNString& zakladniAdresa) {
  const std::string_view s = zakladniAdresa.view();
  const size_t scheme = s.find("://");
  const size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
  const size_t path = s.find('/', hostStart);
  TNString out(s.substr(0, path));
  out += "/system/funkce/test-proxy.php";
  return out;
}
