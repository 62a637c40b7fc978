// WebData: what the store keeps for the web view of a synced collection. Each record
// document has a row of the web index (its list columns, a folded sort key and search
// text, its categories), written in the same transaction as the document, so the list,
// its search and paging never read the documents themselves. Sessions of the owner's
// pages and shared links are web keys: the store keeps only the SHA-256 of each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One record's row of the web index, made from its document (webindex::rowOf).
struct WebRow {
  std::string id;  // the document's global id
  int typ = 0;     // 1 audio, 2 video, 3 book
  std::string nazev, puvodni, interpret;
  int rok = 0;          // year of release; 0: none
  std::string pridano;  // "RRRR-MM-DD HH:MM:SS", when the record was created
  bool pujceno = false;
  bool prani = false;                // on the wish list: not owned yet
  bool skryto = false;               // in the deleted tab: not in the index
  std::string nahled;                // SHA-256 of the thumbnail, empty: none
  std::vector<std::string> obrazky;  // SHA-256 of every thumbnail and picture of its covers
  std::string razeni;                // the title folded, for sorting
  std::string hledat;                // title, original title and performer folded, for the search
  std::vector<std::string> kategorie;
};

enum class WebSort { Title, Year, Added };

struct WebQuery {
  std::vector<std::string> words;  // folded; every one must start a word of the record
  int typ = 0;                     // 0: every type
  std::string kategorie;           // empty: any
  int pujceno = -1;                // -1 any, 0 not lent, 1 lent
  WebSort sort = WebSort::Title;
  bool descending = false;
  int64_t offset = 0;
  int limit = 50;
};

struct WebPage {
  int64_t total = 0;
  std::vector<WebRow> rows;
};

enum class WebKeyKind { Session = 1, Link = 2 };

struct WebKey {
  int64_t id = 0;
  WebKeyKind kind = WebKeyKind::Session;
  int64_t account = 0;
  std::string accountName;  // filled by the look-up
  std::string name;         // a link's name; empty for a session
  std::string csrf;         // a session's form token
  int64_t created = 0;
  int64_t expires = 0;  // seconds since 1970; 0: never
  bool revoked = false;
};
