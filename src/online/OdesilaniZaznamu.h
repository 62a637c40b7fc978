// OdesilaniZaznamu: the background upload of the records the user allows to be sent,
// one record per step. The online thread calls Krok while its upload request flag is
// set; the main window's clock timer calls Tik once a second.
//
// Thread-safety: Krok reads the chosen record and the lookup lists and writes the
// answer back under TNMediaList::Zamek, but sends without holding it. A record changed
// while its upload was under way keeps waiting (its new content goes in a later step).
// A record the server refuses (an HTTP 4xx answer without "IDZaznamu", or a request too
// long to send) is skipped until its request changes, so that it blocks no other record.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "core/TNString.h"

class TNMediaItem;
class TNMediaList;
class WebKlient;

class OdesilaniZaznamu {
 public:
  static constexpr std::string_view kSkript = "uloz-mediaitem.php";
  // libcurl sends no request over 1 MiB (address and headers together).
  static constexpr size_t kNejdelsiPozadavek = 1000000;
  static constexpr int32_t kPauzaKroku = 15;

  // idInstalace is read at every step (the online thread's login may change it).
  OdesilaniZaznamu(TNMediaList& db, const WebKlient& web, std::function<int32_t()> idInstalace);

  // The pause counter: a step runs only at kPauzaKroku or more.
  std::atomic<int32_t> Pauza{kPauzaKroku};
  // The clock timer's tick: one more while the counter lies between 1 and 14.
  void Tik();

  enum class Vysledek { Pauza, Nic, Prijato, Ceka, Odmitnuto };
  // One upload step: at most one record is sent. Nothing while paused, nor while the
  // database waits for its password or is open read-only.
  Vysledek Krok();

  // The script's name and query for a record; empty for a record without its type part.
  static TNString Pozadavek(const TNMediaList& db, const TNMediaItem& z, int32_t idInstalace);

 private:
  int vyber() const;
  void zapisOdpoved(int32_t id, const TNString& pozadavek, int32_t idZaznamu);

  TNMediaList& db_;
  const WebKlient& web_;
  std::function<int32_t()> idInstalace_;
  // Record id -> hash of the request the server refused (online thread only).
  std::unordered_map<int32_t, size_t> odmitnute_;
};
