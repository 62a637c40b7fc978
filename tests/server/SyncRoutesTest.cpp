// The sync routes against the real server on both stores: sign-in, every route's
// refusal of a missing, revoked or foreign token, accounts that never see each other,
// conflicts, tombstones, paging, repeated pushes, request keys, covers and malformed
// bodies.
#include <netinet/in.h>
#include <sodium.h>
#include <sys/socket.h>
#include <unistd.h>

#include "SyncServer.h"

namespace {

// Gives 64 lower-case hex digits. The buffer holds two digits for each of the 32 hash bytes plus
// the closing zero that sodium_bin2hex writes, 65 in all. The tests use the result both to name
// covers in paths and to compare with the token hash in the database.
std::string sha256(const std::string& bytes) {
  unsigned char d[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(d, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  char hex[2 * sizeof d + 1];
  sodium_bin2hex(hex, sizeof hex, d, sizeof d);
  return hex;
}

// An answer without this member, or with no JSON at all, gives an empty string, so a comparison
// with an expected message fails instead of crashing.
std::string chyba(const Reply& r) {
  return r.json()["chyba"].toString().toStdString();
}

// Sends the bytes on a connection of their own and reads until the server closes it.
std::string rawRequest(int port, const std::string& bytes) {
  // httplib would send a complete request, so a head without its body needs a plain socket. The
  // socket has no receive timeout: use this only for requests after which the server closes the
  // connection, because the reading loop ends on nothing but a close or an error.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string out;
  // A partial send counts as failure and leaves the result empty. MSG_NOSIGNAL turns a connection
  // closed early by the server into a failed send; otherwise SIGPIPE would end the whole test
  // process.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size())) {
    char buf[4096];
    for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;)
      out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

// The index must lie within the answer's results, as the array is not checked here.
QJsonObject result(const Reply& r, int i) {
  return r.json()["vysledky"].toArray()[i].toObject();
}

}  // namespace

// Gives the suite its own name to instantiate below. Everything else, the running server and the
// two signed-in accounts, comes from SyncServer and is made anew for each test.
class SyncRoutes : public SyncServer {};

// Each TEST_P below runs once per store. storeName supplies the last part of the test's name and
// may hold only letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Store, SyncRoutes,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeName);

TEST_P(SyncRoutes, SignInGivesADeviceTokenAndRefusesWrongPasswordsAlike) {
  // The empty token makes headers() leave out Authorization, so sign-in is tried the way a new
  // device does it.
  const Reply ok =
      post("/sync/v1/prihlaseni", R"({"ucet":"jana","heslo":"heslo jany","zarizeni":"doma"})", "");
  ASSERT_EQ(ok.status, 200);
  const std::string token = ok.json()["token"].toString().toStdString();
  // 256 bits at 6 bits a character make 42.67, rounded up to 43.
  EXPECT_EQ(token.size(), 43u);  // 32 bytes in base64url without padding
  // The number in the answer must be the id of the device's row, or the query below finds nothing.
  const std::string device = std::to_string(ok.json()["zarizeni"].toInt());
  // Only the token's hash is kept.
  EXPECT_EQ(query("SELECT token, nazev FROM zarizeni WHERE id = " + device),
            std::vector<std::string>{sha256(token) + "|doma"});
  // The ten characters are the algorithm's name between its dollar signs, so the password is
  // stored as an Argon2id hash and not as text.
  EXPECT_EQ(query("SELECT substr(heslo, 1, 10) FROM ucty WHERE jmeno = 'jana'"),
            std::vector<std::string>{"$argon2id$"});

  // First a real account with the other account's password, then an unknown account with a
  // password that is valid for jana. Status and body must match to the byte, or the answer would
  // tell which account names exist.
  for (const char* body : {R"({"ucet":"jana","heslo":"heslo petra","zarizeni":"x"})",
                           R"({"ucet":"nikdo","heslo":"heslo jany","zarizeni":"x"})"}) {
    const Reply r = post("/sync/v1/prihlaseni", body, "");
    EXPECT_EQ(r.status, 401) << body;
    EXPECT_EQ(r.body, R"({"chyba":"Nesprávný účet nebo heslo."})") << body;
  }
}

TEST_P(SyncRoutes, EveryRouteRefusesAMissingUnknownOrRevokedToken) {
  // SetUp has already signed in both accounts, so this is jana's second device and the newest row.
  const std::string revoked = signIn("jana", "heslo jany", "stary");
  // Relies on ids that grow: the device just signed in has the highest one.
  const std::string id = query("SELECT max(id) FROM zarizeni")[0];
  // Runs as a separate process on the same store while the server is up, so the refusals below
  // also show that a revocation takes effect without a restart.
  const auto done = operatorCommand({"device", "revoke", "jana", QString::fromStdString(id)});
  ASSERT_EQ(done.exitCode, 0) << done.err;
  const std::string hash = std::string(64, 'a');
  // The empty string sends no Authorization header, the second was never issued, and the third
  // worked until the command above.
  for (const std::string& token : {std::string(), std::string("nesmysl"), revoked}) {
    // The change and the hash are well-formed, so the token is the one thing left to refuse.
    const Reply answers[] = {pull(token), push(token, {change(globalId(1), 0, "{}")}),
                             put("/sync/v1/obaly/" + hash, "x", token),
                             get("/sync/v1/obaly/" + hash, token)};
    for (const Reply& r : answers) {
      EXPECT_EQ(r.status, 401) << token;
      EXPECT_EQ(r.body, R"({"chyba":"Zařízení není přihlášeno."})") << token;
    }
    // HEAD is checked apart because its answer carries no body to compare.
    EXPECT_EQ(head("/sync/v1/obaly/" + hash, token).status, 401) << token;
  }
  // The revoked device's push changed nothing; the account's other device still works.
  EXPECT_EQ(query("SELECT count(*) FROM dokumenty"), std::vector<std::string>{"0"});
  EXPECT_EQ(pull(jana_).status, 200);
}

TEST_P(SyncRoutes, AccountsNeverSeeOrChangeEachOthersDocumentsAndCovers) {
  // Both accounts use this one id on purpose: a document is identified by account and id together.
  const std::string id = globalId(7);
  ASSERT_EQ(result(push(jana_, {change(id, 0, R"({"Nazev":"Pelíšky"})")}), 0)["stav"], "prijato");
  const std::string cover = "jpeg bytes";
  ASSERT_EQ(put("/sync/v1/obaly/" + sha256(cover), cover, jana_).status, 201);

  const Reply theirs = pull(petr_);
  // The sequence is counted per account: jana's push has moved hers to 1, while petr's stays at 0.
  EXPECT_EQ(theirs.body, R"({"aktualni":0,"vice":false,"zmeny":[]})");
  EXPECT_EQ(get("/sync/v1/obaly/" + sha256(cover), petr_).status, 404);
  EXPECT_EQ(head("/sync/v1/obaly/" + sha256(cover), petr_).status, 404);
  // Based on jana's version: for petr the document does not exist.
  const Reply stale = push(petr_, {change(id, 1, R"({"Nazev":"Cizí"})")});
  // The conflict must report version 0, what petr himself has. Reporting jana's version 1 would
  // reveal that her document exists.
  EXPECT_EQ(result(stale, 0)["stav"], "konflikt");
  EXPECT_EQ(result(stale, 0)["aktualni"].toObject()["verze"], 0);
  // The same id is petr's own document.
  EXPECT_EQ(result(push(petr_, {change(id, 0, R"({"Nazev":"Petrův"})")}), 0)["verze"], 1);
  // 201 as for a new cover, although jana has already stored the same bytes. A 200 here would tell
  // petr that another account holds them.
  EXPECT_EQ(put("/sync/v1/obaly/" + sha256(cover), cover, petr_).status, 201);

  // Petr's accepted push under the same id must have left jana's data and version as they were.
  const QJsonArray janas = pull(jana_).json()["zmeny"].toArray();
  ASSERT_EQ(janas.size(), 1);
  EXPECT_EQ(janas[0].toObject()["data"].toObject()["Nazev"], "Pelíšky");
  EXPECT_EQ(janas[0].toObject()["verze"], 1);
}

TEST_P(SyncRoutes, StaleBaseConflictsAndEqualDataIsAccepted) {
  const std::string id = globalId(1);
  const Reply first = push(jana_, {change(id, 0, R"({"Nazev":"A"})")});
  // Whole bodies are compared, so these checks also fix the order of the members and the absence
  // of spaces. The document's first version takes the account's first sequence number.
  EXPECT_EQ(first.body, R"({"aktualni":1,"vysledky":[{"id":")" + id +
                            R"(","druh":"zaznam","stav":"prijato","verze":1,"seq":1}]})");
  // Base 1 equals the stored version, so the change is taken and both the version and the sequence
  // move to 2.
  ASSERT_EQ(result(push(jana_, {change(id, 1, R"({"Nazev":"B"})")}), 0)["verze"], 2);
  // Another computer still based on version 1.
  const Reply stale = push(jana_, {change(id, 1, R"({"Nazev":"C"})")});
  // A conflict uses up no number: version and sequence stay at 2. The answer carries the stored
  // document, so the client can see what it collided with without another pull.
  EXPECT_EQ(stale.body, R"({"aktualni":2,"vysledky":[{"id":")" + id +
                            R"(","druh":"zaznam","stav":"konflikt","verze":2,"seq":2,)"
                            R"("aktualni":{"verze":2,"smazano":false,"data":{"Nazev":"B"}}}]})");
  // The same data as stored (white space aside), on a stale base: taken, nothing changes.
  const Reply same = push(jana_, {change(id, 1, R"({ "Nazev" : "B" })")});
  // Accepted, yet with the old numbers: a new version here would make every other device fetch
  // data it already has.
  EXPECT_EQ(same.body, R"({"aktualni":2,"vysledky":[{"id":")" + id +
                           R"(","druh":"zaznam","stav":"prijato","verze":2,"seq":2}]})");
  // A whole push sent again after a lost answer neither doubles nor conflicts.
  const std::vector<std::string> batch = {change(globalId(2), 0, R"({"Nazev":"D"})"),
                                          change(id, 2, "null")};
  // No request key is sent, so only the comparison of data protects the repeat. The first time the
  // new document takes sequence 3 and the deletion, based on version 2, takes 4. The second time
  // bases 0 and 2 are both stale, but the content equals what is stored, so the same answers come
  // back.
  const Reply once = push(jana_, batch);
  const Reply again = push(jana_, batch);
  EXPECT_EQ(once.body, again.body);
  EXPECT_EQ(once.json()["aktualni"], 4);
  // Two rows, because the deleted document stays as a tombstone, and a highest sequence of 4,
  // because the repeat took no numbers.
  EXPECT_EQ(query("SELECT count(*), max(seq) FROM dokumenty"), std::vector<std::string>{"2|4"});
}

