// Reading the records of a database file. A large file is read on two threads: the
// second first runs through the records before its share checking only, which is much
// cheaper than decoding, to find where its share starts.
#pragma once

#include <vector>

#include "media/TNMediaItem.h"

class ByteReader;
class TextArena;

namespace cteni_zaznamu {

// Reads zaznamy.size() records of file version verze; their texts and undecoded lists
// go to texty. False when any record fails; the reader then stays failed. On success
// the reader stands after the last record.
bool NactiZaznamy(ByteReader& in, int verze, std::vector<TNMediaItem>& zaznamy, TextArena& texty);

}  // namespace cteni_zaznamu
