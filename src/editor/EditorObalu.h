// EditorObalu: the covers of the working record in the record dialog: adding, deleting
// and moving covers and putting a picture into the selected one.
//
// A picture enters the covers folder at once (the cover store copies it and makes its
// thumbnail). The store keeps JPEG only, of a sensible size: a picture of another format
// Qt can read (PNG, BMP, a pasted picture) or a large one is converted on the way in
// (ObrazekObalu).
// Pictures this editor put into the folder that no stored record names when the dialog
// closes (the dialog was cancelled, or the cover got another picture) are deleted then;
// pictures of stored records go only by the store's rule, at a save of the database.
#pragma once

#include <QString>
#include <vector>

#include "editor/EditorSeznamu.h"
#include "media/TNMediaObaly.h"

class QImage;
class TNMediaList;

class EditorObalu : public EditorSeznamu<TNMediaObaly> {
 public:
  EditorObalu(TNMediaList& db, Dialogy& dialogy) : db_(db), dialogy_(dialogy) {}

  // A non-empty list without a valid selection selects its first cover.
  void VyberPlatny();
  // A cover "Název obalu", selected; the limit message at 8 covers.
  bool Pridej();

  // The picture open dialog, starting in the folder kept in ObalyOpenDir (which takes
  // the chosen file's folder), then the chosen picture into the selected cover, under
  // the hourglass. False when cancelled or when the picture failed.
  bool VlozZDisku();
  // Loads a picture file into the selected cover. A picture that cannot be read gets a
  // message that says why and leaves the cover as it was.
  bool VlozSoubor(const QString& soubor);
  // A picture from the clipboard.
  bool VlozObrazek(const QImage& obrazek);

  // The full picture of the selected cover in the covers folder; empty without one.
  QString CestaObrazku() const;

  // Deletes the pictures put in by this editor that no stored record names, and the
  // covers folder when the editor made it and it is empty again.
  void Uklid();

 private:
  bool vlozJpeg(const std::string& jpeg);
  // Before the first picture: whether the covers folder was there already.
  void zapamatujSlozku();

  TNMediaList& db_;
  Dialogy& dialogy_;
  std::vector<TNString> vlozene_;
  bool slozkaZnama_ = false;
  bool slozkaByla_ = true;
};
