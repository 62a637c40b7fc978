/*
 * Drives a server over HTTP with one thread and one keep-alive client per connection, then checks
 * what it stored. runLoad builds the workers, lets them draw requests from one shared atomic
 * budget until it or the time runs out, joins them and merges their results. Each worker keeps its
 * own installations, uploads and latencies, so the budget is the only state they change in common.
 * verify has to run after that, on the uploads runLoad returned: it looks each up by type and
 * title and compares the stored version with those sent.
 */
#include "Simulation.h"

#include <httplib.h>

#include <optional>
#include <random>
#include <set>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

const std::string kApp = "/produkty/software/vitrolan/app/";
const std::string kTail = "&appid=4&appprefix=vtln1";
// "Záznam zátěže " and "Neznámý titul " in Windows-1250, URL-encoded.
const std::string kTitle = "Z%E1znam+z%E1t%EC%9Ee+";
const std::string kUnknown = "Nezn%E1m%FD+titul+";
// The rest of a record: common keys and those of each type.
const std::string kCommon =
    "&PuvodniNazev=&Interpret=Re%9Eis%E9r+Zku%9Aebn%ED&DatumVydaniDen=14&DatumVydaniMesic=3"
    "&DatumVydaniRok=2001&Jazyk=%E8e%9Atina&ZemePuvodu=%C8esko&Poznamka=&Homepage="
    "http%3A%2F%2Fwww.example.cz%2F&FanClubHomepage=&Kategorie=Komedie%3BDrama%3B"
    "&Keywords=l%E9to%3Bpraha%3B";
// Indexed directly by the record type; types start at 1, so slot 0 stays empty.
const std::string kByType[] = {
    "",
    "&Vydavatel=Supraphon&WwwStrankyVydavatele=&OSA=OSA",
    "&Distributor=Bontonfilm&WwwStrankyDistributora=&Producent=&Namet=&Scenar=Petr+Jarchovsk%FD"
    "&Kamera=&Hudba=&Zvuk=&OSA=&WwwStrankyIMDB=&Delka=115&Barevny=1",
    "&TypKnihy=1&WwwStrankyAutora=&NarodnostAutora=%E8esk%E1&DatumNarozeniAutoraDen=1"
    "&DatumNarozeniAutoraMesic=1&DatumNarozeniAutoraRok=1950&UdajeOAutorovi=&JmenoPrekladatele="
    "&JmenoIlustratora=&Nakladatelstvi=Odeon&WwwStrankyNakladatelstvi=&ISBN=80-207-0001-1"
    "&CisloVydani=1&DatumVydaniOriginaluDen=0&DatumVydaniOriginaluMesic=0"
    "&DatumVydaniOriginaluRok=0&FormatKnihy=A5&PocetStran=320&Desky=1&Vazba=1&Papir=1"
    "&PapirovaObalka=0&Zalozka=1&ViceSvazkovaKniha=0&PocetSvazku=1&ObsahujeObrazky=0"
    "&KnihaJeBarevna=0",
};

// The first item of that name in an answer.
std::optional<std::string> item(const std::string& body, const std::string& name) {
  // Items look like "[Login:1:]": for "Login" found at 0 the value starts at 0 + 5 + 2 = 7 and
  // ends before the next ":]", giving "1". The bracket in the search keeps "Nazev" from matching
  // inside "PuvodniNazev".
  const size_t at = body.find("[" + name + ":");
  if (at == std::string::npos) return std::nullopt;
  const size_t from = at + name.size() + 2;
  const size_t end = body.find(":]", from);
  if (end == std::string::npos) return std::nullopt;
  return body.substr(from, end - from);
}

