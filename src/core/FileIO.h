// Whole-file reads and safe writes. Every data file is read into memory first and
// decoded from there; every write goes to a temporary file beside the target that is
// renamed over it only when all bytes were written, so a failed save keeps the old file.
#pragma once

#include <QString>
#include <string>

namespace fileio {

bool readWholeFile(const QString& path, std::string& out);
bool writeFileAtomic(const QString& path, std::string_view data);

// Tests make the next writes fail on purpose, as a full disk would.
void failWritesForTests(bool fail);

}  // namespace fileio
