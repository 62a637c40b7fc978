// TNWeb: one request to a web server in progress, with its own curl handle, so
// requests may run on any thread at the same time. A request is a single GET; the
// body comes back as bytes whatever the HTTP status. Connect and total timeouts keep
// a dead server from holding a thread for ever.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TNWebData.h"
#include "core/TNString.h"

class TNSetup;

struct ProxyNastaveni {
  bool Pouzivat = false;
  TNString Host;
  TNString Port;
  bool Overovat = false;
  TNString User;
  TNString Pass;

  // Proxy_Pouzivat, Proxy_Host, Proxy_Port, Proxy_Overovat, Proxy_User, Proxy_Pass.
  static ProxyNastaveni ZNastaveni(const TNSetup& setup);
};

struct CasoveLimity {
  std::chrono::milliseconds spojeni{15000};  // connecting, proxy included
  std::chrono::milliseconds celkem{60000};   // the whole exchange
  // When set (the program is closing), a request in progress stops at once and counts
  // as one without a connection.
  const std::atomic<bool>* konec = nullptr;
};

// A request other than the plain GET of the vendor's scripts (the sync routes).
struct PozadavekHttp {
  std::string metoda = "GET";         // GET, POST, PUT or HEAD
  std::string telo;                   // sent with POST and PUT
  std::vector<std::string> hlavicky;  // "Name: value"
};

class TNWeb {
 public:
  static constexpr std::string_view kUserAgent =
      "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727)";
  static constexpr std::string_view kVyjimka = "Nastala vyjimka...";
  // No answer of the vendor's scripts comes near this; a longer body is refused.
  static constexpr size_t kNejdelsiOdpoved = 16u << 20;

  enum class Vysledek { Hotovo, BezSpojeni, Vyjimka };

  TNWeb(const ProxyNastaveni& proxy, const CasoveLimity& limity) : Proxy(proxy), limity_(limity) {}

  TNString Odpoved;
  std::unique_ptr<TNWebData> Data;
  int32_t StavHttp = 0;  // the answer's HTTP status, 0 without an answer
  ProxyNastaveni Proxy;

  // Sends a GET to the full address. Hotovo: Odpoved is the body, "OK" for an empty
  // one, parsed into Data when asked. BezSpojeni (no connection, refused, timed out):
  // Odpoved is empty. Vyjimka (anything unexpected): Odpoved is "Nastala vyjimka...".
  // Without userAgent the client's own default is sent (the proxy test does so).
  Vysledek Posli(const TNString& adresa, bool rozebrat, bool userAgent = true);
  // Sends any request; the answer's body goes to `odpoved` as bytes, whatever its status.
  Vysledek Posli(const TNString& adresa, const PozadavekHttp& pozadavek, std::string& odpoved);

 private:
  Vysledek proved(const TNString& adresa, bool userAgent, std::string& telo,
                  const PozadavekHttp* pozadavek = nullptr);

  CasoveLimity limity_;
};
