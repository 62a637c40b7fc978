/*
 * Works out the loan state step by step and returns what is known so far: a lent record whose loan
 * is not found has pujceno true and pujcka -1.
 */
#include "PujckaZaznamu.h"

#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

StavPujcky ZjistiPujcku(TNMediaList& db, const TNMediaItem& zaznam, int napoveda) {
  StavPujcky s;
  s.pujceno = zaznam.Pujceno;
  if (!s.pujceno) return s;
  // The hint counts only when the id there matches; otherwise the record is searched for by id.
  const bool trefa = napoveda >= 0 && napoveda < db.Pocet() && db[napoveda].ID == zaznam.ID;
  const int i = trefa ? napoveda : db.NajdiZaznam(zaznam.ID);
  if (i < 0) return s;
  const int p = db.NajdiPujckuZaznamu(db[i]);
  if (p < 0) return s;
  const TNMediaPujcka& pujcka = db.Pujcky()[p];
  s.pujcka = p;
  s.idPujcky = pujcka.ID;
  s.jmeno = pujcka.CeleJmeno;
  s.pujcenoDne = pujcka.PujcenoDne;
  s.maVratitDne = pujcka.MaVratitDne;
  return s;
}

void PoUpravePujcky(TNMediaList& db, TNMediaItem& zaznam, uint32_t idPujcky) {
  const TNMediaPujcky& pujcky = db.Pujcky();
  const int p = pujcky.NajdiPujcku(idPujcky);
  // An unknown loan id leaves the flag unchanged.
  if (p >= 0) zaznam.Pujceno = !pujcky[p].Vraceno;
}
