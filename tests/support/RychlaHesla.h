// Included by test programs that hash many passwords: libsodium's smallest cost keeps
// them quick; the stored form and the checks stay those of the program.
#pragma once

#include "core/HesloHash.h"

inline const bool kRychlaHesla = (heslo::MinimalniNarocnostProTesty(true), true);
