// Backup: a copy of the SQLite store taken while the server serves. The copy is one
// consistent state of the database (VACUUM INTO inside one read transaction, which
// the write-ahead log lets run beside the server's writes), written beside the target
// under a temporary name and renamed into place only when complete, so a failed
// backup never leaves a partial file under the target's name.
#pragma once

#include <filesystem>
#include <string>

// Copies `database` to `target`; false with `error` set when it could not.
bool backupSqlite(const std::filesystem::path& database, const std::filesystem::path& target,
                  std::string& error);
