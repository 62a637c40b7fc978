/*
 * Decides from the return flag and the due date whether a loan is overdue, counts such loans and
 * words the count.
 */
#include "PoTerminu.h"

#include "core/PocetTvaru.h"
#include "loans/TNMediaPujcky.h"

bool JePoTerminu(const TNMediaPujcka& pujcka, const QDate& dnes) {
  if (pujcka.Vraceno) return false;
  const TNDatumCas& d = pujcka.MaVratitDne;
  // A date that does not exist, such as 0/0/0, is invalid and never overdue; a loan due today is
  // not overdue either.
  const QDate termin(d.Rok, d.Mesic, d.Den);
  return termin.isValid() && termin < dnes;
}

int PocetPoTerminu(const TNMediaPujcky& pujcky, const QDate& dnes) {
  int n = 0;
  for (int i = 0; i < pujcky.Pocet(); ++i)
    n += JePoTerminu(pujcky[i], dnes) ? 1 : 0;
  return n;
}

QString PocetVypujcek(int pocet) {
  return QString::fromStdString(PocetTvaru(pocet, "výpůjčka", "výpůjčky", "výpůjček"));
}

QString TextPoTerminu(int pocet) {
  return QStringLiteral("Po termínu: ") + PocetVypujcek(pocet);
}
