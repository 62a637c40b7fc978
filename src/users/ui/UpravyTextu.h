// The edit commands of the menus "Úpravy" and of the text popup menu. Each acts on the
// control that has the focus in the given window (the main window or a dialog) and
// only on the kinds of control it knows:
//   line edits, memos and spin boxes: undo, copy, cut, paste, delete, select all;
//   combo boxes: the same on their selected text, without undo;
//   date and time pickers: copy and cut put the date (or time) on the clipboard;
//   lists: select all (the current item and the scroll position stay).
// Any other control is left alone. UI thread only.
#pragma once

#include <QString>

class QAbstractItemView;
class QWidget;
class Dialogy;
class Program;
class WebKlient;

// An owner-drawn list that is not a Qt item view implements this to take part in
// "Vybrat vše" and PocetVybranych.
class SeznamSVyberem {
 public:
  virtual ~SeznamSVyberem() = default;
  virtual void VybratVse() = 0;
  virtual int PocetVybranych() const = 0;
};

void UpravyZpet(QWidget* okno);
void UpravyKopirovat(QWidget* okno);
void UpravyVyjmout(QWidget* okno);
void UpravyVlozit(QWidget* okno);
void UpravyOdstranit(QWidget* okno);
void UpravyVybratVse(QWidget* okno);
// "Kopírovat vše": select all, then copy.
void UpravyKopirovatVse(QWidget* okno);

// The text "Vyhledat Googlem..." searches for: after what "Kopírovat" does, the
// selected text of a focused single-line edit, or its whole text when nothing is
// selected; empty for every other control and for password fields.
QString VybranyText(QWidget* okno);
// The number of items that are selected or are the current item.
int PocetVybranych(const QAbstractItemView* seznam);
int PocetVybranych(const QWidget* seznam);

// The web search address for a text on a search engine ("https://www.google.cz").
QString AdresaHledani(const QString& text, const QString& vyhledavac);
// The search engine's address: the setting "AdresaVyhledavani", created with its default
// by its first reader.
QString VyhledavaciStroj(Program& program);
// "Vyhledat Googlem...": opens the search for VybranyText on the engine of the setting
// "AdresaVyhledavani", or reports that there is nothing to search for.
void VyhledatGooglem(QWidget* okno, Program& program);
