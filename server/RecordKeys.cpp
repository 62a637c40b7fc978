/*
 * Supplies the one constant table that decides which query parameters of a record are read and how
 * each is parsed. recordKeys() hands it out as a span, and saveRecord walks it row by row,
 * skipping rows of other record types and keys the request lacks.
 */
#include "RecordKeys.h"

namespace {

constexpr KeyKind T = KeyKind::Text, N = KeyKind::Number, F = KeyKind::Flag;

// A row holds a single type, so a key shared by two of the three types needs two rows: "OSA"
// stands under 1 and under 2, and a record matches at most one of them. Row order is also the
// order in which saveRecord stores the fields.
constexpr RecordKey kKeys[] = {
    {"Nazev", T, 0},
    {"PuvodniNazev", T, 0},
    {"Interpret", T, 0},
    {"DatumVydaniDen", N, 0},
    {"DatumVydaniMesic", N, 0},
    {"DatumVydaniRok", N, 0},
    {"Jazyk", T, 0},
    {"ZemePuvodu", T, 0},
    {"Poznamka", T, 0},
    {"Popis", T, 0},
    {"Hodnoceni", N, 0},
    {"Homepage", T, 0},
    {"FanClubHomepage", T, 0},
    {"Kategorie", T, 0},
    {"Keywords", T, 0},
    // audio
    {"Vydavatel", T, 1},
    {"WwwStrankyVydavatele", T, 1},
    {"OSA", T, 1},
    // video
    {"Distributor", T, 2},
    {"WwwStrankyDistributora", T, 2},
    {"Producent", T, 2},
    {"Namet", T, 2},
    {"Scenar", T, 2},
    {"Kamera", T, 2},
    {"Hudba", T, 2},
    {"Zvuk", T, 2},
    {"OSA", T, 2},
    {"WwwStrankyIMDB", T, 2},
    {"Delka", N, 2},
    {"Barevny", F, 2},
    // book
    {"TypKnihy", N, 3},
    {"WwwStrankyAutora", T, 3},
    {"NarodnostAutora", T, 3},
    {"DatumNarozeniAutoraDen", N, 3},
    {"DatumNarozeniAutoraMesic", N, 3},
    {"DatumNarozeniAutoraRok", N, 3},
    {"UdajeOAutorovi", T, 3},
    {"JmenoPrekladatele", T, 3},
    {"JmenoIlustratora", T, 3},
    {"Nakladatelstvi", T, 3},
    {"WwwStrankyNakladatelstvi", T, 3},
    {"ISBN", T, 3},
    {"CisloVydani", N, 3},
    {"DatumVydaniOriginaluDen", N, 3},
    {"DatumVydaniOriginaluMesic", N, 3},
    {"DatumVydaniOriginaluRok", N, 3},
    {"FormatKnihy", T, 3},
    {"PocetStran", N, 3},
    {"Desky", N, 3},
    {"Vazba", N, 3},
    {"Papir", N, 3},
    {"PapirovaObalka", F, 3},
    {"Zalozka", F, 3},
    {"ViceSvazkovaKniha", F, 3},
    {"PocetSvazku", N, 3},
    {"ObsahujeObrazky", N, 3},
    {"KnihaJeBarevna", F, 3},
};

}  // namespace

std::span<const RecordKey> recordKeys() {
  // The span points into the static table, so it stays valid for the whole run and nothing is
  // copied.
  return kKeys;
}
