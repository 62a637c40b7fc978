/*
 * Carries out one HTTP exchange through curl and sorts its outcome into done, no connection or
 * unexpected. Both Posli overloads go through proved, which sets up a handle of its own, lets the
 * callbacks collect the body and watch the closing flag, and maps curl's code to a result. An HTTP
 * error status still counts as done, so callers that care must look at StavHttp. Exceptions end in
 * Posli and become Vyjimka.
 */
#include "TNWeb.h"

#include <curl/curl.h>

#include <mutex>

#include "core/TNSetup.h"

ProxyNastaveni ProxyNastaveni::ZNastaveni(const TNSetup& setup) {
  ProxyNastaveni p;
  p.Pouzivat = setup.JeZapnuto("Proxy_Pouzivat");
  p.Host = setup.Text("Proxy_Host");
  p.Port = setup.Text("Proxy_Port");
  p.Overovat = setup.JeZapnuto("Proxy_Overovat");
  p.User = setup.Text("Proxy_User");
  p.Pass = setup.Text("Proxy_Pass");
  return p;
}

namespace {

// The global initialisation runs once per process, whichever thread comes first, while the others
// wait for it. Its result is kept, so after a failure every later request ends as Vyjimka without
// another try.
bool curlReady() {
  static std::once_flag once;
  static CURLcode result = CURLE_FAILED_INIT;
  std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
  return result == CURLE_OK;
}

struct Telo {
  std::string* data;
  bool prilisDlouhe = false;
};

// Called by curl for each piece of the body. The length is tested before appending, so the text
// never grows past the limit; a body of exactly 16 MiB still passes. Returning less than was
// offered makes curl stop with a write error.
size_t zapis(char* ptr, size_t size, size_t n, void* userdata) {
  auto* telo = static_cast<Telo*>(userdata);
  const size_t len = size * n;
  if (telo->data->size() + len > TNWeb::kNejdelsiOdpoved) {
    telo->prilisDlouhe = true;
    return 0;  // aborts the transfer
  }
  telo->data->append(ptr, len);
  return len;
}

// A non-zero return makes curl give up with CURLE_ABORTED_BY_CALLBACK, which proved reports as
// BezSpojeni.
int prubeh(void* konec, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(konec)->load() ? 1 : 0;
}

// Port text as a number; 0 when it is none (curl then keeps its default).
long cisloPortu(const TNString& port) {
  long n = 0;
  for (char c : port.view()) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
    // Tested after each digit, so a long text cannot overflow: "70000" is given up at its fifth
    // digit, while "8080" gives 8080.
    if (n > 65535) return 0;
  }
  return n;
}

struct Handle {
  CURL* h = curl_easy_init();
  ~Handle() {
    if (h != nullptr) curl_easy_cleanup(h);
  }
};

// Failures of the exchange itself; everything else is unexpected.
bool jeBezSpojeni(CURLcode c) {
  switch (c) {
    case CURLE_OUT_OF_MEMORY:
    case CURLE_FAILED_INIT:
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_BAD_FUNCTION_ARGUMENT:
    case CURLE_UNKNOWN_OPTION:
    case CURLE_NOT_BUILT_IN:
    case CURLE_WRITE_ERROR:
      return false;
    default:
      return true;
  }
}

struct Hlavicky {
  curl_slist* seznam = nullptr;
  ~Hlavicky() { curl_slist_free_all(seznam); }
};

// Expects a handle already set to GET and changes it only for the other methods; an unknown method
// returns false and nothing is sent. Curl keeps pointers to the header list and the body without
// copying them, so both must outlive the transfer.
bool nastavPozadavek(CURL* h, const PozadavekHttp& p, Hlavicky& hlavicky) {
  for (const std::string& radek : p.hlavicky) {
    curl_slist* dalsi = curl_slist_append(hlavicky.seznam, radek.c_str());
    // On failure the old list is still held by hlavicky, whose destructor frees it.
    if (dalsi == nullptr) return false;
    hlavicky.seznam = dalsi;
  }
  // No "Expect: 100-continue" round trip before a larger body.
  curl_slist* bez = curl_slist_append(hlavicky.seznam, "Expect:");
  if (bez == nullptr) return false;
  hlavicky.seznam = bez;
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, hlavicky.seznam);
  if (p.metoda == "HEAD") {
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
  } else if (p.metoda == "POST" || p.metoda == "PUT") {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, p.telo.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(p.telo.size()));
    // PUT is sent as a POST with the method's name replaced, so the body travels the same way for
    // both.
    if (p.metoda == "PUT") curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "PUT");
  } else if (p.metoda != "GET") {
    return false;
  }
  return true;
}

}  // namespace

