// Migrations: the numbered schema upgrades of each kind of store (server/migrations/
// <dialect>/<number>_<name>.sql, built into the server). At start every upgrade that the
// database has not had yet runs, in number order, inside one transaction; the table
// verze_schematu lists those done. A database upgraded by a newer server is refused.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct Migration {
  const char* dialect;  // "sqlite" or "postgresql"
  int number;
  const char* file;
  const char* sql;
};

std::span<const Migration> allMigrations();

// What the upgrade needs from a connection; the caller has begun the transaction and
// commits it when this succeeds.
struct MigrationSteps {
  std::function<bool(const std::string& sql)> exec;          // several statements
  std::function<std::optional<int64_t>()> appliedVersion;    // highest row of verze_schematu
  std::function<bool(int number, int64_t now)> markApplied;  // adds the row
};

inline constexpr const char* kVersionTable =
    "CREATE TABLE IF NOT EXISTS verze_schematu("
    "verze INTEGER PRIMARY KEY, provedeno BIGINT NOT NULL)";

// Runs the dialect's upgrades that are missing; false with `error` set otherwise.
bool runMigrations(std::string_view dialect, const MigrationSteps& steps, std::string& error);
