#include "engine/io/device_id.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/data_dir.h"
#include "engine/io/text_file.h"
#include "support/temp_data_dir.h"

namespace engine {
namespace {

TEST(DeviceId, IsCreatedOncePerDataFolderAndReused) {
  support::TempDataDir dir;
  const std::string id = DeviceId::Get();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_EQ(DeviceId::Get(), id);

  // A later run reads the stored file back.
  DataDir::Set(dir.path());
  EXPECT_EQ(DeviceId::Get(), id);
  auto stored = TextFile::Read(dir.path() / "device_id");
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(stored.value(), id + "\n");

  // Another folder has its own identifier; a damaged file is replaced by a new one.
  support::TempDataDir other;
  std::ofstream(other.path() / "device_id") << "not an id";
  const std::string other_id = DeviceId::Get();
  EXPECT_NE(other_id, id);
  EXPECT_EQ(other_id.size(), 32u);
  EXPECT_EQ(TextFile::Read(other.path() / "device_id").value(), other_id + "\n");
}

}  // namespace
}  // namespace engine
