/*
 * Picks the backend from the address: empty opens the SQLite file, a PostgreSQL prefix opens that
 * database, and other text yields null with an error.
 */
#include "Store.h"

#include "PostgresStore.h"
#include "SqliteStore.h"

bool isPostgresAddress(const std::string& database) {
  return database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Store> openStore(const StoreOptions& o, std::string& error) {
  if (o.database.empty()) return openSqliteStore(o.sqliteFile, o.beside, error);
  if (isPostgresAddress(o.database)) return openPostgresStore(o.database, o.connections, error);
  error = "unknown database address (postgresql://... expected)";
  return nullptr;
}
