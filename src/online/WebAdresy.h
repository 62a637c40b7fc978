// Building and checking web addresses: the form encoding of query values, the
// referrer code appended to the product's pages, and the test that an address the
// server supplied is a web address before the browser gets it.
#pragma once

#include "core/TNString.h"

// Each byte of the Windows-1250 text: a space becomes "+", A-Z, a-z and 0-9 stay,
// any other byte becomes "%" and two upper-case hexadecimal digits.
TNString ZakodujUrl(const TNString& text);

// The address with "rf=" + the referrer code after "?" or, when it already has a
// query, after "&".
TNString AdresaSReferentem(const TNString& adresa, const TNString& kodReferenta);

// True for an http or https address with a host; anything else (a local path, a
// program, another scheme) is not a web page.
bool JeWebovaAdresa(const TNString& adresa);