// Gives -1 for a missing, empty or non-digit value, a minus sign included, so a negative result
// can only mean a bad answer. The limit of 18 digits keeps the sum within int64_t.
int64_t number(const std::optional<std::string>& v) {
  if (!v || v->empty() || v->size() > 18) return -1;
  int64_t n = 0;
  for (char c : *v) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

httplib::Client makeClient(const LoadSettings& s) {
  httplib::Client c(s.host, s.port);
  c.set_keep_alive(true);
  c.set_url_encode(false);  // the queries are encoded already, "+" for a space
  c.set_connection_timeout(5);
  c.set_read_timeout(30);
  return c;
}

// Plays several installations over one connection. One thread runs it, and its results are read
// only after that thread is joined, so they need no lock.
class Worker {
 public:
  // Each worker gets its own random sequence: seed 1 and index 2 start it from 7921. The settings
  // and the budget are held by reference and must outlive the worker.
  Worker(const LoadSettings& s, int index, std::atomic<int64_t>& budget, Clock::time_point end)
      : s_(s),
        index_(index),
        budget_(budget),
        end_(end),
        rng_(s.seed * 7919u + index),
        client_(makeClient(s)),
        installations_(static_cast<size_t>(s.installationsPerConnection)) {}

  void run() {
    std::uniform_int_distribution<int> percent(0, 99);
    // fetch_sub returns the value before the subtraction, so a budget of 1 lets exactly one worker
    // through. Each pass sends one request, which keeps the total within maxRequests. The time is
    // checked only between requests, so one already begun may finish after the end.
    while (budget_.fetch_sub(1) > 0 && Clock::now() < end_) {
      const int roll = percent(rng_);
      if (s_.loginsOnly) {
        // A third are installations seen for the first time.
        if (roll < 33) installations_.emplace_back();
        // Picked only after the list may have grown, since growing it can move the installations
        // and leave an earlier reference dangling.
        login(pickInstallation());
        continue;
      }
      Installation& inst = pickInstallation();
      // An installation without an id has to log in first, whatever the roll, because the other
      // requests send its id. In the last branch rolls 75 to 92 upload a new record and 93 to 99
      // change an old one.
      if (inst.id < 0 || roll < 20)
        login(inst);
      else if (roll < 45)
        news(inst);
      else if (roll < 75)
        autoFill(inst);
      else
        upload(inst, roll < 93);
    }
  }

  Latencies latencies[static_cast<int>(Script::Count)];
  std::vector<Upload> uploads;
  std::vector<std::string> problems;

 private:
  struct Installation {
    int64_t id = -1;
    // Indexes rather than pointers, because uploads moves its elements when it grows.
    std::vector<size_t> records;  // into uploads, accepted ones
  };

  Installation& pickInstallation() {
    std::uniform_int_distribution<size_t> pick(0, installations_.size() - 1);
    return installations_[pick(rng_)];
  }

  // The body of a 200 answer; a failure counts against the script.
  std::optional<std::string> get(Script script, const std::string& path) {
    const Clock::time_point start = Clock::now();
    auto r = client_.Get(kApp + path);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    Latencies& l = latencies[static_cast<int>(script)];
    // Failed requests are timed too, so the sample count is the number of requests sent. A time
    // too long for 32 bits is cut to the largest value.
    l.micros.push_back(static_cast<uint32_t>(std::min<int64_t>(micros, UINT32_MAX)));
    if (r && r->status == 200) return r->body;
    fail(script, r ? "HTTP " + std::to_string(r->status) : httplib::to_string(r.error()));
    return std::nullopt;
  }

  // Called at most once per request: when get has failed, its callers stop without checking the
  // body. The count goes on after the first 20 messages, which only bound the text kept.
  void fail(Script script, const std::string& why) {
    ++latencies[static_cast<int>(script)].failed;
    if (problems.size() < 20) problems.push_back(std::string(scriptName(script)) + ": " + why);
  }

  std::string idText(const Installation& inst) const { return std::to_string(inst.id); }

  void login(Installation& inst) {
    const auto body = get(
        Script::Login, "login.php?appid=4&appprefix=vtln1&idinst=" + idText(inst) + "&verze=111");
    if (!body) return;
    const int64_t id = number(item(*body, "IDInstalace"));
    // A missing Login item also differs from "1" and so fails. The id is stored only after both
    // checks; a new installation that fails keeps -1 and will try to log in again.
    if (item(*body, "Login") != "1" || id <= 0) return fail(Script::Login, "no installation id");
    if (inst.id > 0 && id != inst.id) return fail(Script::Login, "another installation id");
    inst.id = id;
  }

  void news(Installation& inst) {
    get(Script::News, "novinky.php?appid=4&idinst=" + idText(inst) + "&verze=111&cas=-1&id=-1");
  }

  // Half look up a record this connection uploaded, half a title nobody has.
  void autoFill(Installation& inst) {
    std::string title;
    int type = 1;
    // uploads also holds records whose upload was never accepted, so finding none is not counted
    // as a failure; only an answer without the count is.
    if (!uploads.empty() && rng_() % 2 == 0) {
      const Upload& u = uploads[rng_() % uploads.size()];
      title = u.title;
      type = u.type;
    } else {
      title = kUnknown + std::to_string(rng_() % 1000000);
    }
    const auto body =
        get(Script::AutoFill, "automaticky-vyplnit.php?idinst=" + idText(inst) +
                                  "&OdPozice=-1&Typ=" + std::to_string(type) + "&Nazev=" + title +
                                  "&PuvodniNazev=&Interpret=" + kTail + "&idinst=" + idText(inst) +
                                  "&verze=111");
    if (body && !item(*body, "PocetNalezenych")) fail(Script::AutoFill, "no PocetNalezenych");
  }

  // A new record, or one of this installation's records changed and uploaded again.
  void upload(Installation& inst, bool fresh) {
    size_t index = 0;
    if (fresh || inst.records.empty()) {
      Upload u;
      u.type = 1 + static_cast<int>(rng_() % 3);
      // Seed, worker index and position make the title unique within a run, as in "1-2-4" for the
      // fifth record of worker 2. verify relies on this when it takes a second hit for a
      // duplicate.
      u.title = kTitle + std::to_string(s_.seed) + "-" + std::to_string(index_) + "-" +
                std::to_string(uploads.size());
      index = uploads.size();
      uploads.push_back(u);
    } else {
      index = inst.records[rng_() % inst.records.size()];
    }
    // Taken after the push_back above, which could have moved the elements.
    Upload& u = uploads[index];
    // Counted before sending: if the answer gets lost, the server may still have stored this
    // version, and verify has to allow for it.
    const int version = ++u.attempted;
    const std::string id = u.id > 0 ? std::to_string(u.id) : "%2D1";
    const auto body =
        get(Script::Upload, "uloz-mediaitem.php?appid=4&appprefix=vtln1&idinst=" + idText(inst) +
                                "&verze=111&IDZaznamu=" + id + "&Typ=" + std::to_string(u.type) +
                                "&Nazev=" + u.title + kCommon + "&Popis=verze+" +
                                std::to_string(version) + kByType[u.type]);
    if (!body) return;
    const int64_t answered = number(item(*body, "IDZaznamu"));
    if (answered <= 0) return fail(Script::Upload, "no IDZaznamu");
    if (u.id > 0 && answered != u.id) return fail(Script::Upload, "a changed record got a new id");
    // Must come before u.id is set, as the old id tells whether this is the first acceptance.
    // Later changes then don't list the record twice.
    if (u.id <= 0) inst.records.push_back(index);
    u.id = answered;
    u.accepted = version;
  }

  const LoadSettings& s_;
  int index_;
  std::atomic<int64_t>& budget_;
  Clock::time_point end_;
  std::mt19937 rng_;
  httplib::Client client_;
  std::vector<Installation> installations_;
};

}  // namespace

