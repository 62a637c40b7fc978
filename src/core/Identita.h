// The program's identity: product name, version, file prefix and application id.
// Fixed at build time; every data file name and server request is derived from them.
#pragma once

#include <QString>
#include <string_view>

namespace identita {

inline constexpr std::string_view NazevProduktu = "Vitrolan";
inline constexpr int VerzeHlavni = 1;
inline constexpr int VerzeVedlejsi = 11;
inline constexpr int CisloVerze = 100 * VerzeHlavni + VerzeVedlejsi;
inline constexpr std::string_view PrefixAplikace = "vtln1";
inline constexpr int IDAplikace = 4;
// Title of the application: the single-instance lock and the window lookup use it.
inline constexpr std::string_view TitulAplikace = "Orbenta Vitrolan";
// Folder of the maker inside the per-user application-data folder.
inline constexpr std::string_view SlozkaVyrobce = "Halvorsk";
// The vendor's host; the server base address and the product page are built from it.
inline constexpr std::string_view VychoziServer = "www.halvorsk.cz";

// "vtln1" and "Halvorsk" as paths take them.
QString Prefix();
QString Vyrobce();
// "Vitrolan 1"
QString SlozkaAplikace();
// "1.11"
QString VerzeText();
// "111"
QString CisloVerzeText();
// "Vitrolan 1.11": the short title of the windows.
QString KratkyTitulek();
// Base address of the vendor's scripts: "http://" + host + "/produkty/software/vitrolan/app/".
QString ZakladniAdresa(const QString& host);
// The product's web page, the default of the setting Homepage.
QString DomovskaStranka(const QString& host);
// File name of a per-user data file: "vtln1." + name.
QString SouborDat(std::string_view name);

}  // namespace identita
