/*
 * Names the folder from 8 random bytes, so tests running at the same time don't share data.
 */
#include "support/temp_data_dir.h"

#include <system_error>

#include "engine/crypto/crypto.h"
#include "engine/io/data_dir.h"

namespace support {

TempDataDir::TempDataDir()
    : path_(std::filesystem::temp_directory_path() /
            ("lanewar-test-" + engine::crypto::ToHex(engine::crypto::RandomBytes(8)))) {
  std::filesystem::create_directories(path_);
  engine::DataDir::Set(path_);
}

TempDataDir::~TempDataDir() {
  engine::DataDir::Set({});
  // With an error code, a failed removal doesn't throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace support
