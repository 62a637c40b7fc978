#include "StrankaAutomatickyZaznam.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/Program.h"
#include "core/Cp1250.h"

StrankaAutomatickyZaznam::StrankaAutomatickyZaznam(TfrmUnidlg& okno) : StrankaDialogu(okno) {
  auto* sloupec = new QVBoxLayout(this);
  sloupec->setContentsMargins(8, 8, 8, 8);
  memo22Text = new QPlainTextEdit(this);
  memo22Text->setObjectName(QStringLiteral("memo22Text"));
  memo22Text->setAccessibleName(QStringLiteral("Údaje záznamu"));
  memo22Text->setReadOnly(true);
  memo22Text->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo22Text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo22Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  sloupec->addWidget(memo22Text);
}

void StrankaAutomatickyZaznam::Nacti() {
  QString text = qs(program_.SouhrnAutomatickehoZaznamu);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  memo22Text->setPlainText(text);
}

QWidget* StrankaAutomatickyZaznam::Fokus() {
  return memo22Text;
}

bool StrankaAutomatickyZaznam::Uloz() {
  program_.PouzitAutomatickyZaznam = true;
  return true;
}
