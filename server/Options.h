// The command line of vitrolan-server (see README.md).
#pragma once

#include <filesystem>
#include <string>

struct Options {
  int port = -1;
  std::string listen = "127.0.0.1";
  std::filesystem::path data = "vitrolan-server-data";
  std::filesystem::path content;  // empty: the data folder
  std::filesystem::path key;      // empty: signing.key in the data folder
  std::string homepage;
  std::string database;  // empty: SQLite in the data folder
  int threads = 16;
  int maxConnections = 4096;
  int connectionsPerAddress = 64;  // 0: no cap
  int requestTimeout = 10;         // seconds for a whole request to arrive
  std::string logLevel = "info";
  int requestLogEvery = 1;  // a line for every N-th request (and every failed one); 0: none
  int dbConnections = 16;
  double rateLimit = 20;      // requests a second per client address; 0: no limit
  std::string addressHeader;  // set by the reverse proxy: the client's address
};

// False when the command line is not understood.
bool parseOptions(int argc, char** argv, Options& o);
const char* usage();
