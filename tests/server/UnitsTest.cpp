// The server's small parts on their own: the rate limit, the log's values, the
// command line and the JSON reader of the sync routes.
#include <gtest/gtest.h>

#include "FieldsJson.h"
#include "Json.h"
#include "Log.h"
#include "Options.h"
#include "RateLimiter.h"
#include "SyncAccounts.h"

TEST(RateLimiter, BurstThenTheRateThenRefilled) {
  RateLimiter limiter(5);  // bursts of 10
  // Time is passed in with each call, so the test moves the clock by hand and never sleeps.
  const auto t0 = RateLimiter::Clock::now();
  int allowed = 0;
  // Thirty tries at one instant earn nothing back, so only the full bucket of 10, twice the rate,
  // gets through.
  for (int i = 0; i < 30; ++i)
    allowed += limiter.allow("10.0.0.1", t0) ? 1 : 0;
  EXPECT_EQ(allowed, 10);
  EXPECT_TRUE(limiter.allow("10.0.0.2", t0));  // another address has its own bucket
  // 5 a second: after 400 ms two more.
  const auto later = t0 + std::chrono::milliseconds(400);
  // 0.4 s at 5 a second earns exactly two, which is why the third try at this moment fails.
  EXPECT_TRUE(limiter.allow("10.0.0.1", later));
  EXPECT_TRUE(limiter.allow("10.0.0.1", later));
  EXPECT_FALSE(limiter.allow("10.0.0.1", later));
  // Idle long enough, the whole burst is back.
  allowed = 0;
  // A minute would earn 300, but the bucket holds no more than 10.
  for (int i = 0; i < 30; ++i)
    allowed += limiter.allow("10.0.0.1", t0 + std::chrono::seconds(60)) ? 1 : 0;
  EXPECT_EQ(allowed, 10);

  // A rate of 0 means no limit, not that nothing is allowed.
  RateLimiter off(0);
  for (int i = 0; i < 1000; ++i)
    ASSERT_TRUE(off.allow("10.0.0.1", t0));
}

