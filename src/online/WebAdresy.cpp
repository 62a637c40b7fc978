/*
 * Builds query values and page addresses and tests whether an address is a web page. The functions
 * keep no state.
 */
#include "WebAdresy.h"

#include <QUrl>

#include "core/Cp1250.h"

TNString ZakodujUrl(const TNString& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(static_cast<size_t>(text.Delka()) * 3);
  for (char c : text.view()) {
    // Bytes from 0x80 up may be negative as char, which would break the shift and the table index.
    // The byte 0xE8 gives digits 14 and 8, so "%E8".
    const auto b = static_cast<unsigned char>(c);
    if (b == ' ') {
      out += '+';
    } else if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')) {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    }
  }
  return TNString(out);
}

TNString AdresaSReferentem(const TNString& adresa, const TNString& kodReferenta) {
  TNString out = adresa;
  out += adresa.view().find('?') != std::string_view::npos ? "&rf=" : "?rf=";
  out += kodReferenta;
  return out;
}

bool JeWebovaAdresa(const TNString& adresa) {
  const QUrl url(qs(adresa), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}
