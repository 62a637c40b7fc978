// RecordKeys: the keys of a record that the upload sends and the auto-fill answers,
// in the order the program reads them, with the kind of value and the record type
// they belong to (0 for every type, 1 audio, 2 video, 3 book).
#pragma once

#include <span>

enum class KeyKind { Text, Number, Flag };

struct RecordKey {
  const char* name;
  KeyKind kind;
  int type;
};

std::span<const RecordKey> recordKeys();
