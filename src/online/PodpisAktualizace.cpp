/*
 * Decides whether an update file matches its signature, using libsodium's Ed25519 functions. Plati
 * hashes the file, builds with Vyrok a statement binding version, folder, name, size and hash, and
 * verifies the signature over that text. The public key is loaded separately, by NactiKlic from
 * the path that SouborKlice chooses.
 */
#include "PodpisAktualizace.h"

#include <sodium.h>

#include <QFile>

#include "core/Cp1250.h"
#include "core/TNSetup.h"

namespace podpis_aktualizace {

namespace {

// Accepts exactly 2 * n hex digits, so a 64-byte signature needs 128. With no ignored characters
// and no end pointer, sodium_hex2bin fails on anything that is not a hex digit.
bool zHex(std::string_view hex, unsigned char* out, size_t n) {
  if (hex.size() != 2 * n) return false;
  size_t delka = 0;
  return sodium_hex2bin(out, n, hex.data(), hex.size(), nullptr, &delka, nullptr) == 0 &&
         delka == n;
}

std::string naHex(const unsigned char* data, size_t n) {
  // sodium_bin2hex also writes a terminating zero, hence the extra byte that pop_back removes.
  std::string out(2 * n + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), data, n);
  out.pop_back();
  return out;
}

// SHA-256 of the file read in pieces; nothing when it cannot be read.
std::optional<std::string> sha256(const QString& soubor, int64_t& velikost) {
  QFile f(soubor);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  crypto_hash_sha256_state stav;
  crypto_hash_sha256_init(&stav);
  velikost = 0;
  char buf[65536];
  for (;;) {
    const qint64 n = f.read(buf, sizeof buf);
    // A read error must not be taken for the end of the file, or a partial hash would be returned.
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    velikost += n;
    crypto_hash_sha256_update(&stav, reinterpret_cast<const unsigned char*>(buf),
                              static_cast<unsigned long long>(n));
  }
  unsigned char hash[crypto_hash_sha256_BYTES];
  crypto_hash_sha256_final(&stav, hash);
  return naHex(hash, sizeof hash);
}

}  // namespace

QString SouborKlice(const TNSetup& setup, const QString& slozkaProgramu) {
  const TNString jiny = setup.Text(kNastaveni);
  return jiny.empty() ? slozkaProgramu + QLatin1String(kSouborKlice) : qs(jiny);
}

std::optional<VerejnyKlic> KlicZTextu(std::string_view text) {
  // Trimming lets the key file end with a newline, which zHex would refuse.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  VerejnyKlic klic{};
  if (!zHex(text, klic.data(), klic.size())) return std::nullopt;
  return klic;
}

std::optional<VerejnyKlic> NactiKlic(const QString& soubor) {
  QFile f(soubor);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray b = f.read(1024);
  return KlicZTextu(std::string_view(b.constData(), static_cast<size_t>(b.size())));
}

// Six lines, each ended by a newline, the last included. The signing side must produce these exact
// bytes, so any change of order or format invalidates existing signatures.
std::string Vyrok(int32_t verze, const TNString& slozka, const TNString& nazev, int64_t velikost,
                  const std::string& sha256Hex) {
  return "vitrolan-update-v1\n" + std::to_string(verze) + "\n" + slozka.bytes() + "\n" +
         nazev.bytes() + "\n" + std::to_string(velikost) + "\n" + sha256Hex + "\n";
}

bool Plati(const VerejnyKlic& klic, int32_t verze, const TNString& slozka, const TNString& nazev,
           const QString& soubor, const TNString& podpisHex) {
  // sodium_init returns 1 when already initialised, so only a negative result is a failure.
  if (sodium_init() < 0) return false;
  unsigned char podpis[crypto_sign_BYTES];
  if (!zHex(podpisHex.view(), podpis, sizeof podpis)) return false;
  int64_t velikost = 0;
  // Size and hash come from the same pass over the file, so both describe the same bytes.
  const std::optional<std::string> hash = sha256(soubor, velikost);
  if (!hash) return false;
  const std::string vyrok = Vyrok(verze, slozka, nazev, velikost, *hash);
  return crypto_sign_verify_detached(podpis, reinterpret_cast<const unsigned char*>(vyrok.data()),
                                     vyrok.size(), klic.data()) == 0;
}

}  // namespace podpis_aktualizace
