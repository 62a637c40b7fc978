#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "core/FileIO.h"

// A whole file comes back byte for byte, whatever its size: large files are read in two
// halves at once, and every byte must land where it belongs.
TEST(FileBytes, ReadsEveryByteOfSmallAndLargeFiles) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("data.bin"));
  for (const size_t size : {size_t{0}, size_t{1}, size_t{4096}, (size_t{9} << 20) + 3}) {
    SCOPED_TRACE(size);
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
      bytes[i] = static_cast<char>((i * 131 + i / 4096) & 0xFF);
    ASSERT_TRUE(fileio::writeFileAtomic(path, bytes));
    fileio::FileBytes read;
    ASSERT_TRUE(read.read(path));
    EXPECT_TRUE(read.view() == bytes);
  }
  fileio::FileBytes missing;
  EXPECT_FALSE(missing.read(dir.filePath(QStringLiteral("none.bin"))));
}

// A file written again shows in its stamp even when its size and time stay the same:
// a database keeps its save time and record count in its first bytes.
TEST(FileStamp, ChangesWithEveryOtherContent) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("db.dtb"));
  EXPECT_FALSE(fileio::stampOf(path).exists);
  ASSERT_TRUE(fileio::writeFileAtomic(path, "prvni obsah"));
  const fileio::Stamp prvni = fileio::stampOf(path);
  EXPECT_TRUE(prvni.exists);
  EXPECT_EQ(prvni.size, 11);
  EXPECT_EQ(fileio::stampOf(path), prvni);
  ASSERT_TRUE(fileio::writeFileAtomic(path, "druhy obsah"));
  EXPECT_NE(fileio::stampOf(path), prvni);
}
