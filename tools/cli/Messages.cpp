/*
 * Composes the Czech refusal texts as TNString values; printing them is left to the caller. Most
 * wrap the path through one helper, while the two messages on opening a database place it without
 * quotation marks.
 */
#include "Messages.h"

#include "core/Cp1250.h"

namespace cli::messages {
namespace {

// The two parts bring their own spaces around the quotation marks: FileMissing for a.dtb gives:
// Soubor "a.dtb" neexistuje.
TNString quoted(const char* before, const QString& path, const char* after) {
  return cz(before) + cz("\"") + tn(path) + cz("\"") + cz(after);
}

}  // namespace

TNString FileMissing(const QString& path) {
  return quoted("Soubor ", path, " neexistuje.");
}

TNString FileUnreadable(const QString& path) {
  return quoted("Soubor ", path,
                " se nepodařilo přečíst.\nOvěřte, že máte právo přístupu do složky.");
}

TNString UnknownKind(const QString& path) {
  return quoted("Soubor ", path, " není datovým souborem programu Orbenta Vitrolan.");
}

// Joined by hand rather than through quoted, since this text shows the bare path; DatabaseDamaged
// does the same.
TNString DatabaseWrongVersion(const QString& path) {
  return cz("Soubor ") + tn(path) +
         cz(" je chybné verze.\nSoubor nelze otevřít v této verzi programu.\nSoubor může být "
            "poškozen nebo používáte zastaralou verzi aplikace.");
}

TNString DatabaseDamaged(const QString& path) {
  return cz("Soubor ") + tn(path) +
         cz(" se nepodařilo otevřít.\nSoubor je pravděpodobně poškozen.");
}

// The last line names the command-line option, as the tool has no dialog to ask in.
TNString PasswordRequired() {
  return cz(
      "Přístup do tohoto databázového souboru je chráněn heslem.\r\nPro otevření souboru "
      "zadejte heslo.\nHeslo se zadává volbou --heslo.");
}

TNString WrongPassword() {
  return cz("Zadali jste nesprávné heslo!");
}

TNString ContactsInvalid(const QString& path) {
  return quoted("Soubor ", path,
                " není platný soubor kontaktů nebo je poškozen.\nKontakty zůstaly beze změny.");
}

// Unlike NotSaved, this one also advises saving to a different file.
TNString ContactsNotSaved(const QString& path) {
  return quoted("Soubor kontaktů ", path,
                " se nepodařilo uložit!\nDisk může být plný nebo nemáte právo do složky "
                "zapisovat. Uložte kontakty do jiného souboru.");
}

TNString SettingsInvalid(const QString& path) {
  return quoted("Soubor ", path, " není platný soubor nastavení nebo je poškozen.");
}

TNString UsersInvalid(const QString& path) {
  return quoted("Soubor ", path, " není platný soubor uživatelů nebo je poškozen.");
}

TNString UpdateInvalid(const QString& path) {
  return quoted("Soubor ", path, " není platný soubor automatické aktualizace nebo je poškozen.");
}

// Shared by the settings, users and update branches of resave, so its wording must fit any kind of
// file.
TNString NotSaved(const QString& path) {
  return quoted("Soubor ", path,
                " se nepodařilo uložit!\nDisk může být plný nebo nemáte právo do složky "
                "zapisovat.");
}

}  // namespace cli::messages