TEST(RateLimiter, CountsIpv6ByNetworkAndMappedIpv4AsIpv4) {
  // An IPv6 address is cut to its first four groups, so both spellings of network 2001:db8:1:2
  // give one key. An IPv4 address wrapped in IPv6 gives the same key as the plain one. Text that
  // is no address is its own key, so it is still limited.
  const std::pair<std::string, std::string> cases[] = {
      {"192.168.1.7", "192.168.1.7"},
      {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
      {"2001:db8:1:2::9", "2001:db8:1:2::/64"},
      {"::ffff:10.1.2.3", "10.1.2.3"},
      {"not an address", "not an address"},
  };
  for (const auto& [address, key] : cases)
    EXPECT_EQ(RateLimiter::key(address), key) << address;

  // A rate of 1 gives a bucket of 2. Two neighbours in one network empty it for the third, while
  // the network 2001:db8:1:3 has a bucket of its own.
  RateLimiter limiter(1);
  const auto t0 = RateLimiter::Clock::now();
  EXPECT_TRUE(limiter.allow("2001:db8:1:2::1", t0));
  EXPECT_TRUE(limiter.allow("2001:db8:1:2::2", t0));
  EXPECT_FALSE(limiter.allow("2001:db8:1:2::3", t0));  // the same /64
  EXPECT_TRUE(limiter.allow("2001:db8:1:3::1", t0));
}

TEST(ServerLog, ValuesCannotBreakTheLine) {
  // Plain values stay bare. Empty ones and those with spaces, equals signs, quotes, control
  // characters or bytes outside ASCII are quoted, with a backslash before quotes and backslashes
  // and \x with two hex digits for other bytes. The line break in the sixth case becomes \x0a, so
  // the text after it cannot appear as an entry of its own.
  const std::pair<std::string, std::string> cases[] = {
      {"/produkty/app/login.php", "/produkty/app/login.php"},
      {"", "\"\""},
      {"a b", "\"a b\""},
      {"x=1", "\"x=1\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"/a\n time=forged level=info", "\"/a\\x0a time=forged level=info\""},
      {"Ž", "\"\\xc5\\xbd\""},
  };
  for (const auto& [value, written] : cases)
    EXPECT_EQ(serverlog::formatValue(value), written);
  const std::string cut = serverlog::formatValue(std::string(5000, 'a'));
  EXPECT_LT(cut.size(), 600u);
  // A cut value ends in dots inside the closing quote, so the quoting stays balanced and the cut
  // is visible.
  EXPECT_EQ(cut.substr(cut.size() - 4), "...\"");
}

TEST(ServerOptions, CommandLine) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  };
  // The refused lines cover a missing port, one above 65535, an option without its value, an
  // unknown option, a homepage that is a file address, and numbers out of range. Zero depends on
  // the option: it is accepted for the rate limit and the connections per address, but not for
  // threads, all connections, the timeout or request logging, which takes "off" instead.
  const Case cases[] = {
      {{"8090"}, true},
      {{"8090", "--database", "postgresql://app@db/vitrolan", "--threads", "64"}, true},
      {{"8090", "--rate-limit", "0", "--client-address-header", "X-Real-IP"}, true},
      {{}, false},
      {{"70000"}, false},
      {{"8090", "--threads"}, false},
      {{"8090", "--threads", "0"}, false},
      {{"8090", "--rate-limit", "-1"}, false},
      {{"8090", "--nic", "x"}, false},
      {{"8090", "--homepage", "file:///etc/passwd"}, false},
      {{"8090", "--log-requests", "off", "--log-level", "warn"}, true},
      {{"8090", "--log-requests", "100", "--request-timeout", "30"}, true},
      {{"8090", "--log-requests", "0"}, false},
      {{"8090", "--log-level", "loud"}, false},
      {{"8090", "--max-connections", "0"}, false},
      {{"8090", "--connections-per-address", "0", "--max-connections", "100"}, true},
      {{"8090", "--request-timeout", "0"}, false},
  };
  for (const Case& c : cases) {
    // The program's name goes first, as in main(), so the port is the second argument.
    std::vector<std::string> args{"vitrolan-server"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The pointers lead into the strings of `args`, which must not change or move while they are
    // used. Unlike main()'s, this array has no closing null pointer, so the parser must go by the
    // count.
    std::vector<char*> argv;
    for (std::string& a : args)
      argv.push_back(a.data());
    // New for each case, so that values from an earlier command line cannot affect the next.
    Options o;
    EXPECT_EQ(parseOptions(static_cast<int>(argv.size()), argv.data(), o), c.ok)
        << (c.args.empty() ? "" : c.args.back());
  }
  // Only the data folder is given here: the signing key and the content folder must follow from
  // it, and the address must default to loopback.
  Options o;
  std::string a0 = "s", a1 = "0", a2 = "--data", a3 = "/srv/d";
  char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data()};
  ASSERT_TRUE(parseOptions(4, argv, o));
  EXPECT_EQ(o.key, "/srv/d/signing.key");
  EXPECT_EQ(o.content, "/srv/d");
  EXPECT_EQ(o.listen, "127.0.0.1");
}

