/*
 * Stores proxy settings and finds out which proxy, if any, the connection needs. ZjistiProxy tries
 * the server directly first, then asks the system for a proxy, splits its text and tests the
 * result through WebKlient. The settings in use change only after a successful test with ulozit
 * set.
 */
#include "ZjisteniProxy.h"

#include "WebKlient.h"
#include "core/TNSetup.h"

void UlozNastaveniProxy(TNSetup& setup, const ProxyNastaveni& p) {
  setup.NastavCislo("Proxy_Pouzivat", p.Pouzivat ? 1 : 0, typ::Bool);
  setup.NastavText("Proxy_Host", p.Host, typ::Str16);
  setup.NastavText("Proxy_Port", p.Port, typ::Str16);
  setup.NastavCislo("Proxy_Overovat", p.Overovat ? 1 : 0, typ::Bool);
  setup.NastavText("Proxy_User", p.User, typ::Str16);
  setup.NastavText("Proxy_Pass", p.Pass, typ::Str16);
}

ProxyServer RozdelProxyServer(const TNString& text) {
  const std::string_view t = text.view();
  // The last colon decides, so "proxy:3128" gives "proxy" and "3128", while "proxy:" gives an
  // empty port.
  const size_t dvojtecka = t.rfind(':');
  if (dvojtecka == std::string_view::npos) return {text, {}};
  return {TNString(t.substr(0, dvojtecka)), TNString(t.substr(dvojtecka + 1))};
}

int ZjistiProxy(const WebKlient& web, TNSetup& setup, bool test, bool ulozit,
                const ZdrojSystemoveProxy& system) {
  // A default ProxyNastaveni stands for the direct connection. If that works, the system is not
  // asked at all.
  if (test && web.TestProxy(ProxyNastaveni{})) {
    if (ulozit) {
      setup.NastavCislo("Proxy_Pouzivat", 0, typ::Bool);
      setup.NastavCislo("Proxy_Overovat", 0, typ::Bool);
    }
    return 3;
  }
  const std::optional<TNString> text = system ? system() : std::nullopt;
  if (!text) return 0;
  const ProxyServer nalezena = RozdelProxyServer(*text);
  // The find is kept under the temporary names whatever ulozit says; the proxy in use is not
  // affected.
  setup.NastavText("Docasne_Proxy_Host", nalezena.host, typ::Str16);
  setup.NastavText("Docasne_Proxy_Port", nalezena.port, typ::Str16);
  if (!test) return 1;
  ProxyNastaveni proxy;
  proxy.Pouzivat = true;
  proxy.Host = nalezena.host;
  proxy.Port = nalezena.port;
  if (!web.TestProxy(proxy)) return 1;
  if (ulozit) {
    setup.NastavCislo("Proxy_Pouzivat", 1, typ::Bool);
    setup.NastavText("Proxy_Host", nalezena.host, typ::Str16);
    setup.NastavText("Proxy_Port", nalezena.port, typ::Str16);
    // The proxy was tested without a user name, so it is stored without authentication too.
    setup.NastavCislo("Proxy_Overovat", 0, typ::Bool);
  }
  return 2;
}
