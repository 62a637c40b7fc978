// The dump of a database file (".dtb"): every section read by the model's own section
// readers into scratch objects, with none of the open's behaviour (no id repair, no
// rebuilt tab lists, no samples), then written as one JSON document.
#pragma once

#include "DumpCommon.h"

class TNMediaItem;
class TNMediaPujcka;

namespace cli::dump {

Odmitnuti Databaze(const Vstup& vstup, JsonWriter& w);

// One record and one loan in the dump's form.
void Zaznam(JsonWriter& w, const TNMediaItem& z);
void Pujcka(JsonWriter& w, const TNMediaPujcka& p);

}  // namespace cli::dump
