// Simulation: many installations talking to vitrolan-server at once, as the program
// does: logins, news, auto-fill queries and record uploads (new records and records
// changed and uploaded again). Every accepted upload is remembered, so that afterwards
// each can be looked up to prove that nothing was lost or stored twice.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Latencies.h"

enum class Script { Login, News, AutoFill, Upload, Count };
const char* scriptName(Script s);

struct LoadSettings {
  std::string host = "127.0.0.1";
  int port = 0;
  int connections = 16;
  int64_t maxRequests = 200000;
  double maxSeconds = 20;
  bool loginsOnly = false;
  int installationsPerConnection = 20;
  unsigned seed = 1;
  int slowClients = 0;      // beside the load: requests sent a byte a second
  int idleConnections = 0;  // beside the load: connections that send nothing
  bool sync = false;        // the sync of accounts' collections instead (SyncLoad.h)
  int accounts = 1000;
  bool bulk = false;  // the first sync of one large collection (SyncLoad.h)
  int records = 100000;
};

// One record as the simulation knows it.
struct Upload {
  int64_t id = 0;
  int type = 1;
  std::string title;  // the Windows-1250 form, URL-encoded
  int accepted = 0;   // version of the description last answered with the record's id
  int attempted = 0;  // last version sent, answered or not
};

struct LoadResult {
  Latencies scripts[static_cast<int>(Script::Count)];
  double seconds = 0;
  std::vector<Upload> uploads;  // accepted ones
  std::vector<std::string> problems;
};

struct Verification {
  int64_t checked = 0, lost = 0, duplicated = 0, wrong = 0, idsReused = 0;
  std::vector<std::string> problems;
  bool ok() const { return lost == 0 && duplicated == 0 && wrong == 0 && idsReused == 0; }
};

LoadResult runLoad(const LoadSettings& s);
Verification verify(const LoadSettings& s, const std::vector<Upload>& uploads);
