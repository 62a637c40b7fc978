// WebKlient: the program's one door to the vendor's server. Holds copies of the proxy
// settings, the base address and the referrer code under a lock, so that the online
// and update threads can send while the user-interface thread changes the settings.
// Every request gets its own TNWeb and curl handle. The hourglass and messages are
// for user-interface-thread callers only.
#pragma once

#include <mutex>

#include "TNWeb.h"
#include "TNWebData.h"
#include "core/TNString.h"

class Dialogy;
class TNSetup;

class WebKlient {
 public:
  explicit WebKlient(Dialogy& dialogy) : dialogy_(dialogy) {}

  // Takes the proxy settings and the base address from the settings store (UI thread,
  // at start and whenever the proxy page is saved).
  void NactiNastaveni(const TNSetup& setup);
  void NastavProxy(const ProxyNastaveni& proxy);
  ProxyNastaveni Proxy() const;
  void NastavZakladniAdresu(const TNString& adresa);
  TNString ZakladniAdresa() const;
  void NastavKodReferenta(const TNString& kod);
  void NastavCasoveLimity(const CasoveLimity& limity);

  // Sends one request and returns the answer: empty without a connection, "OK" for an
  // empty body, "Nastala vyjimka..." after an unexpected error. With rozebrat and a
  // list given, the parsed items are copied into it (it is emptied otherwise). With
  // stavHttp given, the answer's HTTP status goes there (0 without an answer).
  TNString HttpSend(const TNString& adresa, bool hodiny, bool rozebrat,
                    TNWebData* polozky = nullptr, int32_t* stavHttp = nullptr) const;
  // Any request (the sync routes) with the proxy settings and time limits in force: the
  // outcome, the body as bytes and the HTTP status (0 without an answer).
  TNWeb::Vysledek Posli(const TNString& adresa, const PozadavekHttp& pozadavek,
                        std::string& odpoved, int32_t& stavHttp) const;
  // A request answered with "ReturnCode" and "ReturnText": the code, -2 without a
  // connection, -1 when the code is missing. With zpravy the outcome is shown.
  int32_t HttpReturn(const TNString& adresa, bool hodiny, bool zpravy) const;
  // The code of an answer by the return-code convention, and its message when asked.
  static int32_t NavratovyKod(const TNString& odpoved, const TNWebData& data);
  static void OhlasNavratovyKod(Dialogy& dialogy, int32_t kod, const TNWebData& data);
  // Opens a page in the browser, with the referrer code when asked. An address the
  // server supplied is opened only when it is an http or https address.
  bool OtevriWeb(const TNString& adresa, bool sReferentem, bool zeServeru = false) const;
  // Whether the proxy test script of the base address's host answers exactly
  // "[ProxyTest:1:]" through the given proxy settings.
  bool TestProxy(const ProxyNastaveni& proxy) const;

 private:
  struct Stav {
    ProxyNastaveni proxy;
    TNString zakladniAdresa;
    TNString kodReferenta;
    CasoveLimity limity;
  };
  Stav stav() const;

  Dialogy& dialogy_;
  mutable std::mutex mutex_;
  Stav stav_;
};
