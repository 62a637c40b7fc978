// Content: the news and the update files the server publishes, read from its content
// folder at each request, so a host changes them by editing files:
//   novinky/<ID>.txt         one news item (UTF-8: title, link, then the text)
//   aktualizace/<VERSION>/   the files of one version; subfolders are target folders
// Nothing a request names is joined to a path: downloads look names up among the
// files found here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Log.h"

class SigningKey;

struct News {
  int64_t id = 0;
  int64_t time = 0;               // the file's modification time, seconds since 1970
  std::string title, link, text;  // UTF-8
};

struct UpdateFile {
  std::string name;    // plain file name
  std::string folder;  // "?" for the program folder, else parts joined by "\"
  std::filesystem::path path;
  int64_t size = 0;
  std::string mode;       // the permission bits in octal ("755"): the program keeps "executable"
  std::string signature;  // hexadecimal Ed25519 signature of signedStatement()
};

struct Update {
  int32_t version = 0;
  std::vector<UpdateFile> files;

  // Each name followed by ";", in file order.
  std::string fileList() const;
  std::string folderList() const;
  std::string signatureList() const;
  std::string modeList() const;
  const UpdateFile* find(std::string_view name) const;
};

// The text whose signature is published for a file: it binds the version, the target
// folder, the name, the size and the SHA-256 of the content.
std::string signedStatement(int32_t version, const UpdateFile& file, const std::string& sha256Hex);

class Content {
 public:
  Content(std::filesystem::path root, const SigningKey& key) : root_(std::move(root)), key_(key) {}

  // The news item with the greatest ID.
  std::optional<News> newestNews() const;
  // The highest published version that can be served (see update()).
  std::optional<Update> newestUpdate() const;
  // A version's files; nothing when the folder is missing or holds a file the program
  // could not take (a name other than letters, digits, ".", "-" and "_", a link, a name
  // used twice, a file of 2 GiB or more).
  std::optional<Update> update(int32_t version) const;

 private:
  std::vector<int32_t> versions() const;
  bool addFile(Update& u, const std::filesystem::directory_entry& entry) const;
  std::string signature(int32_t version, const UpdateFile& file) const;
  std::optional<News> readNews(News item, const std::filesystem::path& path) const;
  // Content is read at every request: a problem with a file is logged once.
  void warnOnce(std::string_view message, const std::string& file,
                std::initializer_list<serverlog::Field> fields) const;

  std::filesystem::path root_;
  const SigningKey& key_;
  struct Cached {
    int64_t size;
    std::filesystem::file_time_type mtime;
    std::string signature;
  };
  mutable std::mutex mutex_;
  mutable std::map<std::filesystem::path, Cached> cache_;
  mutable std::set<std::string> warned_;
};
