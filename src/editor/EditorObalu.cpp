/*
 * Adds covers to the working record and puts pictures into the selected one. A picture is prepared
 * first: a file usable as it stands goes straight to the store, anything else becomes JPEG and
 * travels through a temporary file in vlozJpeg. Both routes call zapamatujSlozku before the store
 * and note the cover's file name in vlozene_ after it; Uklid needs both to tell what it may
 * delete.
 */
#include "EditorObalu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/Kontext.h"
#include "core/Slozky.h"
#include "core/TNSetup.h"
#include "editor/ObrazekObalu.h"
#include "media/SkladObalu.h"
#include "media/TNMediaList.h"

void EditorObalu::VyberPlatny() {
  if (Pocet() > 0 && !Platny()) vyber_ = 0;
}

bool EditorObalu::Pridej() {
  if (!s_) return false;
  if (Pocet() >= limity::kObalu) {
    limity::ZpravaPlno(dialogy_, "obal", "Maximální počet obalů u jednoho záznamu je ",
                       limity::kObalu);
    return false;
  }
  const int i = s_->Pridej();
  if (i < 0) {
    dialogy_.Chyba(
        cz("Nový obal se nepodařilo přidat!\nPravděpodobně se jedná o nedostatek paměti, který "
           "může být vyřešen tím, že ukončíte některé programy nebo restartujete počítač."));
    return false;
  }
  vyber_ = i;
  (*s_)[i].Nazev = cz("Název obalu");
  return true;
}

bool EditorObalu::VlozZDisku() {
  if (!Platny()) return false;
  Kontext& k = db_.kontext();
  const auto soubor = dialogy_.OtevritSoubor(
      cz("Vložit obrázek z disku"), qs(k.setup.Text("ObalyOpenDir")),
      cz("Všechny podporované formáty obrázků (*.jpg;*.jpeg;*.png;*.bmp;*.webp)|"
         "*.jpg;*.jpeg;*.png;*.bmp;*.webp|JPEG Image File (*.jpg)|*.jpg|JPEG Image File "
         "(*.jpeg)|*.jpeg|PNG (*.png)|*.png|BMP (*.bmp)|*.bmp|WebP (*.webp)|*.webp"));
  if (!soubor) return false;
  // Kept as soon as a file is chosen, so the folder is remembered even when the picture then fails
  // to load; a cancelled dialog leaves the setting alone.
  k.setup.NastavText("ObalyOpenDir", tn(QFileInfo(*soubor).absolutePath() + QLatin1Char('/')),
                     typ::Str16);
  const PresypaciHodiny hodiny(dialogy_);
  return VlozSoubor(*soubor);
}

bool EditorObalu::VlozSoubor(const QString& soubor) {
  TNMediaObal* o = Vybrana();
  if (!o) return false;
  const obrazek_obalu::Priprava p = obrazek_obalu::ZeSouboru(soubor, dialogy_);
  if (!p.ok) return false;
  if (!p.puvodni) return vlozJpeg(p.jpeg);
  zapamatujSlozku();
  const bool ok = obaly::VlozObrazek(db_, *o, soubor);
  // Noted whatever ok says: a name still in use does no harm here, because Uklid skips the names
  // ObrazkyZaznamu returns.
  if (!o->Soubor.empty()) vlozene_.push_back(o->Soubor);
  return ok;
}

bool EditorObalu::VlozObrazek(const QImage& obrazek) {
  if (!Platny()) return false;
  const std::string data = obrazek_obalu::ZObrazku(obrazek, dialogy_);
  return !data.empty() && vlozJpeg(data);
}

bool EditorObalu::vlozJpeg(const std::string& jpeg) {
  const QString docasny = db_.kontext().slozky.DocasnySoubor(QStringLiteral("obal"));
  if (!fileio::writeFileAtomic(docasny, jpeg)) {
    dialogy_.Chyba(cz("Nepodařilo se otevřít pomocný soubor s náhledem obalu!"));
    return false;
  }
  // No null check is needed, since both callers have made sure of a valid selection.
  TNMediaObal& o = *Vybrana();
  zapamatujSlozku();
  const bool ok = obaly::VlozObrazek(db_, o, docasny);
  QFile::remove(docasny);
  if (!o.Soubor.empty()) vlozene_.push_back(o.Soubor);
  return ok;
}

QString EditorObalu::CestaObrazku() const {
  if (!Platny()) return {};
  const QString nazev = qs((*s_)[vyber_].Soubor);
  if (!obaly::PlatnyNazev(nazev)) return {};
  return obaly::SlozkaObalu(db_, false) + QLatin1Char('/') + nazev;
}

void EditorObalu::zapamatujSlozku() {
  // Only the first call looks. After an insert the folder may exist because of this editor, and
  // Uklid would then leave it behind.
  if (slozkaZnama_) return;
  slozkaZnama_ = true;
  slozkaByla_ = QDir(obaly::SlozkaObalu(db_, false)).exists();
}

// Call it after Uloz when the user saves: the names in use are read from the database, so before
// that copy a new picture would count as unused and be deleted.
void EditorObalu::Uklid() {
  const std::vector<TNString> pouzite = db_.ObrazkyZaznamu();
  const QString slozka = obaly::SlozkaObalu(db_, false);
  for (const TNString& soubor : vlozene_) {
    if (std::find(pouzite.begin(), pouzite.end(), soubor) != pouzite.end()) continue;
    if (obaly::PlatnyNazev(qs(soubor))) QFile::remove(slozka + QLatin1Char('/') + qs(soubor));
  }
  vlozene_.clear();
  // rmdir removes an empty folder only.
  if (slozkaZnama_ && !slozkaByla_) QDir().rmdir(slozka);
}