TEST_P(SyncRoutes, PullPagesBySeqWithTombstonesEachDocumentOnce) {
  // A document keeps only its latest sequence number. After these pushes 2 and 4 have moved from
  // their first places to 6 and 7, leaving 1, 3, 5, 6, 7 and 8 to be pulled.
  std::vector<std::string> adds;
  for (int i = 1; i <= 5; ++i)
    adds.push_back(change(globalId(i), 0, "{\"n\":" + std::to_string(i) + "}"));
  push(jana_, adds);                                                                     // seq 1..5
  push(jana_, {change(globalId(2), 1, "null"), change(globalId(4), 1, R"({"n":40})")});  // 6, 7
  push(jana_, {change("kategorie", 0, R"({"nazvy":["Film"]})", "ciselnik")});            // 8

  std::vector<std::string> seen;
  // The last sequence received. The server returns only what lies after it, so passing it on
  // neither repeats nor skips a document.
  int64_t od = 0;
  // Three pages are enough: 1 and 3, then 5 and 6, then 7 and 8. The cap of ten keeps a server
  // that never clears the flag from looping the test forever.
  for (int pages = 0; pages < 10; ++pages) {
    const QJsonObject page = pull(jana_, od, 2).json();
    // The account's highest sequence, the same on every page, not the last one of the page.
    EXPECT_EQ(page["aktualni"], 8);
    const QJsonArray zmeny = page["zmeny"].toArray();
    EXPECT_LE(zmeny.size(), 2);
    for (const auto& z : zmeny) {
      const QJsonObject d = z.toObject();
      // Each entry is the id's last character, the sequence, x for a tombstone and d when data is
      // present. So "2:6x" is document 2, deleted at 6, and "e:8d" is the code list, whose id ends
      // in e.
      seen.push_back(d["id"].toString().right(1).toStdString() + ":" +
                     std::to_string(d["seq"].toInt()) + (d["smazano"].toBool() ? "x" : "") +
                     (d["data"].isNull() ? "" : "d"));
      od = d["seq"].toInt();
    }
    if (!page["vice"].toBool()) break;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1:1d", "3:3d", "5:5d", "2:6x", "4:7d", "e:8d"}));
  // A device that is up to date gets an empty page and not an error.
  EXPECT_EQ(pull(jana_, 8).body, R"({"aktualni":8,"vice":false,"zmeny":[]})");
}

TEST_P(SyncRoutes, ARetriedRequestKeyGetsTheFirstAnswerAndChangesNothing) {
  const Reply first = push(jana_, {change(globalId(1), 0, R"({"a":1})")}, "sync-1");
  ASSERT_EQ(first.status, 200);
  // The retry's body differs (a client that changed its mind must use a new key).
  const Reply retry = push(jana_, {change(globalId(1), 1, R"({"a":2})")}, "sync-1");
  EXPECT_EQ(retry.body, first.body);
  EXPECT_EQ(query("SELECT verze, data FROM dokumenty"), std::vector<std::string>{R"(1|{"a":1})"});
  // Keys are the account's own.
  const Reply other = push(petr_, {change(globalId(9), 0, R"({"b":1})")}, "sync-1");
  // Were keys shared between accounts, petr would receive jana's stored answer, with her
  // document's id.
  EXPECT_EQ(result(other, 0)["id"], QString::fromStdString(globalId(9)));
}

TEST_P(SyncRoutes, CoversAreCheckedByHashAndKeptOnce) {
  // The pattern runs through every byte value from 0 to 250, zeros included, so treating the cover
  // as text anywhere on its way would damage it.
  std::string cover(300000, '\0');
  for (size_t i = 0; i < cover.size(); ++i)
    cover[i] = static_cast<char>(i * 7 % 251);
  const std::string path = "/sync/v1/obaly/" + sha256(cover);
  // The path names the hash of the cover, but the body has one byte more.
  const Reply wrong = put(path, cover + "x", jana_);
  EXPECT_EQ(wrong.status, 400);
  EXPECT_EQ(chyba(wrong), "Obsah obalu neodpovídá otisku.");
  // The refused upload must leave nothing behind under the hash it claimed.
  EXPECT_EQ(get(path, jana_).status, 404);
  // 201 when the cover is stored, 200 when the account already has it, so a client may safely send
  // it again.
  EXPECT_EQ(put(path, cover, jana_).status, 201);
  EXPECT_EQ(put(path, cover, jana_).status, 200);
  const Reply back = get(path, jana_);
  EXPECT_EQ(back.status, 200);
  // Compared as a plain truth value, so a failure does not print 300000 bytes.
  EXPECT_TRUE(back.body == cover);
  EXPECT_EQ(head(path, jana_).status, 200);
  // A hash of the wrong form is a bad request, not a cover that was not found.
  const Reply bad = get("/sync/v1/obaly/ABC", jana_);
  EXPECT_EQ(bad.status, 400);
  EXPECT_EQ(chyba(bad), "Chybný otisk obalu.");
}

TEST_P(SyncRoutes, MalformedBodiesAreRefusedWithWhatIsWrong) {
  const std::string id = globalId(1);
  struct Case {
    std::string body, chyba;
  };
  // Each body is meant to have one fault, so that the message can be tied to it. A missing member
  // and a wrong value are told apart, 1 is not accepted for a boolean, and a deletion must carry
  // null data. The large string alone has 4194304 characters, so its document exceeds 4 MiB. The
  // 1001 changes are individually valid, and the last body is refused for its escaped zero
  // character.
  const Case pushes[] = {
      {"{\"zmeny\":[", "Tělo požadavku není platný JSON."},
      {"[]", "Tělo požadavku není platný JSON."},
      {"{}", "Chybí položka zmeny."},
      {R"({"zmeny":{}})", "Položka zmeny nemá platnou hodnotu."},
      {R"({"zmeny":[1]})", "Položka zmeny nemá platnou hodnotu."},
      {pushBody({R"({"id":")" + id + R"(","zaklad":0,"smazano":false,"data":{}})"}),
       "Chybí položka druh."},
      {pushBody({change(id, 0, "{}", "obal")}), "Položka druh nemá platnou hodnotu."},
      {pushBody({change("ABC", 0, "{}")}), "Položka id nemá platnou hodnotu."},
      {pushBody({R"({"druh":"zaznam","id":")" + id + R"(","smazano":false,"data":{}})"}),
       "Chybí položka zaklad."},
      {pushBody({change(id, -1, "{}")}), "Položka zaklad nemá platnou hodnotu."},
      {pushBody({R"({"druh":"zaznam","id":")" + id + R"(","zaklad":0,"smazano":1,"data":{}})"}),
       "Položka smazano nemá platnou hodnotu."},
      {pushBody({R"({"druh":"zaznam","id":")" + id + R"(","zaklad":0,"smazano":false,"data":[]})"}),
       "Položka data nemá platnou hodnotu."},
      {pushBody({R"({"druh":"zaznam","id":")" + id + R"(","zaklad":0,"smazano":true,"data":{}})"}),
       "Položka data nemá platnou hodnotu."},
      {pushBody({change(id, 0, "{\"a\":\"" + std::string(4u << 20, 'x') + "\"}")}),
       "Dokument je příliš velký."},
      {pushBody(std::vector<std::string>(1001, change(id, 0, "{}"))),
       "Příliš mnoho změn v jednom požadavku."},
      {"{\"zmeny\":[" + change(id, 0, "{\"a\":\"\\u0000\"}") + "]}",
       "Tělo požadavku není platný JSON."},
  };
  for (const Case& c : pushes) {
    const Reply r = post("/sync/v1/zmeny", c.body, jana_);
    EXPECT_EQ(r.status, 400) << c.chyba;
    // Only the start of the body is printed, since one case is over 4 MB long.
    EXPECT_EQ(chyba(r), c.chyba) << c.body.substr(0, 200);
  }
  // The empty list of changes is well-formed, so the complaint concerns the key, which has letters
  // outside ASCII.
  EXPECT_EQ(chyba(post("/sync/v1/zmeny", pushBody({}), jana_, "klíč")),
            "Položka IDPozadavku nemá platnou hodnotu.");
  // The last case has the right password, so only the control character in the device name can be
  // refused. The raw string leaves its escape for the server's JSON reader to decode.
  const Case signIns[] = {
      {"ucet=jana", "Tělo požadavku není platný JSON."},
      {R"({"heslo":"x","zarizeni":"y"})", "Chybí položka ucet."},
      {R"({"ucet":"jana","heslo":"x"})", "Chybí položka zarizeni."},
      {R"({"ucet":"jana","heslo":1,"zarizeni":"y"})", "Položka heslo nemá platnou hodnotu."},
      {R"({"ucet":"jana","heslo":"heslo jany","zarizeni":"a\u001b[2Jb"})",
       "Položka zarizeni nemá platnou hodnotu."},
  };
  for (const Case& c : signIns)
    EXPECT_EQ(chyba(post("/sync/v1/prihlaseni", c.body, "")), c.chyba) << c.body;
  EXPECT_EQ(chyba(get("/sync/v1/zmeny?od=x", jana_)), "Položka od nemá platnou číselnou hodnotu.");
  EXPECT_EQ(chyba(get("/sync/v1/zmeny?limit=1001", jana_)),
            "Položka limit nemá platnou číselnou hodnotu.");
  // None of the refused pushes may have stored anything, not even a change that was valid by
  // itself.
  EXPECT_EQ(query("SELECT count(*) FROM dokumenty"), std::vector<std::string>{"0"});
}

TEST_P(SyncRoutes, LargeDocumentsEndAPageAndLargeBodiesAreRefused) {
  // Six documents of nearly 4 MB: a page ends with the first that starts past 16 MiB.
  const std::string big(4000000, 'x');
  // Two pushes of about 12 MB each, because all six documents together, about 24 MB, would exceed
  // the 16 MiB allowed for a request body.
  for (int half = 0; half < 2; ++half) {
    std::vector<std::string> three;
    for (int i = 0; i < 3; ++i)
      three.push_back(change(globalId(half * 3 + i), 0, "{\"t\":\"" + big + "\"}"));
    ASSERT_EQ(push(jana_, three).status, 200);
  }
  // Each document's data is 4000008 bytes. Four come to 16000032, still under 16777216, so a fifth
  // is added; five come to 20000040, and the sixth waits for the next page.
  const QJsonObject first = pull(jana_).json();
  EXPECT_EQ(first["zmeny"].toArray().size(), 5);
  EXPECT_TRUE(first["vice"].toBool());
  // The first page ended at sequence 5, which leaves one document.
  const QJsonObject second = pull(jana_, 5).json();
  EXPECT_EQ(second["zmeny"].toArray().size(), 1);
  EXPECT_FALSE(second["vice"].toBool());

  // Refused on its head alone, before the body is read.
  const std::string answer =
      rawRequest(server_.port, "PUT /sync/v1/obaly/" + std::string(64, 'a') +
                                   " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + jana_ +
                                   "\r\nContent-Length: 16777217\r\n\r\n");
  // The announced length is 16 MiB plus one byte, and the token and hash are well-formed, so the
  // size is what gets refused. No body is ever sent, so a server that waited for it could not give
  // this answer.
  EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 413");
  EXPECT_NE(answer.find(R"({"chyba":"Požadavek je příliš velký."})"), std::string::npos);
}
