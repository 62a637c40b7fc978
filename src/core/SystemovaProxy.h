// The proxy the system's Internet settings name for web requests, as a "host:port"
// text. On Windows: the current user's "Internet Settings" (ProxyEnable, ProxyServer);
// elsewhere: the http_proxy environment variable. Credentials found there are not taken.
#pragma once

#include <QByteArray>
#include <optional>

#include "TNString.h"

// Nothing when the system names no proxy.
std::optional<TNString> SystemovaProxy();

// The proxy text of an environment variable: scheme, credentials and path dropped
// ("http://user:pw@host:3128/" gives "host:3128"); nothing for an empty value.
std::optional<TNString> ProxyZPromenne(const QByteArray& hodnota);
// The http entry of a Windows ProxyServer text ("http=a:1;https=b:2" gives "a:1"; a text
// without entries is taken whole).
TNString ProxyZNastaveniWindows(const TNString& proxyServer);