TNWeb::Vysledek TNWeb::proved(const TNString& adresa, bool userAgent, std::string& data,
                              const PozadavekHttp* pozadavek) {
  if (!curlReady()) return Vysledek::Vyjimka;
  Handle handle;
  CURL* h = handle.h;
  if (h == nullptr) return Vysledek::Vyjimka;
  Telo telo{&data};
  curl_easy_setopt(h, CURLOPT_URL, adresa.Data());
  curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  // Declared outside the call that fills it, because the list must live until curl_easy_perform
  // has returned.
  Hlavicky hlavicky;
  if (pozadavek != nullptr && !nastavPozadavek(h, *pozadavek, hlavicky)) return Vysledek::Vyjimka;
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // signals are no way to time out in threads
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limity_.spojeni.count()));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(limity_.celkem.count()));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, zapis);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &telo);
  if (limity_.konec != nullptr) {
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, prubeh);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, limity_.konec);
    // Curl leaves the progress callback uncalled by default; without this line the closing flag
    // would go unnoticed until the timeout.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  }
  // curl needs a terminated string; data() gives one only because the view covers a whole literal.
  if (userAgent) curl_easy_setopt(h, CURLOPT_USERAGENT, kUserAgent.data());
  // Only the proxy the settings name: none from the environment, no host exempted.
  curl_easy_setopt(h, CURLOPT_NOPROXY, "");
  // A proxy that is switched on but has no host is treated like one switched off.
  if (Proxy.Pouzivat && !Proxy.Host.empty()) {
    curl_easy_setopt(h, CURLOPT_PROXY, Proxy.Host.Data());
    if (const long port = cisloPortu(Proxy.Port); port > 0)
      curl_easy_setopt(h, CURLOPT_PROXYPORT, port);
    if (Proxy.Overovat) {
      curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, Proxy.User.Data());
      curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, Proxy.Pass.Data());
    }
  } else {
    curl_easy_setopt(h, CURLOPT_PROXY, "");
  }
  const CURLcode rc = curl_easy_perform(h);
  long stav = 0;
  // Read before the result is judged, so a status that arrived is kept even when the body then
  // failed, for example by being too long.
  if (curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &stav) == CURLE_OK)
    StavHttp = static_cast<int32_t>(stav);
  if (rc == CURLE_OK) return Vysledek::Hotovo;
  if (rc == CURLE_ABORTED_BY_CALLBACK) return Vysledek::BezSpojeni;
  if (telo.prilisDlouhe || !jeBezSpojeni(rc)) return Vysledek::Vyjimka;
  return Vysledek::BezSpojeni;
}

TNWeb::Vysledek TNWeb::Posli(const TNString& adresa, bool rozebrat, bool userAgent) {
  Data.reset();
  Vysledek v = Vysledek::Vyjimka;
  try {
    std::string telo;
    v = proved(adresa, userAgent, telo);
    if (v == Vysledek::Hotovo) {
      Odpoved = telo.empty() ? TNString("OK") : TNString(telo);
      if (rozebrat) {
        // If parsing throws, the catch below turns the whole request into Vyjimka and the
        // half-filled list is dropped.
        Data = std::make_unique<TNWebData>();
        Data->Rozeber(Odpoved);
      }
      return v;
    }
  } catch (...) {
    v = Vysledek::Vyjimka;
  }
  Data.reset();
  Odpoved = v == Vysledek::BezSpojeni ? TNString() : TNString(kVyjimka);
  return v;
}

TNWeb::Vysledek TNWeb::Posli(const TNString& adresa, const PozadavekHttp& pozadavek,
                             std::string& odpoved) {
  odpoved.clear();
  try {
    const Vysledek v = proved(adresa, true, odpoved, &pozadavek);
    // A transfer that broke off may have left part of the body here; it must not pass for an
    // answer.
    if (v != Vysledek::Hotovo) odpoved.clear();
    return v;
  } catch (...) {
    odpoved.clear();
    return Vysledek::Vyjimka;
  }
}
