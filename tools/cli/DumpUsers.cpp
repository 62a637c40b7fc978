// The users file as stored: the current position unrepaired, passwords in their stored
// form, the reserved fields in file order.
#include <vector>

#include "DumpKinds.h"
#include "Messages.h"
#include "core/Binary.h"
#include "core/TNCommon.h"
#include "users/TNUzivatele.h"

namespace cli::dump {

Odmitnuti Uzivatele(const Vstup& vstup, JsonWriter& w) {
  ByteReader in(vstup.data);
  int32_t aktualni = 0, pocet = 0;
  // An account holds at least four text lengths and two flags.
  if (TNCommon::NactiHlavicku(in, TNUzivatele::kHlavicka) != 1 || !in.u32(aktualni) ||
      !in.u32(pocet) || !in.fits(pocet, 6)) {
    return messages::UsersInvalid(vstup.cesta);
  }
  std::vector<TNUzivatel> ucty(static_cast<size_t>(pocet));
  for (TNUzivatel& u : ucty) {
    if (!u.Nacti(in)) return messages::UsersInvalid(vstup.cesta);
  }
  int32_t idInstalace = 0, r3 = 0, r5 = 0;
  bool r1 = false, r4 = false;
  TNString r2;
  if (!in.u32(idInstalace) || !in.bool8(r1) || !r2.Nacti(in, true, 8, true) || !in.u32(r3) ||
      !in.bool8(r4) || !in.u32(r5)) {
    return messages::UsersInvalid(vstup.cesta);
  }

  w.beginObject();
  w.key("format").utf8("users");
  w.key("version").number(1);
  w.key("Aktualni").number(aktualni);
  w.key("Uzivatele").beginArray();
  for (const TNUzivatel& u : ucty) {
    w.beginObject();
    w.key("Login").text(u.Login);
    w.key("Jmeno").text(u.Jmeno);
    w.key("Heslo").text(u.Heslo);
    w.key("NavodnyText").text(u.NavodnyText);
    w.key("PamatovatHeslo").boolean(u.PamatovatHeslo);
    w.key("Autologin").boolean(u.Autologin);
    w.endObject();
  }
  w.endArray();
  w.key("IDInstalace").number(idInstalace);
  w.key("Rezerva").beginArray();
  w.boolean(r1);
  w.text(r2);
  w.number(r3);
  w.boolean(r4);
  w.number(r5);
  w.endArray();
  w.endObject();
  w.finish();
  return std::nullopt;
}

}  // namespace cli::dump
