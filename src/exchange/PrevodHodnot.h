// Values as other catalogue programs write them, turned into the forms our records
// store: HTML comments into plain text, prices, dates typed in the common ways, track
// lengths and the names of media.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

#include "core/TNDatumCas.h"

namespace vymena {

// Plain text of an HTML fragment (tags dropped, line breaks at <br> and block ends,
// entities decoded), with the "\r\n" line breaks the records' memos keep. A text
// without tags keeps its characters, only its line breaks become "\r\n".
QString TextZHtml(const QString& html);

// The amount of a price written in crowns ("120 Kč", "CZK 99,50", "1 250,- Kč") in
// hellers; false for other currencies, bare numbers and amounts past what a record holds.
bool CenaVKorunach(QStringView text, int32_t& halere);

// A date as people and programs type it: 2025-12-25, 2025/12/25, 25.12.2025, 25. 12. 2025,
// or a bare year (1 January). False, `datum` unchanged, for anything else.
bool CtiDatum(QStringView text, TNDatumCas& datum);

// A track's length "m:ss" or "h:mm:ss" (seconds past 59 carried into minutes), or a
// number of seconds. False for other texts.
bool CtiDelku(QStringView text, int32_t& minuty, int32_t& sekundy);

// The first whole number in the text ("391 pages", "1st"), or false.
bool PrvniCislo(QStringView text, int32_t& cislo);

// The code of the medium types (TabulkaKodu::TypMedia) for a medium's English or Czech
// name ("Compact Disc", "Blu-ray", "VHS"), 0 when none fits.
int KodMedia(QStringView nazev);

}  // namespace vymena
