// PrevodZaznamu: how Synchronizace turns a record into its JSON document and back. The
// program uses the complete JSON form of one record (covers by content hash, lookup
// lists by name); tests may give a smaller one. Called on the thread that holds the
// database.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

class ObrazkySynchronizace;
class TNMediaList;

class PrevodZaznamu {
 public:
  virtual ~PrevodZaznamu() = default;
  // The document of the record at `index`.
  virtual QJsonObject DoJson(const TNMediaList& db, int index) const = 0;
  // Fills the record at `index` from a document; its local id stays. False when the
  // document cannot be a record (the record is left as it was).
  virtual bool ZJson(TNMediaList& db, const QJsonObject& dokument, int index) const = 0;
  // The key of the change time in a document (its values sort as texts) and of the title.
  virtual QString KlicZmeny() const = 0;
  virtual QString KlicNazvu() const = 0;

  // Covers travel apart, by the hex SHA-256 of their bytes: the hashes a document names,
  // the bytes of one that this side has, and bytes fetched from the server.
  virtual std::vector<QString> Obaly(const QJsonObject& dokument) const {
    (void)dokument;
    return {};
  }
  virtual std::optional<std::string> BajtyObalu(const QString& hash) const {
    (void)hash;
    return std::nullopt;
  }
  virtual void PridejObal(const QString& hash, std::string bajty) {
    (void)hash;
    (void)bajty;
  }
  // Full-size pictures travel apart too, by the hash of their files' bytes: the hashes a
  // document names and this side's pictures (none: the pictures stay on each computer).
  virtual std::vector<QString> Obrazky(const QJsonObject& dokument) const {
    (void)dokument;
    return {};
  }
  virtual ObrazkySynchronizace* SkladObrazku() { return nullptr; }
  // What the user should hear about pictures that could not travel, since the last call.
  virtual QStringList VezmiOznameni() { return {}; }
};
