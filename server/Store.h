// Store: the server's SQLite database: installations, uploaded records with their
// fields, recommendations received and auto-fill requests that found nothing. Texts
// are stored in UTF-8. Every value reaches SQL as a bound parameter. One connection,
// guarded by a mutex: requests arrive on several threads.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

using Fields = std::vector<std::pair<std::string, std::string>>;

struct RecordData {
  int64_t installation = -1;
  int type = 0;
  Fields fields;  // key, UTF-8 value, in the order of RecordKeys
  // Folded forms of the title, original title and performer for the lookup.
  std::string searchTitle, searchOriginal, searchArtist;
};

enum class SearchBy { Title, Original, Artist };

struct Found {
  int64_t count = 0;
  int64_t id = 0;
  bool approved = false;
  Fields fields;
};

class Store {
 public:
  ~Store();
  // Opens or creates the database; false with `error` set when it cannot.
  bool open(const std::filesystem::path& file, std::string& error);

  // The installation's id: a known one is kept, anything else gets a new one.
  int64_t login(int64_t installation, int64_t version);
  void saveRecommendation(int64_t installation, const std::string& from, const std::string& to,
                          const std::string& message);
  // Updates the record `id` when this installation uploaded it, else adds a new one.
  // Returns the record's id, or -1 when the database failed.
  int64_t saveRecord(int64_t id, const RecordData& record);
  // Records of the type whose folded field equals the text or, when none does,
  // contains it: their count and the `offset`-th, approved ones and newer ones first.
  Found find(int type, SearchBy by, const std::string& folded, int64_t offset);
  void saveMiss(int64_t installation, int type, const std::string& title,
                const std::string& original, const std::string& artist);

 private:
  class Statement;
  bool exec(const char* sql);

  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};
