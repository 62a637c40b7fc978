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
