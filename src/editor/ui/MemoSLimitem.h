// MemoSLimitem: a multi-line text field with a length limit, as the record's long
// texts have them (a note of 2048 characters, a description of 32000). A line break
// counts as the two characters it is stored as ("\r\n"). Typing or pasting past the
// limit keeps only what fits. Tab moves to the next control.
#pragma once

#include <QPlainTextEdit>

#include "core/TNString.h"

class MemoSLimitem : public QPlainTextEdit {
  Q_OBJECT
 public:
  MemoSLimitem(const char* jmeno, int maxDelka, QWidget* rodic = nullptr);

  // Shows a stored text; a longer one is kept whole (the limit grows to it).
  void NastavText(const TNString& text);
  // The text as stored, with "\r\n" line breaks.
  TNString Text() const;
  int MaxDelka() const { return maxDelka_; }

 private:
  void omez();

  int maxDelka_;
  bool omezuje_ = false;
};