TEST(FieldsJson, RoundTripAndWhatAnOperatorMayWrite) {
  // The values hold what JSON must escape: quotes, line breaks, a tab, a backslash and a control
  // character. The last literal is split because "\x01b" would be read as one longer hex escape,
  // and its length is given explicitly.
  const Fields fields{{"Nazev", "Pelíšky \"62\""},
                      {"Popis", "řádek 1\r\nřádek 2\t\\ konec"},
                      {"Kategorie", "Komedie;Drama;"},
                      {"Prazdne", ""},
                      {"Emoji", "😀"},
                      {"Ridici", std::string("a\x01"
                                             "b",
                                             3)}};
  const std::string json = fieldsToJson(fields);
  // Line breaks inside values are written as escapes, so the whole set of fields stays on one
  // line.
  EXPECT_EQ(json.find('\n'), std::string::npos);
  EXPECT_EQ(fieldsFromJson(json), fields);
  EXPECT_EQ(fieldsToJson({}), "{}");

  // An operator may write a bare number, which is read as its text, so 120 becomes "120", and a
  // null, which leaves the field out. Text after the closing brace, an unknown escape, half a
  // surrogate pair or an array in place of an object refuses the whole text, with no partial
  // result.
  const std::pair<std::string, std::optional<Fields>> cases[] = {
      {"{}", Fields{}},
      {R"( { "Delka" : 120 , "Popis":"a\/b\u00e9\ud83d\ude00", "X": null } )",
       Fields{{"Delka", "120"}, {"Popis", "a/bé😀"}}},
      {"", std::nullopt},
      {"{\"a\":\"b\"", std::nullopt},
      {"{\"a\":\"b\"} x", std::nullopt},
      {"{\"a\":\"\\ud83d\"}", std::nullopt},  // half a pair
      {"{\"a\":\"\\q\"}", std::nullopt},
      {"[\"a\"]", std::nullopt},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(fieldsFromJson(text), expected) << text;
}

TEST(JsonValue, ReadsWhatIsJsonAndWritesItBackCompact) {
  struct Case {
    const char* text;
    const char* compact;  // nullptr: not JSON
  };
  // Writing back removes white space and decodes escapes to UTF-8, but keeps the order of members,
  // b before a, and the spelling of numbers, -2.5e+3. The refused texts include a trailing comma,
  // a leading zero and a number ending in its point. The bytes E0 80 AF are a slash spelled in
  // three bytes where UTF-8 allows only one.
  const Case cases[] = {
      {R"( { "b" : [1, -2.5e+3, true, null], "a" : "P\u00edsn\u011b" } )",
       R"({"b":[1,-2.5e+3,true,null],"a":"Písně"})"},
      {R"({"emoji":"\ud83d\ude00","slash":"a\/b","nl":"a\nb"})",
       "{\"emoji\":\"\xF0\x9F\x98\x80\",\"slash\":\"a/b\",\"nl\":\"a\\nb\"}"},
      {"\"Pel\xC3\xAD\xC5\xA1ky\"", "\"Pel\xC3\xAD\xC5\xA1ky\""},
      {"{\"a\":1,}", nullptr},
      {"[01]", nullptr},
      {"1.", nullptr},
      {"\"\\u0000\"", nullptr},       // the databases refuse a zero character
      {"\"\\ud83d\"", nullptr},       // half a surrogate pair
      {"\"\xC3\x28\"", nullptr},      // not UTF-8
      {"\"\xE0\x80\xAF\"", nullptr},  // an overlong form
      {"\"a\tb\"", nullptr},          // a raw control character
      {"{} {}", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<JsonValue> v = JsonValue::parse(c.text);
    EXPECT_EQ(v.has_value(), c.compact != nullptr) << c.text;
    // A wrong result has already been reported above; this check only keeps the test from reading
    // an empty optional.
    if (v && c.compact) {
      EXPECT_EQ(v->compact(), c.compact) << c.text;
    }
  }
  // Nesting is bounded, so no body can run the stack out.
  EXPECT_TRUE(JsonValue::parse(std::string(60, '[') + std::string(60, ']')));
  // The brackets are balanced, so depth is the only reason to refuse. The bound lies somewhere
  // from 60 levels, which must pass, to below 100000.
  EXPECT_FALSE(JsonValue::parse(std::string(100000, '[') + std::string(100000, ']')));
}

TEST(SignInGate, LetsInUpToItsLimitAndAgainAfterOneLeaves) {
  // A successful enter() holds its place until leave() is called, so the two must be paired; a
  // refused enter() needs no leave().
  syncaccounts::SignInGate gate(2);
  EXPECT_TRUE(gate.enter());
  EXPECT_TRUE(gate.enter());
  EXPECT_FALSE(gate.enter());
  EXPECT_FALSE(gate.enter());  // a refusal takes no place
  gate.leave();
  // One of the two has left, so exactly one place is free: this call takes it and the next is
  // refused. Had the two refusals above been counted, the single leave() would not have made room.
  EXPECT_TRUE(gate.enter());
  EXPECT_FALSE(gate.enter());
}
