/*
 * Checks two refusals of the engine model: DescribeTable rejects an extension it does not know
 * with kErrNotSupported, and ByteView accessors throw EngineError rather than read beyond their
 * bytes.
 */
#include <gtest/gtest.h>

#include "dbengine/describe.h"

namespace {

TEST(Describe, UnknownExtensionIsNotSupported) {
  dbengine::ReadContext ctx;
  try {
    dbengine::DescribeTable("table.xyz", ctx);
    FAIL() << "no error";
  } catch (const dbengine::EngineError& e) {
    EXPECT_EQ(e.code(), dbengine::kErrNotSupported);
  }
}

TEST(ByteView, AccessorsRefuseReadsPastTheEnd) {
  std::vector<std::uint8_t> bytes{1, 2, 3};
  dbengine::ByteView v(bytes, "x");
  // Little-endian: bytes 2 and 3 at offset 1 give 0x0302.
  EXPECT_EQ(v.U16(1), 0x0302);
  EXPECT_THROW(v.U16(2), dbengine::EngineError);
  EXPECT_THROW(v.U32(0), dbengine::EngineError);
  EXPECT_THROW(v.Sub(2, 2), dbengine::EngineError);
  EXPECT_THROW(v.Sub(SIZE_MAX, 2), dbengine::EngineError);
}

}  // namespace
