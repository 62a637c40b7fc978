/*
 * Seals values with libsodium's secretbox and opens them again under the key that nactiKlic reads
 * from its file. Chran may create a missing key; Odkryj does not, since a new key could not open
 * an old box. The stored text is the marker followed by the Base64 of nonce, tag and ciphertext.
 * Failures are told only by an empty result.
 */
#include "OchranaDat.h"

#include <sodium.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "FileIO.h"
#include "Identita.h"

namespace {

bool sodiumReady() {
  // sodium_init returns 1 when the library was already set up, so only a negative result is a
  // failure. The answer is kept for the whole run.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

bool writeOwnerOnly(const QString& path, const std::string& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // Restrict before the key bytes are written.
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const bool ok =
      f.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
  f.close();
  return ok && f.error() == QFileDevice::NoError;
}

}  // namespace

QString OchranaDat::VychoziSouborKlice() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QLatin1Char('/') + identita::Vyrobce() + QLatin1Char('/') + identita::SlozkaAplikace() +
         QStringLiteral("/ochrana.key");
}

bool OchranaDat::JeChraneno(const TNString& ulozeno) {
  return ulozeno.view().substr(0, kZnacka.size()) == kZnacka;
}

bool OchranaDat::nactiKlic(std::string& key, bool vytvorit) const {
  // Sealing and opening both pass through here, which makes this the one place that readies the
  // library before its other calls.
  if (!sodiumReady()) return false;
  // A file of any other length counts as no key; with vytvorit set it is overwritten by a new
  // random one.
  if (fileio::readWholeFile(keyFile_, key) && key.size() == crypto_secretbox_KEYBYTES) return true;
  if (!vytvorit) return false;
  key.assign(crypto_secretbox_KEYBYTES, '\0');
  randombytes_buf(key.data(), key.size());
  // A key that could not be saved is refused, because a value sealed under it could not be opened
  // later.
  return writeOwnerOnly(keyFile_, key);
}

TNString OchranaDat::Chran(const TNString& hodnota) const {
  std::string key;
  if (!nactiKlic(key, true)) return {};
  // Nonce 24, tag 16, then the value: 5 bytes make a 45-byte box, or 60 Base64 characters after
  // the marker.
  std::string box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + hodnota.bytes().size(),
                  '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(box.data());
  // A nonce must not repeat under one key. The same value therefore seals to a different text each
  // time, and stored texts cannot be compared for equality.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(hodnota.bytes().data()),
                        hodnota.bytes().size(), nonce,
                        reinterpret_cast<const unsigned char*>(key.data()));
  sodium_memzero(key.data(), key.size());
  const QByteArray b64 = QByteArray(box.data(), static_cast<qsizetype>(box.size())).toBase64();
  return TNString(std::string(kZnacka) + b64.toStdString());
}

TNString OchranaDat::Odkryj(const TNString& ulozeno) const {
  if (!JeChraneno(ulozeno)) return ulozeno;
  const std::string_view text = ulozeno.view().substr(kZnacka.size());
  const QByteArray box =
      QByteArray::fromBase64(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  std::string key;
  const size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
  // The length test also keeps the subtraction below from wrapping around. Exactly 40 bytes is a
  // sealed empty value.
  if (static_cast<size_t>(box.size()) < overhead || !nactiKlic(key, false)) return {};
  std::string plain(static_cast<size_t>(box.size()) - overhead, '\0');
  const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
  const int rc = crypto_secretbox_open_easy(
      reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
      static_cast<unsigned long long>(box.size()) - crypto_secretbox_NONCEBYTES, nonce,
      reinterpret_cast<const unsigned char*>(key.data()));
  sodium_memzero(key.data(), key.size());
  // A changed box or another key fails the tag check and gives an empty result, which looks the
  // same as a sealed empty value.
  return rc == 0 ? TNString(plain) : TNString();
}
