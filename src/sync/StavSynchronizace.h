// StavSynchronizace: what a database remembers of its sync, in a small SQLite file
// beside it (`sbirka.dtb.sync`): the server and account, the device token (sealed with
// OchranaDat, never plain), the last sequence pulled, the mapping of local record ids to
// the collection's global ids with the version and the last synced copy of each (the
// base of the next merge), the deletions made since the last sync, the conflicts the
// user has not resolved yet, and the hashes of the cover pictures. A database without
// the file is not synced at all.
//
// Each change is its own SQLite transaction unless the caller groups them between
// Zacni() and Potvrd(); a run that fails before Potvrd() leaves the file as it was.
// One thread at a time.
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class OchranaDat;

class StavSynchronizace {
 public:
  // A document's base as the JSON text the file holds, read only when it is asked for:
  // opening the state of a large collection reads no JSON, and an unchanged base is
  // written back as it was read.
  class Zaklad {
   public:
    Zaklad() = default;
    Zaklad(const QJsonObject& o) : objekt_(o) {}  // NOLINT: used as the object it holds
    // With its compact text (empty: written when needed).
    Zaklad(const QJsonObject& o, QByteArray text) : text_(std::move(text)), objekt_(o) {}
    static Zaklad ZTextu(QByteArray text) {
      Zaklad z;
      z.text_ = std::move(text);
      z.precteno_ = false;
      return z;
    }
    // Its text read from the file only when it is first asked for.
    using Cteni = std::function<QByteArray()>;
    static Zaklad Odlozeny(Cteni cteni) {
      Zaklad z;
      z.cteni_ = std::move(cteni);
      z.precteno_ = false;
      return z;
    }
    const QJsonObject& Objekt() const {
      if (!precteno_) {
        objekt_ = QJsonDocument::fromJson(text()).object();
        precteno_ = true;
      }
      return objekt_;
    }
    operator const QJsonObject&() const { return Objekt(); }  // NOLINT
    QJsonValue value(const QString& klic) const { return Objekt().value(klic); }
    bool isEmpty() const { return Objekt().isEmpty(); }
    friend bool operator==(const Zaklad& a, const Zaklad& b) { return a.Objekt() == b.Objekt(); }
    friend bool operator==(const Zaklad& a, const QJsonObject& b) { return a.Objekt() == b; }
    friend bool operator==(const QJsonObject& a, const Zaklad& b) { return a == b.Objekt(); }
    // The compact JSON text, as read or written now.
    QByteArray Text() const {
      const QByteArray& t = text();
      return !t.isEmpty() ? t : QJsonDocument(objekt_).toJson(QJsonDocument::Compact);
    }

   private:
    const QByteArray& text() const {
      if (cteni_) text_ = std::exchange(cteni_, nullptr)();
      return text_;
    }
    mutable QByteArray text_;
    mutable Cteni cteni_;
    mutable QJsonObject objekt_;
    mutable bool precteno_ = true;
  };

  // One synced document: a record ("zaznam"), a loan ("vypujcka") or a lookup list
  // ("ciselnik", mistni 0, the global id its name).
  struct Dokument {
    QString druh;
    QString globalni;
    int32_t mistni = 0;
    int64_t verze = 0;  // 0: created here, not yet accepted by the server
    Zaklad zaklad;      // the last copy both sides had; empty while verze is 0
    QString otisk;      // what tells the local record apart from one that reused its id
    QString obsah;      // hash of the record's stored bytes when it matched the base
  };
  struct Rozpor {
    int64_t id = 0;
    QString druh, globalni;
    QString nazev;  // the record's title when the conflict arose, for the list
    QString pole;
    QJsonValue pouzita, odlozena;
  };

  StavSynchronizace() = default;
  ~StavSynchronizace();
  StavSynchronizace(const StavSynchronizace&) = delete;
  StavSynchronizace& operator=(const StavSynchronizace&) = delete;

  static QString SouborStavu(const QString& databaze) { return databaze + ".sync"; }
  static bool Existuje(const QString& databaze);

  // Opens (with vytvorit also creates) the file; false with Chyba() when it cannot be.
  bool Otevri(const QString& soubor, bool vytvorit);
  bool JeOtevreno() const { return db_ != nullptr; }
  void Zavri();
  const QString& Chyba() const { return chyba_; }

  bool Zacni();
  bool Potvrd();
  void Zrus();

  QString Hodnota(const QString& klic) const;
  bool NastavHodnotu(const QString& klic, const QString& hodnota);
  QString Server() const { return Hodnota("server"); }
  QString Ucet() const { return Hodnota("ucet"); }
  int64_t PosledniSeq() const { return Hodnota("seq").toLongLong(); }
  bool NastavPosledniSeq(int64_t seq) { return NastavHodnotu("seq", QString::number(seq)); }
  // The device token, sealed in the file; empty when there is none or it cannot be opened.
  QString Token(const OchranaDat& ochrana) const;
  bool NastavToken(const OchranaDat& ochrana, const QString& token);

  // Documents of one kind by their global id.
  const std::map<QString, Dokument>& Dokumenty(const QString& druh) const;
  const Dokument* Najdi(const QString& druh, const QString& globalni) const;
  const Dokument* NajdiMistni(const QString& druh, int32_t mistni) const;
  bool UlozDokument(const Dokument& d);
  // Many at once (a sync run's new bases): their JSON is written on all cores.
  bool UlozDokumenty(const std::vector<const Dokument*>& dokumenty);
  bool OdeberDokument(const QString& druh, const QString& globalni);

  // The journal of records (or loans, druh "vypujcka") deleted here since the last
  // sync, by local id.
  bool PridejOdstranene(const std::vector<int32_t>& mistni, const QString& druh = "zaznam");
  std::vector<int32_t> Odstranene(const QString& druh = "zaznam") const;
  bool VymazOdstranene(int32_t mistni, const QString& druh = "zaznam");

  std::vector<Rozpor> Rozpory() const;
  bool PridejRozpor(Rozpor r);
  bool OdeberRozpor(int64_t id);
  // Conflicts of one document go when the document itself goes.
  bool OdeberRozporyDokumentu(const QString& druh, const QString& globalni);

  // The SHA-256 of each cover picture as its file was when it was read (size and
  // modification time in ms), so that a picture is read again only after it changed.
  struct Obrazek {
    QString soubor;
    int64_t velikost = 0;
    int64_t zmeneno = 0;
    QString sha256;
  };
  std::vector<Obrazek> Obrazky() const;
  bool UlozObrazek(const Obrazek& o);

  // The thumbnails that a conflict's lost value names, kept while a conflict names them:
  // choosing that value later needs no server.
  bool UlozNahledRozporu(const QString& sha256, std::string_view bajty);
  std::optional<std::string> NahledRozporu(const QString& sha256) const;

 private:
  bool proved(const char* sql);
  bool selhani(const char* kde);
  bool odeberNahledyBezRozporu();
  // The documents are read when first asked for: the window opens the state at every save
  // and deletion for a setting or the journal only.
  void nactiDokumenty() const;
  void zajistiDokumenty() const;
  bool ulozDokument(const Dokument& d, const QByteArray& zaklad);

  sqlite3* db_ = nullptr;
  // The open file for the bases read later; empty once it is closed.
  std::shared_ptr<sqlite3*> spojeni_;
  sqlite3_stmt* ulozDokument_ = nullptr;
  QString chyba_;
  mutable std::map<QString, std::map<QString, Dokument>> dokumenty_;
  mutable std::map<QString, std::map<int32_t, QString>> podleMistnich_;
  mutable std::atomic<bool> nacteno_{false};
  mutable std::mutex nacitani_;
};
