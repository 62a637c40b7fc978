// SigningKey: the Ed25519 key that signs update files. It is never built in: it is
// read from a file holding the 32-byte seed as 64 hexadecimal digits, or created
// there on first start, readable and writable only by its owner. A key file that
// others may read is refused.
#pragma once

#include <sodium.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class SigningKey {
 public:
  // Loads the key, creating the file when it does not exist. On failure `error`
  // says why and nothing is returned.
  static std::optional<SigningKey> loadOrCreate(const std::filesystem::path& file,
                                                std::string& error);

  // 64 hexadecimal digits: the value of the program's setting.
  std::string publicKeyHex() const;
  // Detached Ed25519 signature of the message as 128 hexadecimal digits.
  std::string signHex(std::string_view message) const;

 private:
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> public_{};
  std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret_{};
};

std::string toHex(const unsigned char* data, size_t size);
