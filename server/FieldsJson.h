// FieldsJson: a record's fields as one JSON object in upload order, the form they are
// kept in (column zaznamy.udaje): {"Nazev":"Pelíšky","Delka":"115"}. Operators can read
// them with the databases' JSON functions (json_extract(udaje, '$.Popis') in SQLite,
// udaje::jsonb ->> 'Popis' in PostgreSQL).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Store.h"

std::string fieldsToJson(const Fields& fields);
// Nothing when the text is not a flat JSON object; numbers are taken as their text and
// nulls are left out (an operator's edit may hold them).
std::optional<Fields> fieldsFromJson(std::string_view json);

// The fields kept for record `id`; an unreadable value (an operator's edit gone wrong)
// gives no fields and a warning in the log.
Fields storedFields(int64_t id, std::string_view json);
