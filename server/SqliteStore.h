// The embedded store: one SQLite file in WAL mode, for one server process.
#pragma once

#include "Store.h"

std::unique_ptr<Store> openSqliteStore(const std::filesystem::path& file, std::string& error);
