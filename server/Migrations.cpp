/*
 * Works on one dialect at a time: collects its migrations, checks their numbering, reads the
 * stored version and runs what lies above it through the caller's callbacks. Nothing here undoes
 * work, so after false the caller must roll back.
 */
#include "Migrations.h"

#include <ctime>
#include <vector>

bool runMigrations(std::string_view dialect, const MigrationSteps& steps, std::string& error) {
  std::vector<const Migration*> list;
  for (const Migration& m : allMigrations()) {
    if (m.dialect != dialect) continue;
    // The third match must have number 3; a gap, duplicate or swap stops before the database is
    // touched.
    if (m.number != static_cast<int>(list.size()) + 1) {
      error = std::string("schema upgrade ") + m.file + " is out of sequence";
      return false;
    }
    list.push_back(&m);
  }
  if (!steps.exec(kVersionTable)) {
    error = "cannot create the table of schema versions";
    return false;
  }
  // Read after kVersionTable has run, since the query needs that table.
  const std::optional<int64_t> applied = steps.appliedVersion();
  if (!applied) {
    error = "cannot read the schema version";
    return false;
  }
  if (*applied > static_cast<int64_t>(list.size())) {
    error = "the database has schema version " + std::to_string(*applied) +
            ", newer than this server knows (" + std::to_string(list.size()) + ")";
    return false;
  }
  for (const Migration* m : list) {
    if (m->number <= *applied) continue;
    if (!steps.exec(m->sql) || !steps.markApplied(m->number, std::time(nullptr))) {
      error = std::string("schema upgrade ") + m->file + " failed";
      return false;
    }
  }
  return true;
}