const char* scriptName(Script s) {
  switch (s) {
    case Script::Login:
      return "login.php";
    case Script::News:
      return "novinky.php";
    case Script::AutoFill:
      return "automaticky-vyplnit.php";
    case Script::Upload:
      return "uloz-mediaitem.php";
    case Script::Count:
      break;
  }
  return "?";
}

LoadResult runLoad(const LoadSettings& s) {
  std::atomic<int64_t> budget = s.maxRequests;
  const Clock::time_point start = Clock::now();
  const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(s.maxSeconds));
  std::vector<std::unique_ptr<Worker>> workers;
  for (int i = 0; i < s.connections; ++i)
    workers.push_back(std::make_unique<Worker>(s, i, budget, end));
  // Started once workers is complete, because each thread refers to an element of that vector.
  std::vector<std::thread> threads;
  for (auto& w : workers)
    threads.emplace_back([&w] { w->run(); });
  for (std::thread& t : threads)
    t.join();
  LoadResult result;
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (auto& w : workers) {
    for (int i = 0; i < static_cast<int>(Script::Count); ++i)
      result.scripts[i].add(w->latencies[i]);
    for (const Upload& u : w->uploads) {
      // A record never accepted has no id to compare and is left out.
      if (u.accepted > 0) result.uploads.push_back(u);
    }
    result.problems.insert(result.problems.end(), w->problems.begin(), w->problems.end());
  }
  return result;
}

Verification verify(const LoadSettings& s, const std::vector<Upload>& uploads) {
  Verification v;
  std::set<int64_t> ids;
  for (const Upload& u : uploads) {
    // Ids 7, 7 and 9 count as one reused.
    if (!ids.insert(u.id).second) ++v.idsReused;
  }
  std::mutex mutex;
  std::atomic<size_t> next = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < std::max(1, s.connections); ++t) {
    threads.emplace_back([&] {
      httplib::Client c = makeClient(s);
      // The shared counter hands each index to one thread; a thread ends when its index lies past
      // the last upload.
      for (size_t i = next++; i < uploads.size(); i = next++) {
        const Upload& u = uploads[i];
        auto r = c.Get(
            kApp + "automaticky-vyplnit.php?idinst=1&OdPozice=-1&Typ=" + std::to_string(u.type) +
            "&Nazev=" + u.title + "&PuvodniNazev=&Interpret=" + kTail + "&idinst=1&verze=111");
        // A failed lookup leaves the body empty, the count becomes -1 and the record is reported
        // as lost.
        const std::string body = r && r->status == 200 ? r->body : "";
        const int64_t count = number(item(body, "PocetNalezenych"));
        const std::optional<std::string> popis = item(body, "Popis");
        // "verze 3" gives 3; any other text gives -1, which is below each accepted version and so
        // counts as wrong.
        const int64_t version =
            popis && popis->rfind("verze ", 0) == 0 ? number(popis->substr(6)) : -1;
        // Locked only after the answer has arrived, so lookups run side by side and just the
        // tallies wait.
        std::lock_guard lock(mutex);
        ++v.checked;
        std::string problem;
        if (count < 1) {
          ++v.lost;
          problem = "lost";
        } else if (count > 1) {
          ++v.duplicated;
          problem = "stored " + std::to_string(count) + " times";
        } else if (version < u.accepted || version > u.attempted) {
          ++v.wrong;
          problem = "holds version " + std::to_string(version) + ", answered " +
                    std::to_string(u.accepted);
        }
        if (!problem.empty() && v.problems.size() < 20)
          v.problems.push_back("record " + std::to_string(u.id) + " " + problem);
      }
    });
  }
  for (std::thread& t : threads)
    t.join();
  return v;
}
