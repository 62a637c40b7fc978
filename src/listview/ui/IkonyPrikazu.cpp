/*
 * Looks icons up by name and hands them to the main window's actions through a table pairing
 * action names with icon names.
 */
#include "IkonyPrikazu.h"

#include <QAction>
#include <QFile>
#include <utility>

#include "listview/ui/TfrmMain.h"

namespace ikony_prikazu {

QIcon Ikona(const QString& nazev) {
  // The bundled drawing must carry the theme name exactly, as in ":/ikony/edit-copy.svg" for
  // "edit-copy".
  const QString vlastni = QStringLiteral(":/ikony/") + nazev + QStringLiteral(".svg");
  // The existence test yields an empty icon when nothing is bundled, rather than one built on a
  // missing file.
  return QIcon::fromTheme(nazev, QFile::exists(vlastni) ? QIcon(vlastni) : QIcon());
}

QIcon IkonaProgramu() {
  return Ikona(QStringLiteral("vitrolan"));
}

void Prirad(const TfrmMain& okno) {
  static const std::pair<const char*, const char*> kIkony[] = {
      {"mnuNovaDatabaze", "document-new"},
      {"mnuOtevrit", "document-open"},
      {"mnuUlozit", "document-save"},
      {"mnuUlozitJako", "document-save-as"},
      {"mnuKonec", "application-exit"},
      {"mnuZpet", "edit-undo"},
      {"mnuKopirovat", "edit-copy"},
      {"mnuVyjmout", "edit-cut"},
      {"mnuVlozit", "edit-paste"},
      {"mnuOdstranit", "edit-delete"},
      {"mnuVybratVse", "edit-select-all"},
      {"mnuDBNovyZaznam", "list-add"},
      {"mnuDBVlastnosti", "document-properties"},
      {"mnuAdresar", "x-office-address-book"},
      {"mnuSynchronizovat", "view-refresh"},
      {"mnuPridatNovyKontakt", "contact-new"},
      {"mnuPrirucka", "help-contents"},
      {"mnuHomepage", "go-home"},
      {"mnuOProgramu", "help-about"},
  };
  for (const auto& [akce, ikona] : kIkony) {
    // An action the window does not return is skipped, so one unknown name does not stop the rest.
    if (QAction* a = okno.Akce(QString::fromLatin1(akce)))
      a->setIcon(Ikona(QString::fromLatin1(ikona)));
  }
}

}  // namespace ikony_prikazu
