// OchranaDat: per-user protection of remembered passwords in the settings file.
// Values are sealed with libsodium's secretbox under a random key kept in a file
// that only its owner can read, so another account cannot read them from the file.
// The sealed form starts with a marker that tells it from an old plain value.
#pragma once

#include <QString>

#include "TNString.h"

class OchranaDat {
 public:
  static constexpr std::string_view kZnacka = "$vtlnbox1$";

  // keyFile: where the key lives (created on first use, owner-only).
  explicit OchranaDat(QString keyFile) : keyFile_(std::move(keyFile)) {}

  // The sealed form of a value; empty when no key can be had (the value is then not stored).
  TNString Chran(const TNString& hodnota) const;
  // The value of a stored text: a sealed form is opened (empty when it cannot be), any
  // other text is an old plain value and is returned as it is.
  TNString Odkryj(const TNString& ulozeno) const;
  static bool JeChraneno(const TNString& ulozeno);

  // The platform's default place for the key: the user's own configuration folder.
  static QString VychoziSouborKlice();

 private:
  bool nactiKlic(std::string& key, bool vytvorit) const;

  QString keyFile_;
};
