// The sync statements of both stores (tables of migrations/*/..._synchronizace.sql).
// Values are always parameters.
#pragma once

namespace sql {

namespace sqlite {
// A taken name changes no row and raises no error, so the number of changed rows tells whether the
// account was added.
inline constexpr const char* kAccountAdd =
    "INSERT INTO ucty(jmeno, heslo, vytvoreno) VALUES(?, ?, ?) ON CONFLICT(jmeno) DO NOTHING";
// The device count leaves out revoked ones; the document count includes deletions, since a deleted
// document keeps its row with smazano set.
inline constexpr const char* kAccounts =
    "SELECT u.id, u.jmeno, u.vytvoreno, u.posledni_seq, "
    "(SELECT count(*) FROM zarizeni z WHERE z.ucet = u.id AND z.zruseno IS NULL), "
    "(SELECT count(*) FROM dokumenty d WHERE d.ucet = u.id) FROM ucty u ORDER BY u.jmeno";
inline constexpr const char* kAccountRemove = "DELETE FROM ucty WHERE jmeno = ?";
inline constexpr const char* kAccountPassword = "UPDATE ucty SET heslo = ? WHERE jmeno = ?";
inline constexpr const char* kAccountByName = "SELECT id, heslo FROM ucty WHERE jmeno = ?";
inline constexpr const char* kDevices =
    "SELECT id, nazev, vytvoreno, pouzito, zruseno IS NOT NULL FROM zarizeni WHERE ucet = ? "
    "ORDER BY id";
// coalesce keeps the time of the first revocation when it is repeated. The account test stops a
// device id from being revoked under another account's name.
inline constexpr const char* kDeviceRevoke =
    "UPDATE zarizeni SET zruseno = coalesce(zruseno, ?1) WHERE id = ?2 AND "
    "ucet = (SELECT id FROM ucty WHERE jmeno = ?3)";
// ?4 fills both vytvoreno and pouzito, so a new device counts as used at the moment it was added;
// four values are bound, not five.
inline constexpr const char* kDeviceAdd =
    "INSERT INTO zarizeni(ucet, token, nazev, vytvoreno, pouzito) VALUES(?1, ?2, ?3, ?4, ?4)";
inline constexpr const char* kDeviceByToken =
    "SELECT ucet, id, pouzito FROM zarizeni WHERE token = ? AND zruseno IS NULL";
// Binds the time first, then the id; the PostgreSQL statement numbers them the other way round.
inline constexpr const char* kDeviceUsed = "UPDATE zarizeni SET pouzito = ? WHERE id = ?";
inline constexpr const char* kSeq = "SELECT posledni_seq FROM ucty WHERE id = ?";
inline constexpr const char* kSeqSet = "UPDATE ucty SET posledni_seq = ? WHERE id = ?";
inline constexpr const char* kDocument =
    "SELECT verze, seq, smazano, data FROM dokumenty WHERE ucet = ? AND druh = ? AND id = ?";
// Creates or replaces by account, kind and id. Every value column is overwritten, so the row must
// be given complete.
inline constexpr const char* kDocumentSave =
    "INSERT INTO dokumenty(ucet, druh, id, verze, seq, smazano, data, zmeneno) "
    "VALUES(?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(ucet, druh, id) DO UPDATE SET "
    "verze = excluded.verze, seq = excluded.seq, smazano = excluded.smazano, "
    "data = excluded.data, zmeneno = excluded.zmeneno";
// A document has one row with its latest seq, so one changed at 5 and again at 9 comes once, at 9.
// The order by seq lets the last one returned serve as the next start.
inline constexpr const char* kChanges =
    "SELECT druh, id, verze, seq, smazano, data FROM dokumenty WHERE ucet = ? AND seq > ? "
    "ORDER BY seq LIMIT ?";
inline constexpr const char* kAnswerKept =
    "SELECT odpoved FROM vyrizeno_sync WHERE ucet = ? AND klic = ?";
inline constexpr const char* kAnswerKeep =
    "INSERT INTO vyrizeno_sync(ucet, klic, odpoved, prijato) VALUES(?, ?, ?, ?)";
inline constexpr const char* kAnswersOld = "DELETE FROM vyrizeno_sync WHERE prijato < ?";
// A cover already held is left as it is, without an error.
inline constexpr const char* kCoverAdd =
    "INSERT INTO obaly(ucet, sha256, data, nahrano) VALUES(?, ?, ?, ?) ON CONFLICT DO NOTHING";
inline constexpr const char* kCover = "SELECT data FROM obaly WHERE ucet = ? AND sha256 = ?";
}  // namespace sqlite

namespace pg {
// RETURNING gives a row only when one was inserted; with a taken name the result is empty.
inline constexpr const char* kAccountAdd =
    "INSERT INTO ucty(jmeno, heslo, vytvoreno) VALUES($1, $2, $3) ON CONFLICT (jmeno) DO NOTHING "
    "RETURNING id";
inline constexpr const char* kAccounts =
    "SELECT u.id, u.jmeno, u.vytvoreno, u.posledni_seq, "
    "(SELECT count(*) FROM zarizeni z WHERE z.ucet = u.id AND z.zruseno IS NULL), "
    "(SELECT count(*) FROM dokumenty d WHERE d.ucet = u.id) FROM ucty u ORDER BY u.jmeno";
// A returned id means the account was there; an empty result means no such name.
inline constexpr const char* kAccountRemove = "DELETE FROM ucty WHERE jmeno = $1 RETURNING id";
inline constexpr const char* kAccountPassword =
    "UPDATE ucty SET heslo = $1 WHERE jmeno = $2 RETURNING id";
inline constexpr const char* kAccountByName = "SELECT id, heslo FROM ucty WHERE jmeno = $1";
inline constexpr const char* kDevices =
    "SELECT id, nazev, vytvoreno, pouzito, zruseno IS NOT NULL FROM zarizeni WHERE ucet = $1 "
    "ORDER BY id";
// Returns the id also for a device revoked before, whose first time stays; an empty result means
// no such device under that name.
inline constexpr const char* kDeviceRevoke =
    "UPDATE zarizeni SET zruseno = coalesce(zruseno, $1) WHERE id = $2 AND "
    "ucet = (SELECT id FROM ucty WHERE jmeno = $3) RETURNING id";
inline constexpr const char* kDeviceAdd =
    "INSERT INTO zarizeni(ucet, token, nazev, vytvoreno, pouzito) VALUES($1, $2, $3, $4, $4) "
    "RETURNING id";
inline constexpr const char* kDeviceByToken =
    "SELECT ucet, id, pouzito FROM zarizeni WHERE token = $1 AND zruseno IS NULL";
// $1 is the id and $2 the time, the reverse of the SQLite order, so the two statements cannot
// share one parameter list. kSeqSet differs in the same way.
inline constexpr const char* kDeviceUsed = "UPDATE zarizeni SET pouzito = $2 WHERE id = $1";
// A push holds the account's row until it commits: pushes of one account go one after
// the other, so their sequence numbers never collide or leave a gap.
inline constexpr const char* kSeqLock = "SELECT posledni_seq FROM ucty WHERE id = $1 FOR UPDATE";
// Reads without the row lock, so it does not wait for a push; a push that will write the number
// back needs kSeqLock.
inline constexpr const char* kSeq = "SELECT posledni_seq FROM ucty WHERE id = $1";
inline constexpr const char* kSeqSet = "UPDATE ucty SET posledni_seq = $2 WHERE id = $1";
// The documents a push names, in one query: $2 and $3 are arrays of kinds and ids,
// each looked up by the key (LATERAL: never a scan of the account's documents).
inline constexpr const char* kDocuments =
    "SELECT d.druh, d.id, d.verze, d.seq, d.smazano, d.data "
    "FROM unnest($2::text[], $3::text[]) AS k(druh, id) CROSS JOIN LATERAL "
    "(SELECT * FROM dokumenty WHERE ucet = $1 AND druh = k.druh AND id = k.id) d";
// The eight parameters follow the column order, as in SQLite; excluded is the row that was to be
// inserted.
inline constexpr const char* kDocumentSave =
    "INSERT INTO dokumenty(ucet, druh, id, verze, seq, smazano, data, zmeneno) "
    "VALUES($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT (ucet, druh, id) DO UPDATE SET "
    "verze = excluded.verze, seq = excluded.seq, smazano = excluded.smazano, "
    "data = excluded.data, zmeneno = excluded.zmeneno";
// A page ends before the document whose data would start past $4 bytes; octet_length
// of a stored value is known without reading it.
inline constexpr const char* kChanges =
    "SELECT druh, id, verze, seq, smazano, data FROM (SELECT druh, id, verze, seq, smazano, "
    "data, sum(coalesce(octet_length(data), 0)) OVER (ORDER BY seq) - "
    "coalesce(octet_length(data), 0) AS pred FROM dokumenty WHERE ucet = $1 AND seq > $2 "
    "ORDER BY seq LIMIT $3) d WHERE pred < $4 ORDER BY seq";
inline constexpr const char* kAnswerKept =
    "SELECT odpoved FROM vyrizeno_sync WHERE ucet = $1 AND klic = $2";
inline constexpr const char* kAnswerKeep =
    "INSERT INTO vyrizeno_sync(ucet, klic, odpoved, prijato) VALUES($1, $2, $3, $4)";
inline constexpr const char* kAnswersOld = "DELETE FROM vyrizeno_sync WHERE prijato < $1";
// RETURNING 1 gives a row only for a new cover, which tells an added one from one already held.
inline constexpr const char* kCoverAdd =
    "INSERT INTO obaly(ucet, sha256, data, nahrano) VALUES($1, $2, $3, $4) ON CONFLICT DO NOTHING "
    "RETURNING 1";
inline constexpr const char* kCover = "SELECT data FROM obaly WHERE ucet = $1 AND sha256 = $2";
}  // namespace pg

}  // namespace sql
