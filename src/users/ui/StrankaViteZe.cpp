/*
 * Shows a fixed text about passing the program on, with one check box. The box is loaded from the
 * setting NezobrazovatViteZe in Nacti() and written back directly on a click, so the page needs no
 * saving step.
 */
#include "StrankaViteZe.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "TfrmUnidlg.h"
#include "app/Program.h"

StrankaViteZe::StrankaViteZe(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  auto* sloupec = new QVBoxLayout(this);
  sloupec->setContentsMargins(16, 12, 16, 8);
  auto* text = new QLabel(
      QStringLiteral(
          "Orbenta Vitrolan je možné zcela legálně a zdarma šířit dál.\n\n"
          "Instalační soubor programu můžete bez obav předat svým přátelům, známým nebo "
          "kolegům, poslat jej e-mailem, vystavit na svých www stránkách nebo vypálit na CD "
          "či DVD spolu s dalšími programy. Podmínkou je pouze, aby byl instalační soubor "
          "šířen beze změny a zdarma.\n\n"
          "Pokud se Vám program líbí, podpořte jeho další vývoj právě tím, že jej budete šířit: "
          "každý nový uživatel nám pomáhá program dále zlepšovat. Nejsnáze to uděláte příkazem "
          "Nápověda - Doporučit program známému..., který Vašemu známému pošle e-mail s "
          "odkazem na stažení programu.\n\n"
          "Aktuální verzi programu najdete vždy na www.halvorsk.cz.\n\n"
          "Děkujeme, že používáte Orbenta Vitrolan!"),
      this);
  text->setWordWrap(true);
  QFont pismo = text->font();
  pismo.setPixelSize(13);
  text->setFont(pismo);
  // The label gets all the spare height below, and the top alignment keeps its text from floating
  // in the middle.
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  sloupec->addWidget(text, 1);
  checkNezobrazovat = new QCheckBox(QStringLiteral("Tento dialog příště nezobrazovat"), this);
  checkNezobrazovat->setObjectName(QStringLiteral("checkNezobrazovatViteZe"));
  sloupec->addWidget(checkNezobrazovat);
  // Connected to clicked and not toggled, because clicked is not emitted by setChecked(); loading
  // the state in Nacti() therefore does not write the setting back.
  connect(checkNezobrazovat, &QCheckBox::clicked, this, [this](bool zaskrtnuto) {
    program_.setup.NastavCislo("NezobrazovatViteZe", zaskrtnuto ? 1 : 0, typ::Bool);
  });
}

void StrankaViteZe::Nacti() {
  checkNezobrazovat->setChecked(program_.setup.JeZapnuto("NezobrazovatViteZe"));
}

QWidget* StrankaViteZe::Fokus() {
  // The focus goes to the dialog's button and not to the check box, so a stray press of the space
  // bar does not tick it.
  return okno_.btnZavrit;
}
