// PrevodJson: the program's record document for the sync, the complete JSON form of one
// record (vymena::ZaznamDoJson) without what belongs to this computer only: the local
// id, the loan link, the state of the upload to the vendor's server and the names of
// picture files. Those keep their local values when a document is read back. A cover's
// thumbnail is named by the SHA-256 of its bytes; the bytes wait in a cache until they
// are uploaded, and fetched ones wait there until a record takes them. A cover's picture
// file is named by the SHA-256 of the file ("Obrazek") once the run opened the store of
// pictures (SkladObrazku); read back, the cover takes the file here with those bytes.
#pragma once

#include <map>
#include <mutex>

#include "ObrazkySynchronizace.h"
#include "PrevodZaznamu.h"

class TNMediaItem;

class PrevodJson : public PrevodZaznamu {
 public:
  QJsonObject DoJson(const TNMediaList& db, int index) const override;
  bool ZJson(TNMediaList& db, const QJsonObject& dokument, int index) const override;
  QString KlicZmeny() const override { return QStringLiteral("Zmeneno"); }
  QString KlicNazvu() const override { return QStringLiteral("Nazev"); }
  std::vector<QString> Obaly(const QJsonObject& dokument) const override;
  std::optional<std::string> BajtyObalu(const QString& hash) const override;
  void PridejObal(const QString& hash, std::string bajty) override;
  std::vector<QString> Obrazky(const QJsonObject& dokument) const override;
  ObrazkySynchronizace* SkladObrazku() override { return &obrazky_; }
  QStringList VezmiOznameni() override;

  // The thumbnail hashes anywhere in a value (a document, or a field's value such as the
  // list of covers).
  static std::vector<QString> NahledyVHodnote(const QJsonValue& hodnota);

  // The keys of a record's document that stay on this computer.
  static const QStringList& MistniPole();

 private:
  void oznam(const TNMediaItem& z, ObrazkySynchronizace::Duvod duvod) const;

  mutable std::mutex mutex_;
  mutable std::map<QString, std::string> obaly_;
  mutable ObrazkySynchronizace obrazky_;
  mutable QStringList oznameni_;
};
