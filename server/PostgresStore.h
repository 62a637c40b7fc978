// The store on PostgreSQL (libpq): any number of server processes may share one
// database. The address is a libpq URI, "postgresql://user@host:port/database".
#pragma once

#include "Store.h"

std::unique_ptr<Store> openPostgresStore(const std::string& uri, int connections,
                                         std::string& error);

// The text with the address's password (as "user:password@" or "password=") put out of
// sight.
std::string redactPassword(std::string text, const std::string& uri);
// The address carries a password, which every user of the machine can read in the
// process list.
bool addressHasPassword(const std::string& uri);
