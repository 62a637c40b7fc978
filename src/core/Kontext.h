// Kontext: the process-wide services most model operations need: the user's messages,
// the settings of the current account and the folders. The program holds one; tests
// build their own.
#pragma once

class Dialogy;
class Slozky;
class TNSetup;

struct Kontext {
  Dialogy& dialogy;
  TNSetup& setup;
  Slozky& slozky;
};
