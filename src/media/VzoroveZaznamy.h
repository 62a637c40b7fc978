// The three sample records a new user finds in the first database: an album, a film
// and a book.
#pragma once

class TNMediaList;

void PridejVzoroveZaznamy(TNMediaList& db);
