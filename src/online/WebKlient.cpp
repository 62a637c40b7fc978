/*
 * Gives any thread web requests that use the shared connection settings. The settings sit in one
 * state behind a mutex; each request takes a copy through stav() and runs its own TNWeb on it, so
 * the lock is not held during network traffic and a change applies from the next request on. Above
 * that, the answer's return code is worked out and shown to the user, and pages are opened in the
 * browser.
 */
#include "WebKlient.h"

#include <optional>

#include "AdresaServeru.h"
#include "WebAdresy.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/TNSetup.h"

void WebKlient::NactiNastaveni(const TNSetup& setup) {
  // Both values are worked out before locking and stored under one lock, so no request sees the
  // new proxy with the old address.
  const ProxyNastaveni proxy = ProxyNastaveni::ZNastaveni(setup);
  const TNString adresa = AdresaServeru(setup);
  std::lock_guard lock(mutex_);
  stav_.proxy = proxy;
  stav_.zakladniAdresa = adresa;
}

void WebKlient::NastavProxy(const ProxyNastaveni& proxy) {
  std::lock_guard lock(mutex_);
  stav_.proxy = proxy;
}

ProxyNastaveni WebKlient::Proxy() const {
  return stav().proxy;
}

void WebKlient::NastavZakladniAdresu(const TNString& adresa) {
  std::lock_guard lock(mutex_);
  stav_.zakladniAdresa = adresa;
}

TNString WebKlient::ZakladniAdresa() const {
  TNString adresa = stav().zakladniAdresa;
  return adresa.empty() ? VychoziAdresaServeru() : adresa;
}

void WebKlient::NastavKodReferenta(const TNString& kod) {
  std::lock_guard lock(mutex_);
  stav_.kodReferenta = kod;
}

void WebKlient::NastavCasoveLimity(const CasoveLimity& limity) {
  std::lock_guard lock(mutex_);
  stav_.limity = limity;
}

WebKlient::Stav WebKlient::stav() const {
  std::lock_guard lock(mutex_);
  return stav_;
}

TNString WebKlient::HttpSend(const TNString& adresa, bool hodiny, bool rozebrat, TNWebData* polozky,
                             int32_t* stavHttp) const {
  // Lives until the function returns, so the hourglass also goes away if something throws.
  std::optional<PresypaciHodiny> guard;
  if (hodiny) guard.emplace(dialogy_);
  const Stav s = stav();
  TNWeb web(s.proxy, s.limity);
  web.Posli(adresa, rozebrat);
  if (stavHttp != nullptr) *stavHttp = web.StavHttp;
  // After a failed request the caller's list is emptied, so items of an earlier answer cannot be
  // taken for this one.
  if (rozebrat && polozky != nullptr) {
    if (web.Data)
      polozky->Kopiruj(*web.Data);
    else
      polozky->Vymaz();
  }
  return web.Odpoved;
}

TNWeb::Vysledek WebKlient::Posli(const TNString& adresa, const PozadavekHttp& pozadavek,
                                 std::string& odpoved, int32_t& stavHttp) const {
  const Stav s = stav();
  TNWeb web(s.proxy, s.limity);
  const TNWeb::Vysledek v = web.Posli(adresa, pozadavek, odpoved);
  stavHttp = web.StavHttp;
  return v;
}

int32_t WebKlient::HttpReturn(const TNString& adresa, bool hodiny, bool zpravy) const {
  TNWebData data;
  const TNString odpoved = HttpSend(adresa, hodiny, true, &data);
  const int32_t kod = NavratovyKod(odpoved, data);
  if (zpravy) OhlasNavratovyKod(dialogy_, kod, data);
  return kod;
}

// Gives -2 for an empty answer (no connection) and -1 when no "ReturnCode" item came, as with the
// exception text, which is not parsed.
int32_t WebKlient::NavratovyKod(const TNString& odpoved, const TNWebData& data) {
  const TNWebDataItem* kod = data.NajdiPolozku("ReturnCode");
  return odpoved.empty() ? -2 : (kod != nullptr ? kod->Cislo : -1);
}

void WebKlient::OhlasNavratovyKod(Dialogy& dialogy, int32_t kod, const TNWebData& data) {
  if (kod == -2 || kod == -1) {
    dialogy.Chyba(cz("Spojení se serverem se nepodařilo navázat (") +
                  TNString(std::to_string(kod)) +
                  cz(")!\nZkontrolujte, zda jste připojeni k internetu a opakujte akci."));
    return;
  }
  const TNWebDataItem* text = data.NajdiPolozku("ReturnText");
  const TNString zprava = text != nullptr ? text->Hodnota : TNString();
  // Only code 1 means success; any other code that reaches this point, 0 included, shows the
  // server's text as an error.
  if (kod == 1)
    dialogy.Zprava(zprava, cz("Dokončeno"), Ikona::Informace);
  else
    dialogy.Chyba(zprava);
}

bool WebKlient::OtevriWeb(const TNString& adresa, bool sReferentem, bool zeServeru) const {
  if (zeServeru && !JeWebovaAdresa(adresa)) return false;
  const TNString cil = sReferentem ? AdresaSReferentem(adresa, stav().kodReferenta) : adresa;
  return dialogy_.OtevriAdresu(qs(cil));
}

// Tests the proxy passed in, not the stored one. The body must match exactly, so a login or error
// page delivered by the proxy counts as a failure although the transfer itself succeeded.
bool WebKlient::TestProxy(const ProxyNastaveni& proxy) const {
  const Stav s = stav();
  TNWeb web(proxy, s.limity);
  const TNString adresa = AdresaTestuProxy(ZakladniAdresa());
  return web.Posli(adresa, false, false) == TNWeb::Vysledek::Hotovo &&
         web.Odpoved == std::string_view("[ProxyTest:1:]");
}
