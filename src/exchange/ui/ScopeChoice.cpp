/*
 * Builds the pair of scope buttons shared by the export and report windows and later turns their
 * state into a list of record indexes.
 */
#include "exchange/ui/ScopeChoice.h"

#include <QBoxLayout>
#include <QRadioButton>

#include "exchange/ExportZaznamu.h"
#include "media/TNMediaList.h"

QRadioButton* addScopeChoice(QWidget* parent, QBoxLayout* layout) {
  auto* zalozka =
      new QRadioButton(QString::fromUtf8("Aktuální záložka (její filtry a řazení)"), parent);
  auto* cela = new QRadioButton(QString::fromUtf8("Celá databáze"), parent);
  zalozka->setChecked(true);
  layout->addWidget(zalozka);
  layout->addWidget(cela);
  // Radio buttons with one parent exclude each other, so this one alone tells the choice.
  return cela;
}

std::vector<int> recordsInScope(const TNMediaList& db, const QRadioButton* wholeDatabase) {
  return wholeDatabase->isChecked() ? vymena::VsechnyZaznamy(db)
                                    : vymena::ZaznamyZalozky(db, db.Zalozka);
}
