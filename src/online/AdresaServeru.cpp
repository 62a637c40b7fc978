/*
 * Resolves the base server address from the setting or the default, and derives the proxy test
 * address.
 */
#include "AdresaServeru.h"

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

TNString AdresaTestuProxy(const TNString& zakladniAdresa) {
  const std::string_view s = zakladniAdresa.view();
  const size_t scheme = s.find("://");
  // Skipping the scheme keeps its slashes from counting as the path.
  const size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
  const size_t path = s.find('/', hostStart);
  TNString out(s.substr(0, path));
  out += "/system/funkce/test-proxy.php";
  return out;
}
