// Finding the items of one array of a JSON document without parsing them, so that a
// large document's records can be parsed one by one on several threads. The scan only
// follows strings and brackets; whatever it finds is parsed properly afterwards, and a
// document it cannot follow is left to the whole parse, which names the fault.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace vymena {

struct PolozkyPole {
  size_t zacatek = 0;  // the array's '['
  size_t konec = 0;    // just past its ']'
  std::vector<std::string_view> polozky;
};

// The array under `klic` of the top-level object; nothing when the text is not such an
// object or the key is missing or not an array.
std::optional<PolozkyPole> NajdiPolozky(std::string_view json, std::string_view klic);

}  // namespace vymena
