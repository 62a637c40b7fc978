// WebPages: the HTML of the web view of a collection, made from what the store gives.
// Every page is a whole document in Czech that works without scripts; texts go in
// through html::fill or html::escape only. The shared view is the owner's view without
// the private fields (prices, loans, notes, where a record is kept) and without the
// owner's menu.
#pragma once

#include <string>
#include <vector>

#include "Json.h"
#include "WebData.h"

namespace webpages {

// Who looks: the owner (base "/sbirka/") or a visitor of a shared link ("/s/TOKEN/").
struct Viewer {
  std::string base;
  bool owner = false;
  std::string csrf;  // the owner's form token
  std::string who;   // the account's name, or the link's name
  int64_t account = 0;
};

// The list's request as the form sends it (its texts as typed, for the form again).
struct ListRequest {
  std::string q, typ, kategorie, pujceno, razeni;
  int64_t strana = 1;
  static constexpr int kPerPage = 50;
  // The store's query of it; unknown values count as not set.
  WebQuery query() const;
  // This request's query string for another page ("?q=...&strana=N"), escaped for a URL.
  std::string link(int64_t page) const;
};

// A loan as the loans page shows it.
struct LoanRow {
  int typ = 0;
  std::string nazev, kdo, pujceno, vratit;  // dates "RRRR-MM-DD"
  bool poTerminu = false;                   // overdue
};

std::string loginPage(const std::string& error, const std::string& name);
std::string listPage(const Viewer& v, const ListRequest& r, const WebPage& page,
                     const std::vector<std::string>& categories);
// Only the part of the list page that the search script puts in place of the old one is
// the element "vysledky"; the script takes it from the whole page.
std::string recordPage(const Viewer& v, const JsonValue& record);
// The loans not returned of the loan documents, overdue first, then by the due date.
std::vector<LoanRow> openLoans(const std::vector<JsonValue>& loans, const std::string& today);
std::string loansPage(const Viewer& v, const std::vector<LoanRow>& loans);
// The owner's shared links; `created` is the path of a link just made (shown once).
std::string linksPage(const Viewer& v, const std::vector<WebKey>& links,
                      const std::string& created);
std::string messagePage(const Viewer* v, const std::string& title, const std::string& text);

}  // namespace webpages
