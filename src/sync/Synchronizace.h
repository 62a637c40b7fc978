// Synchronizace: one sync run of an open database with the collection on the server.
// It goes in four steps so that the window never waits for the network: Stahni and
// Odesli only talk to the server (any thread), Sluc and Dokonci change the database
// (the thread that owns it). Proved runs them one after another.
//
//   Stahni   pulls every change after the last sequence, page by page
//   Sluc     merges them into the records against the base copies, finds the local
//            changes, gives new records their global ids and stores those mappings
//            before anything is pushed (a lost answer never doubles a record)
//   Odesli   pushes the changes; a conflict answer is merged and pushed again
//   Dokonci  puts the merged results into the records, saves the database and only
//            then the new bases, the sequence and the conflicts
//
// A run that fails at any step leaves the database file and the sync state as they
// were (apart from the mappings of new records), so the next run does it again.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "KlientSynchronizace.h"
#include "StavSynchronizace.h"

class TNMediaList;
class TNMediaItem;
class PrevodZaznamu;

class Synchronizace {
 public:
  Synchronizace(StavSynchronizace& stav, KlientSynchronizace& klient, PrevodZaznamu& prevod)
      : stav_(stav), klient_(klient), prevod_(prevod) {}

  // Progress for the status bar: a short text, called from the step that runs.
  std::function<void(const QString&)> Prubeh;
  // Saves the database file; Dokonci stores the sync state only when it succeeded.
  std::function<bool()> UlozDatabazi;

  bool Stahni();
  bool Sluc(TNMediaList& db);
  bool Odesli();
  bool Dokonci(TNMediaList& db);
  bool Proved(TNMediaList& db);
  // Before Stahni (Proved does it): the covers folder and the pictures the records name,
  // so the run can send and fetch full-size pictures (SynchronizaceObrazku.cpp).
  void PripravObrazky(TNMediaList& db);

  // Why the run stopped (Czech, for the user), and whether the server was out of reach
  // (the changes then wait for the next run).
  const QString& Chyba() const { return chyba_; }
  bool BezSpojeni() const { return bezSpojeni_; }
  // What the user should be told about the run (an edit that beat a deletion).
  const QStringList& Oznameni() const { return oznameni_; }
  int PocetStazenych() const { return static_cast<int>(stazene_.size()); }
  int PocetOdeslanych() const { return odeslano_; }
  int PocetRozporu() const { return static_cast<int>(rozpory_.size()); }

  // The first sync of a computer that has records: merge them with the server's
  // collection (false) or replace them by it (true, the records and loans go before the
  // pull).
  static void NahraditMistni(TNMediaList& db);
  static QString NoveGlobalniId();
  // What tells a record from another that later got the same local id.
  static QString Otisk(const TNMediaItem& z);
  // A hash of the record's stored bytes: a record whose bytes match the ones it had when
  // it matched its base has no change to send.
  static QString Obsah(const TNMediaItem& z);
  // The three-way merge of a lookup list's names: added on either side stays, removed
  // on one side goes.
  static QJsonObject SlucCiselnik(const QJsonObject& zaklad, const QJsonObject& moje,
                                  const QJsonObject& jejich);

 private:
  struct Odchozi {
    QString id;
    int32_t mistni = 0;
    int64_t zaklad = 0;
    QJsonObject zakladniDokument;  // the base the change was made against
    QJsonObject dokument;
    bool smazano = false;
    QJsonObject mistniPredtim;  // the record's document when it was read, to see later edits
    bool zapsatMistne = false;  // the merged document is to go into the record
    QString obsahPredtim;       // the record's bytes then (Obsah)
    QString druh = QStringLiteral("zaznam");
    QByteArray text{};  // the compact JSON of dokument as last pushed
  };

