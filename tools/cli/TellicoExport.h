// export --format tellico: the records as Tellico collections (exchange/ExportTellico),
// one file per kind or one chosen kind, with the closing summary on standard output.
#pragma once

#include <string>
#include <vector>

class TNMediaList;

namespace cli {

// typ 0: every kind that has records, each into "OUT-audio.tc"...; 1..3 that kind into
// `soubor`. The exit code.
int ExportujTellico(const TNMediaList& db, const std::vector<int>& vyber, const std::string& soubor,
                    int typ);

}  // namespace cli
