// The base address of the vendor's scripts: a setting ("AdresaServeru") whose default
// is the vendor's own address, so that a self-hosted or test server can stand in.
// Every script address is the base followed by the script name and its query.
#pragma once

#include <QString>
#include <optional>

#include "core/TNString.h"

class TNSetup;

// "http://" + vendor's host + "/produkty/software/vitrolan/app/"
TNString VychoziAdresaServeru();
// The setting, or the default while it is not set.
TNString AdresaServeru(const TNSetup& setup);
// Stores the setting (type 51); an empty text brings the default back.
void NastavAdresuServeru(TNSetup& setup, const TNString& adresa);
// A typed address as a base address: trimmed, http or https with a host, without a user,
// query or fragment, ending with "/" (the script's name follows it). Nothing for
// anything else, an empty text included.
std::optional<TNString> UpravAdresuServeru(const QString& text);
// The proxy test script on the host of the base address: scheme and host of the base
// + "/system/funkce/test-proxy.php".
TNString AdresaTestuProxy(const TNString& zakladniAdresa);
