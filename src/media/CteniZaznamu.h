// Reading the records of a database file. A large file is read on two threads: the
// second first runs through the records before its share checking only, which is much
// cheaper than decoding, to find where its share starts.
#pragma once

#include <vector>

#include "media/TNMediaItem.h"

class ByteReader;
class TextArena;

namespace cteni_zaznamu {

// Reads pocet records of file version verze into zaznamy (emptied first); their texts
// and undecoded lists go to texty. With buffer, the writable memory that in reads, texty
// packs them into it over the bytes already read; the caller then hands the buffer to
// texty. False when any record fails; the reader then stays failed. On success the
// reader stands after the last record.
bool NactiZaznamy(ByteReader& in, int verze, size_t pocet, std::vector<TNMediaItem>& zaznamy,
                  TextArena& texty, char* buffer = nullptr);

}  // namespace cteni_zaznamu
