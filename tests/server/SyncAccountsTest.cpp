// The operator's commands for sync accounts and devices, beside a running server.
#include "SyncServer.h"

class SyncAccounts : public SyncServer {};

INSTANTIATE_TEST_SUITE_P(Store, SyncAccounts,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeName);

TEST_P(SyncAccounts, UsersAndDevicesAreManagedBesideTheRunningServer) {
  struct Case {
    QStringList args;
    std::string input;
    int exitCode;
    std::string out, err;
  };
  const Case cases[] = {
      {{"user", "add", "eva"}, "tajne\r\ndalsi radek\n", 0, "account added: eva\n", ""},
      {{"user", "add", "eva"}, "jine\n", 1, "", "account exists: eva\n"},
      {{"user", "add", "adam"},
       "\n",
       1,
       "",
       "no password: give it as the first line of standard input\n"},
      {{"user", "remove", "nikdo"}, "", 1, "", "no such account: nikdo\n"},
      {{"device", "list", "nikdo"}, "", 1, "", "no such account: nikdo\n"},
      {{"device", "revoke", "jana", "999"}, "", 1, "", "no such device of jana: 999\n"},
      {{"device", "revoke", "petr", "1"}, "", 1, "", "no such device of petr: 1\n"},
      {{"device", "revoke", "jana", "1"}, "", 0, "device revoked: 1 of jana\n", ""},
      {{"device", "revoke", "jana", "1"}, "", 0, "device revoked: 1 of jana\n", ""},
      {{"device", "revoke", "jana", "x"}, "", 2, "", "invalid device id: x\n"},
      {{"user", "rename", "jana"}, "", 2, "", ""},
  };
  for (const Case& c : cases) {
    const Ran r = operatorCommand(c.args, c.input);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString() << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.args.join(' ').toStdString();
    if (c.exitCode != 2) {
      EXPECT_EQ(r.err, c.err) << c.args.join(' ').toStdString();
    }
  }
  // The password is the first line alone.
  EXPECT_FALSE(signIn("eva", "tajne").empty());
  EXPECT_TRUE(signIn("eva", "tajne\r\ndalsi radek").empty());
  // jana's first device (revoked above) is refused at once.
  EXPECT_EQ(pull(jana_).status, 401);

  const Ran devices = operatorCommand({"device", "list", "jana"});
  EXPECT_EQ(devices.exitCode, 0);
  EXPECT_EQ(devices.out.substr(0, devices.out.find('\n')), "id\tname\tcreated\tlast used\tstate");
  EXPECT_NE(devices.out.find("\tnotebook\t"), std::string::npos) << devices.out;
  EXPECT_NE(devices.out.find("\trevoked\n"), std::string::npos) << devices.out;

  push(petr_, {change(globalId(1), 0, "{}")});
  const Ran users = operatorCommand({"user", "list"});
  EXPECT_EQ(users.exitCode, 0);
  std::vector<std::string> rows;
  for (size_t at = 0; at < users.out.size();) {
    const size_t nl = users.out.find('\n', at);
    const std::string row = users.out.substr(at, nl - at);
    rows.push_back(row.substr(0, row.rfind('\t')));  // without the time it was made
    at = nl + 1;
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"name\tdevices\tdocuments\tseq", "eva\t1\t0\t0",
                                            "jana\t0\t0\t0", "petr\t1\t1\t1"}));

  // Removing an account takes its devices and documents along.
  EXPECT_EQ(operatorCommand({"user", "remove", "petr"}).out, "account removed: petr\n");
  EXPECT_EQ(pull(petr_).status, 401);
  EXPECT_EQ(query("SELECT count(*) FROM dokumenty"), std::vector<std::string>{"0"});
  EXPECT_EQ(query("SELECT count(*) FROM zarizeni WHERE ucet NOT IN (SELECT id FROM ucty)"),
            std::vector<std::string>{"0"});

  // A new password: the old one is refused from then on, the signed-in devices go on.
  const std::string evy = signIn("eva", "tajne");
  EXPECT_EQ(operatorCommand({"user", "password", "eva"}, "nove heslo\n").out,
            "password changed: eva\n");
  EXPECT_TRUE(signIn("eva", "tajne").empty());
  EXPECT_FALSE(signIn("eva", "nove heslo").empty());
  EXPECT_EQ(pull(evy).status, 200);
  const Ran nikdo = operatorCommand({"user", "password", "nikdo"}, "x\n");
  EXPECT_EQ(nikdo.exitCode, 1);
  EXPECT_EQ(nikdo.err, "no such account: nikdo\n");
  EXPECT_EQ(operatorCommand({"user", "password", "eva"}, "\n").err,
            "no password: give it as the first line of standard input\n");
}
