/*
 * Scans two folders under root_ at each call to find the newest news item and the newest update
 * that can be served, and signs the update's files. newestUpdate() takes the numbers from
 * versions() from the highest down and asks update(), which lists and sorts the folder and passes
 * its files to addFile() for checking and signing. The scans keep no result, but signatures and
 * the warnings already logged are remembered in cache_ and warned_, both guarded by mutex_.
 */
#include "Content.h"

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "Log.h"
#include "Query.h"
#include "SigningKey.h"

namespace fs = std::filesystem;

namespace {

// A name made of dots alone is refused, which covers "." and "..". The separators of the published
// lists and of the signed text (";", "\" and the line feed) cannot occur in a name that passes.
bool isPlainName(const std::string& name) {
  if (name.empty() || name.find_first_not_of('.') == std::string::npos) return false;
  for (char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// Gives 12 for "12.txt" with ".txt", or for "12" with "". A leading zero is refused because
// versions() hands on the bare number and update() rebuilds the folder name from it: "007" would
// be looked up as "7". The upper bound keeps the cast to int32_t in versions() exact.
std::optional<int64_t> numberedStem(const fs::path& p, const char* extension) {
  if (p.extension() != extension) return std::nullopt;
  const std::optional<int64_t> n = Query::parseNumber(p.stem().string());
  if (!n || *n <= 0 || *n > INT32_MAX || p.stem().string()[0] == '0') return std::nullopt;
  return n;
}

int64_t unixTime(fs::file_time_type t) {
  const auto sys = std::chrono::file_clock::to_sys(t);
  return std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count();
}

std::string sha256Hex(const fs::path& path) {
  crypto_hash_sha256_state st;
  crypto_hash_sha256_init(&st);
  std::ifstream in(path, std::ios::binary);
  std::vector<char> buf(1 << 16);
  // The read that meets the end of the file fails but may still deliver bytes, so gcount(), not
  // the buffer size, tells how much to hash.
  while (in) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    crypto_hash_sha256_update(&st, reinterpret_cast<const unsigned char*>(buf.data()),
                              static_cast<unsigned long long>(in.gcount()));
  }
  unsigned char out[crypto_hash_sha256_BYTES];
  crypto_hash_sha256_final(&st, out);
  return toHex(out, sizeof out);
}

// The member pointer picks the field, so the four lists run in the same order and their n-th
// entries belong to the same file.
std::string joined(const std::vector<UpdateFile>& files, std::string UpdateFile::*field) {
  std::string out;
  for (const UpdateFile& f : files)
    out += f.*field + ";";
  return out;
}

}  // namespace

std::string Update::fileList() const {
  return joined(files, &UpdateFile::name);
}
std::string Update::folderList() const {
  return joined(files, &UpdateFile::folder);
}
std::string Update::signatureList() const {
  return joined(files, &UpdateFile::signature);
}
std::string Update::modeList() const {
  return joined(files, &UpdateFile::mode);
}

// Compares the name alone, not the folder; addFile() relies on this to refuse a name used twice.
// The pointer leads into files and holds until that vector changes.
const UpdateFile* Update::find(std::string_view name) const {
  for (const UpdateFile& f : files) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

// Version 12 with a 5-byte a.txt in folder "?" gives "vitrolan-update-v1\n12\n?\na.txt\n5\n", then
// the hash and a line feed. A change to this layout changes the signatures.
std::string signedStatement(int32_t version, const UpdateFile& file, const std::string& sha256) {
  return "vitrolan-update-v1\n" + std::to_string(version) + "\n" + file.folder + "\n" + file.name +
         "\n" + std::to_string(file.size) + "\n" + sha256 + "\n";
}

std::optional<News> Content::newestNews() const {
  std::error_code ec;
  std::optional<News> best;
  fs::path bestPath;
  for (const fs::directory_entry& e : fs::directory_iterator(root_ / "novinky", ec)) {
    const std::optional<int64_t> id = numberedStem(e.path(), ".txt");
    if (!id || e.is_symlink() || !e.is_regular_file() || (best && best->id >= *id)) continue;
    best = News{*id, unixTime(e.last_write_time(ec)), {}, {}, {}};
    bestPath = e.path();
  }
  if (!best) return std::nullopt;
  // When the newest item is refused there is no news at all; an older one does not take its place.
  return readNews(*best, bestPath);
}

std::optional<News> Content::readNews(News item, const fs::path& path) const {
  std::optional<News> best = std::move(item);
  std::ifstream in(path, std::ios::binary);
  std::string line;
  std::getline(in, best->title);
  std::getline(in, best->link);
  for (bool first = true; std::getline(in, line); first = false)
    best->text += (first ? "" : "\r\n") + line;
  for (std::string* s : {&best->title, &best->link, &best->text}) {
    if (!s->empty() && s->back() == '\r') s->pop_back();
  }
  // The program opens the link in a web browser: web addresses only.
  if (best->link.rfind("http://", 0) != 0 && best->link.rfind("https://", 0) != 0) {
    const std::string file = path.string();
    warnOnce("news item not served", file,
             {{"file", file}, {"reason", "the link is not http or https"}});
    return std::nullopt;
  }
  return best;
}

void Content::warnOnce(std::string_view message, const std::string& file,
                       std::initializer_list<serverlog::Field> fields) const {
  {
    std::lock_guard lock(mutex_);
    // insert() reports false for a message and file already seen. The lock ends before the log is
    // written, so logging does not hold up signature(), which uses the same mutex.
    if (!warned_.insert(std::string(message) + "\n" + file).second) return;
  }
  serverlog::warn(message, fields);
}

std::vector<int32_t> Content::versions() const {
  std::vector<int32_t> out;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(root_ / "aktualizace", ec)) {
    const std::optional<int64_t> v = numberedStem(e.path(), "");
    if (v && !e.is_symlink() && e.is_directory()) out.push_back(static_cast<int32_t>(*v));
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<Update> Content::newestUpdate() const {
  const std::vector<int32_t> all = versions();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (std::optional<Update> u = update(*it)) return u;
  }
  return std::nullopt;
}

// Appends one file to u.files, or returns false and leaves u as it was. u.version must be set
// before, since the relative path and the signature depend on it.
bool Content::addFile(Update& u, const fs::directory_entry& entry) const {
  const fs::path dir = root_ / "aktualizace" / std::to_string(u.version);
  const fs::path rel = entry.path().lexically_relative(dir);
  UpdateFile f;
  f.path = entry.path();
  for (const fs::path& part : rel) {
    if (!isPlainName(part.string())) return false;
  }
  f.name = rel.filename().string();
  for (const fs::path& part : rel.parent_path())
    f.folder += (f.folder.empty() ? "" : "\\") + part.string();
  // No real folder can be called this, because isPlainName() refuses "?".
  if (f.folder.empty()) f.folder = "?";
  std::error_code ec, ecMode;
  f.size = static_cast<int64_t>(entry.file_size(ec));
  // The mask drops the set-ID and sticky bits, so at most three octal digits remain: rwxr-xr-x
  // becomes "755".
  const fs::perms bits = entry.status(ecMode).permissions() & fs::perms::all;
  char octal[8];
  std::snprintf(octal, sizeof octal, "%o", static_cast<unsigned>(bits));
  f.mode = octal;
  // The errors of both calls above are tested here, before the costly step of hashing the content.
  if (ec || ecMode || f.size > INT32_MAX || f.name.size() > 1023 || f.folder.size() > 1023 ||
      u.find(f.name))
    return false;
  f.signature = signature(u.version, f);
  u.files.push_back(std::move(f));
  return true;
}

std::optional<Update> Content::update(int32_t version) const {
  const fs::path dir = root_ / "aktualizace" / std::to_string(version);
  std::error_code ec;
  // symlink_status() does not follow links, so a version folder that is itself a link is refused.
  if (!fs::is_directory(fs::symlink_status(dir, ec))) return std::nullopt;
  Update u;
  u.version = version;
  std::vector<fs::directory_entry> entries;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir, ec))
    entries.push_back(e);
  if (ec) return std::nullopt;
  // A fixed order, so the lists are the same at every request.
  std::sort(entries.begin(), entries.end());
  for (const fs::directory_entry& e : entries) {
    // Folders are not listed themselves, so an empty one leaves no trace. One unsuitable file
    // withholds the whole version, so that a partial set is not offered.
    if (!e.is_symlink() && e.is_directory()) continue;
    if (e.is_symlink() || !e.is_regular_file() || !addFile(u, e)) {
      const std::string file = e.path().string();
      warnOnce("update not served", file,
               {{"version", std::to_string(version)},
                {"file", file},
                {"reason", "cannot publish this file"}});
      return std::nullopt;
    }
  }
  if (u.files.empty()) return std::nullopt;
  return u;
}

// Hashes and signs without holding the lock, so other threads can go on meanwhile. Two of them may
// do the same work at once; the later one overwrites the entry.
std::string Content::signature(int32_t version, const UpdateFile& file) const {
  std::error_code ec;
  // Taken before the hashing: if the file changes meanwhile, the entry carries the older time and
  // the next call signs again.
  const fs::file_time_type mtime = fs::last_write_time(file.path, ec);
  {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(file.path);
    // The path fixes the version, the folder and the name; size and time tell a change.
    if (it != cache_.end() && it->second.size == file.size && it->second.mtime == mtime)
      return it->second.signature;
  }
  const std::string sig = key_.signHex(signedStatement(version, file, sha256Hex(file.path)));
  std::lock_guard lock(mutex_);
  cache_[file.path] = Cached{file.size, mtime, sig};
  return sig;
}
