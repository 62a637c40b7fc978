// The embedded store: one SQLite file in WAL mode, for one server process.
#pragma once

#include "Store.h"

// `beside`: for the operator's commands beside a serving server (no lock, one reader).
std::unique_ptr<Store> openSqliteStore(const std::filesystem::path& file, bool beside,
                                       std::string& error);
