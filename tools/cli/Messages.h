// The texts the tool shows when it refuses a file. Where the program itself has a
// message for the case (a database of a wrong version or damaged, a foreign contacts
// file, a password) the text is the program's own; the other kinds are read silently
// by the program, so the tool words their messages the same way.
#pragma once

#include <QString>

#include "core/TNString.h"

namespace cli::messages {

TNString FileMissing(const QString& path);
TNString FileUnreadable(const QString& path);
TNString UnknownKind(const QString& path);

// The database open's own messages.
TNString DatabaseWrongVersion(const QString& path);
TNString DatabaseDamaged(const QString& path);
TNString PasswordRequired();
TNString WrongPassword();

// The contacts menu's own messages.
TNString ContactsInvalid(const QString& path);
TNString ContactsNotSaved(const QString& path);

TNString SettingsInvalid(const QString& path);
TNString UsersInvalid(const QString& path);
TNString UpdateInvalid(const QString& path);
TNString NotSaved(const QString& path);

}  // namespace cli::messages
