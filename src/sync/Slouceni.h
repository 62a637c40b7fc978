// Slouceni: the three-way merge of two versions of one JSON document against the copy
// both were made from (the base). A field changed on one side only takes that side's
// value; a field changed on both sides to different values is a conflict: the value of
// the side changed later is applied and the other is kept for the user to choose.
// Nested objects (a record's kind part) merge field by field; arrays (tracks, cast,
// chapters, covers) are single values, so a sub-list changed on one side only is taken
// whole. Pure functions, no state.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <vector>

namespace slouceni {

// One field changed on both sides.
struct Rozpor {
  QString pole;         // path of the field, nested names joined by '.'
  QJsonValue pouzita;   // the value now in the document (Undefined: the field is gone)
  QJsonValue odlozena;  // the other side's value, kept for the user
};

struct Vysledek {
  QJsonObject dokument;
  std::vector<Rozpor> rozpory;
  bool zmenaProMe = false;  // the result differs from my version (the other side's changes came in)
  bool zmenaProNe = false;  // the result differs from their version (mine have to go out)
};

struct Volby {
  // Which side wins a field changed on both: true when my change is the later one.
  bool mojeNovejsi = false;
  // Fields that follow the winning side without being a conflict (the change time).
  QStringList bezRozporu;
};

// base: the last copy both sides had (empty for a document new on both sides).
Vysledek Sloucit(const QJsonObject& zaklad, const QJsonObject& moje, const QJsonObject& jejich,
                 const Volby& volby);

// A value for showing in the conflict list: a text as it is, anything else as compact JSON.
QString TextHodnoty(const QJsonValue& hodnota);

}  // namespace slouceni
