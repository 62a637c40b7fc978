// The proxy page's model: the six proxy settings, the connection test through typed
// values and the detection of the proxy the system names.
#pragma once

#include <functional>
#include <optional>

#include "TNWeb.h"
#include "core/TNString.h"

class TNSetup;
class WebKlient;

// Stores the six proxy settings (the password is sealed by the settings store).
void UlozNastaveniProxy(TNSetup& setup, const ProxyNastaveni& proxy);

// A system proxy text split at its last colon: "host:port:8080" is the host "host:port"
// and the port "8080"; without a colon the whole text is the host.
struct ProxyServer {
  TNString host;
  TNString port;
};
ProxyServer RozdelProxyServer(const TNString& text);

using ZdrojSystemoveProxy = std::function<std::optional<TNString>()>;

// 3: the server answers without a proxy (with ulozit, the proxy is switched off);
// 0: the system names no proxy; 1: found (Docasne_Proxy_Host/Port hold it), untested
// or failing its test; 2: found and working (with ulozit, it becomes the proxy).
int ZjistiProxy(const WebKlient& web, TNSetup& setup, bool test, bool ulozit,
                const ZdrojSystemoveProxy& system);
