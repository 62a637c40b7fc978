// Cover pictures that a catalogue keeps as files beside its own file: a path relative to
// the file's folder, an absolute path or a file address. Each is read once, at most
// 16 MB, and the pictures of one import together at most 256 MB, since every record
// holds its own copy and a file may name one large picture for any number of entries.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <string>

namespace vymena {

class ObrazkyZDisku {
 public:
  static constexpr size_t kMaxObrazek = 16u << 20;
  static constexpr size_t kMaxCelkem = 256u << 20;

  // `soubor`: the catalogue's path; empty looks for nothing.
  explicit ObrazkyZDisku(const QString& soubor) : soubor_(soubor) {}

  // The picture `nazev` names, also looked for in each of `slozky` (folder names beside the
  // file). True with the bytes in `obrazek`; false with the reason in `chyba` when it is
  // missing, too large, unreadable or past the budget.
  bool Prirad(const QString& nazev, const QStringList& slozky, std::string& obrazek,
              std::string& chyba);

  // The same for bytes found elsewhere (inside the file): only the budget is checked.
  bool PriradData(const std::string& data, std::string& obrazek, std::string& chyba);

 private:
  struct Precteny {
    std::string data;
    std::string chyba;
  };
  const Precteny& precti(const QString& nazev, const QStringList& slozky);

  QString soubor_;
  std::map<QString, Precteny> precteny_;
  size_t celkem_ = 0;
};

}  // namespace vymena
