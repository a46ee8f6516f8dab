/*
 * Checks the little-endian helpers byte by byte, signed and unsigned, along with the read-only
 * file wrapper. For the wrapper it covers open errors, the file size and reads that come up short
 * at the end of a file.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/ByteIO.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

TEST(ByteIO, LittleEndianIntegersByByteOrder) {
  const unsigned char bytes[4] = {0x78, 0x56, 0x34, 0x12};
  EXPECT_EQ(ReadLE16(bytes), 0x5678);
  EXPECT_EQ(ReadLE32(bytes), 0x12345678);
  const unsigned char neg[4] = {0xFE, 0xFF, 0xFF, 0xFF};
  // The same four bytes read as -2 signed and as 4294967294 unsigned, and writing -2 gives them
  // back.
  EXPECT_EQ(ReadLE32(neg), -2);
  EXPECT_EQ(ReadLE32U(neg), 0xFFFFFFFEu);

  unsigned char out[4] = {};
  WriteLE32(out, -2);
  EXPECT_EQ(0, std::memcmp(out, neg, 4));
  WriteLE16(out, 0xBEEF);
  EXPECT_EQ(out[0], 0xEF);
  EXPECT_EQ(out[1], 0xBE);
}

TEST(ByteIO, ReadOnlyFileReadsToTheEnd) {
  test::TempDir dir;
  std::string error;
  ReadOnlyFile missing;
  EXPECT_FALSE(missing.Open(dir.File("none.bin"), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(missing.Open(dir.Path(), error));  // a folder is not a file

  test::WriteBytes(dir.File("a.bin"), "abcdef");
  ReadOnlyFile f;
  ASSERT_TRUE(f.Open(dir.File("a.bin"), error)) << error;
  EXPECT_EQ(f.Size(error), 6);
  char buf[8] = {};
  EXPECT_EQ(f.Read(buf, 4, error), 4);
  EXPECT_EQ(std::string(buf, 4), "abcd");
  // Only two bytes remain after the first four, so this read returns 2 and the next returns 0.
  EXPECT_EQ(f.Read(buf, 8, error), 2);  // short read at the end
  EXPECT_EQ(std::string(buf, 2), "ef");
  EXPECT_EQ(f.Read(buf, 8, error), 0);
}

}  // namespace
}  // namespace tolvane
