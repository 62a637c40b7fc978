// Finding a record the user may be about to add a second time: a record of the same
// type whose title reads the same without regard to case, accents and surrounding
// spaces, and, when a year is given, with the same release year. Deleted records do
// not count. Reads titles only, which only the user-interface thread changes.
#pragma once

#include <cstdint>

#include "core/TNString.h"

class TNMediaList;

// Index of the first such record other than `krome`, or -1 (also for an empty title).
int NajdiPodobnyZaznam(const TNMediaList& db, int typ, const TNString& nazev, int32_t rok,
                       int krome = -1);
// The quiet warning line naming that record.
TNString UpozorneniNaPodobny(const TNMediaList& db, int index);
