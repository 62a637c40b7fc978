/*
 * Turns a 32-byte seed into an Ed25519 key pair with libsodium and signs messages with it, giving
 * keys and signatures as hexadecimal text. loadOrCreate either draws a random seed and writes it
 * to a new file, or reads and checks an existing one; both ways meet where the pair is derived.
 * The seed is then wiped, and the later calls use only the pair. libsodium expects sodium_init()
 * to have run before.
 */
#include "SigningKey.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

std::string toHex(const unsigned char* data, size_t size) {
  // sodium_bin2hex also writes a closing zero: 32 bytes need 65 characters, and dropping the last
  // leaves 64.
  std::string out(size * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), data, size);
  out.pop_back();
  return out;
}

namespace {

bool writeNewKeyFile(const std::filesystem::path& file, const std::string& text,
                     std::string& error) {
  // O_EXCL with mode 0600: the file never exists with wider rights, not even briefly.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  // O_EXCL also makes this fail when the file already exists, so an existing key is never
  // overwritten.
  if (fd < 0) {
    error = "cannot create the signing key file " + file.string();
    return false;
  }
  // A partial write counts as a failure, and the file is closed either way, because close can
  // still report a write error.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) error = "cannot write the signing key file " + file.string();
  return written && closed;
}

bool readKeyFile(const std::filesystem::path& file, std::string& text, std::string& error) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    error = "cannot read the signing key file " + file.string();
    return false;
  }
  // 077 covers all rights of group and others: mode 0640 leaves 040 and is refused, 0600 leaves 0.
  if ((st.st_mode & 077) != 0) {
    error = "the signing key file " + file.string() +
            " may be read by others; allow only its owner (chmod 600)";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream buf;
  buf << in.rdbuf();
  // Catches a failed open. An empty file gets through with empty text and fails the length check
  // in loadOrCreate.
  if (!in) {
    error = "cannot read the signing key file " + file.string();
    return false;
  }
  text = buf.str();
  return true;
}

}  // namespace

std::optional<SigningKey> SigningKey::loadOrCreate(const std::filesystem::path& file,
                                                   std::string& error) {
  std::array<unsigned char, crypto_sign_SEEDBYTES> seed{};
  if (!std::filesystem::exists(file)) {
    randombytes_buf(seed.data(), seed.size());
    if (!writeNewKeyFile(file, toHex(seed.data(), seed.size()) + "\n", error)) return std::nullopt;
  } else {
    std::string text;
    if (!readKeyFile(file, text, error)) return std::nullopt;
    size_t len = 0;
    const char* end = nullptr;
    // Decoding stops at the first character that is no hex digit, and `end` points there. Too many
    // digits overflow the seed and fail the call, too few show in `len`, and after the digits only
    // line ends may follow, such as the newline written above.
    if (sodium_hex2bin(seed.data(), seed.size(), text.data(), text.size(), nullptr, &len, &end) !=
            0 ||
        len != seed.size() ||
        text.find_first_not_of("\r\n", static_cast<size_t>(end - text.data())) !=
            std::string::npos) {
      error = "the signing key file " + file.string() + " does not hold 64 hexadecimal digits";
      return std::nullopt;
    }
  }
  SigningKey key;
  // The same seed always gives the same pair, so the public key set in the program stays valid
  // across restarts.
  crypto_sign_seed_keypair(key.public_.data(), key.secret_.data(), seed.data());
  sodium_memzero(seed.data(), seed.size());
  return key;
}

std::string SigningKey::publicKeyHex() const {
  return toHex(public_.data(), public_.size());
}

std::string SigningKey::signHex(std::string_view message) const {
  std::array<unsigned char, crypto_sign_BYTES> sig{};
  crypto_sign_detached(sig.data(), nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size(), secret_.data());
  return toHex(sig.data(), sig.size());
}
