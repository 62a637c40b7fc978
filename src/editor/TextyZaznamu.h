// The texts of the record dialog that depend on the record type (1 audio, 2 video,
// 3 book): captions, the type banner, the labels of the performer field and of the
// "seen" check box, the web-search link and its message. UTF-8 literals.
#pragma once

struct TextyZaznamu {
  const char* titulekNovy;       // window caption of a new record
  const char* titulekUprava;     // window caption of an edited record
  const char* banner;            // label15Typ and its shadow
  const char* popisekAutora;     // label of edit15Autor
  const char* odkazHledani;      // label15VyhledatAutoraGooglem
  const char* napovedaHledani;   // its hint
  const char* popisekShlednuti;  // label of check15MamShlednuto
  const char* textShlednuti;     // caption of check15MamShlednuto
  const char* bezAutora;         // the search link found edit15Autor empty
};

// The texts of a type; any type outside 1..3 gets the audio texts.
const TextyZaznamu& TextyTypu(int typ);
