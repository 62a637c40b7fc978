/*
 * Tests a typed server address with one real request, and saves an address as a setting. Both jobs
 * first pass the text through UpravAdresuServeru and report a refusal with the same message. The
 * test builds its query on the typed address, not on the stored one, and goes from the coarsest
 * failure to the finest: no answer, an HTTP status other than 200, an answer without items. It
 * stores nothing; saving is a separate call.
 */
#include "NastaveniServeru.h"

#include "AdresaServeru.h"
#include "TNWeb.h"
#include "WebAdresy.h"
#include "WebKlient.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/Identita.h"
#include "core/TNSetup.h"

namespace {

TNString cislo(int64_t n) {
  return TNString(std::to_string(n));
}

void neplatna(Dialogy& d) {
  d.Chyba(
      cz("Adresa serveru není platná.\nZadejte ji ve tvaru https://server/cesta/ nebo "
         "http://server/cesta/."));
}

}  // namespace

StavServeru OverServer(const WebKlient& web, Dialogy& dialogy, const QString& adresa,
                       int32_t idInstalace) {
  const std::optional<TNString> zaklad = UpravAdresuServeru(adresa);
  if (!zaklad) {
    neplatna(dialogy);
    return StavServeru::NeplatnaAdresa;
  }
  // The online thread's own news request, as a program without news sends it.
  const TNString dotaz =
      *zaklad + "novinky.php?appid=" + cislo(identita::IDAplikace) +
      "&idinst=" + cislo(idInstalace) +
      "&verze=" + ZakodujUrl(TNString(identita::CisloVerzeText().toStdString())) + "&cas=-1&id=-1";
  TNWebData data;
  int32_t http = 0;
  const TNString odpoved = web.HttpSend(dotaz, true, true, &data, &http);
  // Tested before the status: `http` still holds its initial 0 if no status arrived, and would
  // then be reported as an HTTP error 0.
  if (odpoved.empty() || odpoved == TNWeb::kVyjimka) {
    dialogy.Chyba(
        cz("Spojení se serverem se nepodařilo navázat.\nOvěřte adresu serveru a "
           "připojení k internetu, případně nastavení proxy serveru."));
    return StavServeru::BezSpojeni;
  }
  if (http != 200) {
    // The stand-in names the fault ("Neznámý skript.", a busy database...).
    const TNWebDataItem* chyba = data.NajdiPolozku("ErrorCode");
    dialogy.Chyba(cz("Server odpověděl chybou HTTP ") + cislo(http) + "." +
                  (chyba != nullptr ? "\n" + chyba->Hodnota : TNString()) +
                  cz("\nOvěřte adresu serveru: obvykle končí /produkty/software/vitrolan/app/."));
    return StavServeru::ChybaHttp;
  }
  // The script answers nothing (no news) or its items; a web page is something else.
  if (odpoved != std::string_view("OK") && data.Pocet() == 0) {
    dialogy.Chyba(
        cz("Na zadané adrese neodpovídají online služby programu.\nOvěřte adresu serveru."));
    return StavServeru::CiziOdpoved;
  }
  dialogy.Zprava(cz("Spojení se serverem proběhlo úspěšně."), cz("Úspěšné spojení"),
                 Ikona::Informace);
  return StavServeru::Odpovida;
}

bool UlozAdresuServeru(TNSetup& setup, WebKlient& web, Dialogy& dialogy, const QString& adresa) {
  std::optional<TNString> zaklad;
  // Text of white space only counts as empty: `zaklad` stays unset and an empty address is stored
  // below. A refused text returns before the setting is touched.
  if (!adresa.trimmed().isEmpty()) {
    zaklad = UpravAdresuServeru(adresa);
    if (!zaklad) {
      neplatna(dialogy);
      return false;
    }
  }
  NastavAdresuServeru(setup, zaklad.value_or(TNString()));
  // Must follow the write above, because the client reads its settings from `setup`.
  web.NactiNastaveni(setup);
  return true;
}
