// SyncAccounts: the secrets of sync accounts and the operator's commands for them.
// Passwords are kept as Argon2id hashes (libsodium's self-describing text); a device
// gets 32 random bytes as its token, sent as base64url, and the server keeps only the
// token's SHA-256. Password checks are expensive on purpose (64 MiB each), so at most
// two run at once.
#pragma once

#include <atomic>
#include <iosfwd>
#include <string>

namespace syncaccounts {

// The Argon2id hash of the password; empty when libsodium failed (out of memory).
std::string hashPassword(const std::string& password);
// Whether the password matches the hash. An empty hash (no such account) is checked
// against a hash of nothing, so that an unknown name takes as long as a wrong password.
bool checkPassword(const std::string& hash, const std::string& password);

// Sign-ins at once, checking a password or waiting to: a worker waits with each, so
// a flood of them must not take every worker.
class SignInGate {
 public:
  explicit SignInGate(int limit) : limit_(limit) {}
  // False (nothing taken) when `limit` sign-ins are in already.
  bool enter();
  void leave() { --inside_; }

 private:
  const int limit_;
  std::atomic<int> inside_ = 0;
};

std::string newToken();
// SHA-256 of the token, 64 lower-case hexadecimal digits.
std::string tokenHash(const std::string& token);
std::string sha256Hex(const std::string& bytes);

// `vitrolan-server user ...` and `vitrolan-server device ...` (server/README.md): the
// exit status; the password comes from the first line of `in`.
int runCommand(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace syncaccounts