  bool selhalo();
  bool stahniObaly(const QJsonObject& dokument);
  bool nahrajObaly(const std::vector<Odchozi>& fronta);
  void obalOdeslan();
  int najdi(const TNMediaList& db, const StavSynchronizace::Dokument& d) const;
  void indexuj(const TNMediaList& db);
  int pozice(int32_t id) const;
  void priprav(const TNMediaList& db, const std::vector<bool>& potrebujeJson,
               const std::vector<const QString*>& stejnyObsah);
  std::vector<bool> potrebujiJson(const TNMediaList& db,
                                  std::vector<const QString*>& stejnyObsah) const;
  bool pripraveno(const TNMediaList& db, int i) const;
  void zapomen(int i);
  QJsonObject dokument(const TNMediaList& db, int i);
  QString obsah(const TNMediaList& db, int i) const;
  int vytvor(TNMediaList& db, const QJsonObject& dokument);
  QJsonObject mistni(TNMediaList& db, int i, const QJsonObject& zaklad);
  void slucStazeny(TNMediaList& db, const KlientSynchronizace::Zmena& z);
  void slucMistni(TNMediaList& db);
  void novyZaklad(const QString& id, int32_t mistni, int64_t verze,
                  const StavSynchronizace::Zaklad& zaklad, const QString& otisk,
                  const QString& obsah = QString(), const QString& druh = QStringLiteral("zaznam"));
  static QString otiskCiselniku(const TNMediaList& db);
  void mapujVytvoreny(const QString& id, const TNMediaItem& z, int64_t verze,
                      const QJsonObject& zaklad);
  bool ulozVytvorene(const TNMediaList& db);
  void zaznamenejRozpory(const QString& id, const QJsonObject& dokument, const QJsonObject& zaklad,
                         const QJsonObject& moje, const QJsonObject& jejich, QJsonObject& vysledek,
                         const QString& druh = QStringLiteral("zaznam"));
  bool novejsi(const QJsonObject& a, const QJsonObject& b) const;
  // Loans (SynchronizacePujcek.cpp) travel as "vypujcka" documents after the records,
  // each naming the global id of the record it lends.
  void indexujPujcky(const TNMediaList& db);
  QJsonObject dokumentPujcky(const TNMediaList& db, int i) const;
  QString zaznamPujcky(uint32_t cislo) const;
  static QString obsahPujcky(const QJsonObject& dokument);
  void pripojPujcky(TNMediaList& db, const std::vector<QString>* jen);
  int jinaOtevrenaPujcka(const TNMediaList& db, int zaznam, int32_t cislo) const;
  int32_t zapisPujcku(TNMediaList& db, int32_t cislo, const QJsonObject& dokument);
  void mapujPujcku(const QString& id, int32_t cislo, int64_t verze, const QJsonObject& zaklad);
  void odesliPujcku(Odchozi o);
  void slucStazenouPujcku(TNMediaList& db, const KlientSynchronizace::Zmena& z);
  void slucMistniPujcky(TNMediaList& db);
  void dokonciPujcku(TNMediaList& db, const Odchozi& o);
  void preskocVlastni(const std::vector<KlientSynchronizace::Vysledek>& vysledky);
  // Lookup lists (SynchronizaceCiselniku.cpp) travel as "ciselnik" documents after the
  // records and loans, their names merged as sets.
  void slucCiselniky(TNMediaList& db);
  bool dokonciCiselnik(TNMediaList& db, const Odchozi& o);
  // Full-size pictures (SynchronizaceObrazku.cpp) travel like the thumbnails, by hash.
  bool stahniObrazky(const QJsonObject& dokument);
  bool nahrajObrazky(const std::vector<Odchozi>& fronta);
  bool ulozObrazky();

  StavSynchronizace& stav_;
  KlientSynchronizace& klient_;
  PrevodZaznamu& prevod_;
  QString chyba_;
  bool bezSpojeni_ = false;
  QStringList oznameni_;
  std::vector<KlientSynchronizace::Zmena> stazene_;
  int64_t aktualni_ = 0;
  std::vector<Odchozi> odchozi_;
  std::vector<Odchozi> hotove_;
  std::set<QString> zpracovane_;
  // New bases by global id (a null otisk removes the mapping); written by Dokonci.
  std::map<QString, StavSynchronizace::Dokument> zaklady_;
  std::set<QString> odebrat_;
  std::vector<QString> vytvorene_;  // mapped by the merge, stored at its end
  std::set<QString> ulozene_;       // stored as zaklady_ holds them
  std::vector<int32_t> vymazatZOdstranenych_;
  std::vector<StavSynchronizace::Rozpor> rozpory_;
  std::set<int64_t> vlastniSeq_;
  int odeslano_ = 0;
  int odeslanoObalu_ = 0;  // thumbnails and pictures uploaded by this run
  bool starsiKopie_ = false;
  bool ciselnikyBezZmeny_ = false;
  std::unordered_map<int32_t, int> pozice_;  // local id -> index in the database
  // Prepared by priprav, by index in the database, valid while the id there is the same.
  std::vector<int32_t> pripraveneId_;
  std::vector<QString> pripraveneObsahy_;
  std::vector<QJsonObject> pripraveneDokumenty_;
  std::vector<int32_t> journal_;
  std::vector<int32_t> journalPujcek_;
  std::vector<int32_t> vymazatPujcky_;
  std::unordered_map<uint32_t, QString> zaznamPujcky_;  // loan number -> record's global id
  // Loans that are as their base (by its hash, the base not read): the record they name.
  std::unordered_map<uint32_t, QString> shodnePujcky_;
};
