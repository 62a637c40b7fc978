// SyncLoad: many computers syncing their collections with vitrolan-server at once, one
// computer per account (the accounts "zatez1" ... "zatezN", password "zatez", made by
// the operator before). Each signs in, then pulls what changed since its last sequence
// number, pushes batches of new, edited and deleted records on the versions it holds,
// and uploads and fetches covers. Every accepted change is remembered; at the end each
// account's whole collection is pulled and compared with it: nothing lost, nothing
// doubled, no conflict where none can be, the sequence without gaps.
#pragma once

#include "Simulation.h"

// Runs the load, prints its figures and the check; the exit status (0: all well).
int runSyncLoad(const LoadSettings& s, int accounts);

// One account ("zatez1"): `records` new records pushed as a first sync does, pulled
// whole by a second computer, then an incremental sync of 10 edits; prints the times.
int runBulkSync(const LoadSettings& s, int records);
