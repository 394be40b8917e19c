/*
 * Turns raw pixels and SDL surfaces into PNG bytes or files and decodes them again with the
 * support reader, so that writer and reader must agree on size and pixels. The checksum functions
 * are first held against known values, as the file format depends on both of them. Encoding
 * signals a refusal with an empty vector, while writing to disk returns a result holding either
 * the byte count or an error text. The disk test lowers a limit of the whole process for the
 * length of one call.
 */
#include "render/png_writer.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/png_reader.h"
#include "support/temp_data_dir.h"

namespace {

using render::PngWriter;
using support::PngReader;

// Byte i is (i * 7 + 3) mod 256, so the first pixel is 3, 10, 17, 24 and the pattern starts over
// after 256 bytes, or 64 pixels. Neighbouring channels differ, so swapped channels show up in a
// comparison.
std::vector<std::uint8_t> Pixels(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return rgba;
}

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(PngWriter, ChecksumsMatchTheirStandardCheckValues) {
  EXPECT_EQ(PngWriter::Crc32(Bytes("123456789")), 0xCBF43926u);
  // The second argument is the CRC of the bytes before, so a checksum can be built up piece by
  // piece and must equal the one taken in a single pass.
  EXPECT_EQ(PngWriter::Crc32(Bytes("6789"), PngWriter::Crc32(Bytes("12345"))), 0xCBF43926u) << "continued";
  EXPECT_EQ(PngWriter::Adler32(Bytes("Wikipedia")), 0x11E60398u);
  EXPECT_EQ(PngWriter::Adler32({}), 1u);
  // Long runs of 0xFF exercise the deferred modulo.
  const std::vector<std::uint8_t> ones(100000, 0xFF);
  // The slow reference takes the modulo after each byte. Without any modulo, b would reach about
  // 255 * 100000² / 2, far more than 32 bits hold, so a writer that defers it too long gets
  // another result here.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : ones) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(PngWriter::Adler32(ones), (b << 16) | a);
}

// Sizes of one pixel, of a single long row and of many rows.
class PngRoundTrip : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PngRoundTrip, ReadsBackSignatureSizeAndPixels) {
  const auto [width, height] = GetParam();
  const std::vector<std::uint8_t> rgba = Pixels(width, height);
  const std::vector<std::uint8_t> png = PngWriter::Encode(rgba.data(), width, height, width * 4);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::memcmp(png.data(), PngWriter::kSignature, 8), 0);
  // A PNG chunk starts with a four-byte length and then its four-byte type, so after the eight
  // signature bytes the first type is at 12 to 15.
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR") << "the header chunk comes first";

  const support::PngImage image = PngReader::Decode(png);
  ASSERT_TRUE(image.ok()) << image.error;
  EXPECT_EQ(image.width, width);
  EXPECT_EQ(image.height, height);
  EXPECT_EQ(image.rgba, rgba);
}

// PNG puts a filter byte before each row, so 16383 pixels make 65533 bytes and 16384 make 65537,
// on either side of the 65535 bytes that a stored deflate block can hold.
INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         ::testing::Values(std::pair{1, 1}, std::pair{3, 2}, std::pair{16383, 1}, std::pair{16384, 1},
                                           std::pair{128, 130}));

TEST(PngWriter, RowsAreReadWithTheirStride) {
  // Two rows of one pixel, eight bytes apart: the padding never reaches the file.
  const std::uint8_t padded[] = {1, 2, 3, 4, 99, 99, 99, 99, 5, 6, 7, 8};
  // The second row starts at byte 8 and the array ends with its pixel, so the last row has no
  // padding that could be read.
  const support::PngImage image = PngReader::Decode(PngWriter::Encode(padded, 1, 2, 8));
  ASSERT_TRUE(image.ok()) << image.error;
  EXPECT_EQ(image.rgba, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(PngWriter, RefusesPicturesItCannotDescribe) {
  const std::uint8_t pixel[4] = {};
  EXPECT_TRUE(PngWriter::Encode(pixel, 0, 1, 4).empty());
  EXPECT_TRUE(PngWriter::Encode(pixel, 1, 0, 4).empty());
  EXPECT_TRUE(PngWriter::Encode(pixel, 2, 1, 4).empty());  // stride shorter than a row
  EXPECT_TRUE(PngWriter::Encode(nullptr, 1, 1, 4).empty());
  EXPECT_TRUE(PngWriter::Encode(static_cast<SDL_Surface*>(nullptr)).empty());
}

TEST(PngWriter, WritesASurfaceIntoAnExistingFolderOnly) {
  support::TempDataDir dir;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 5, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 255));

  const auto path = dir.path() / "a.png";
  const auto written = PngWriter::Write(surface, path);
  ASSERT_TRUE(written.ok()) << written.error();
  EXPECT_EQ(std::filesystem::file_size(path), written.value());
  const support::PngImage image = PngReader::Read(path);
  ASSERT_TRUE(image.ok()) << image.error;
  EXPECT_EQ(image.width, 5);
  EXPECT_EQ(image.height, 4);
  EXPECT_EQ(image.At(4, 3), 0x0A141EFFu) << "the ARGB surface is stored as RGBA";

  const auto missing = PngWriter::Write(surface, dir.path() / "shots" / "a.png");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("does not exist"), std::string::npos) << missing.error();
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "shots")) << "no folder is made";

  const auto intoFolder = PngWriter::Write(surface, dir.path());  // a folder, not a file
  ASSERT_FALSE(intoFolder.ok());
  EXPECT_NE(intoFolder.error().find("is a folder"), std::string::npos) << intoFolder.error();
  SDL_FreeSurface(surface);
}

/// Files of this process may grow to `bytes` only while it lives (a full disk, as the writer sees it).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    // Only the soft limit is lowered. The hard limit stays as it was, which lets an unprivileged
    // process raise the soft one again in the destructor.
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back before the signal handler, so there is no moment when the low limit is
    // in force and SIGXFSZ could end the process.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST(PngWriter, ReportsADiskThatRefusesTheBytesAndLeavesNoPartOfThePicture) {
  support::TempDataDir dir;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  const std::vector<std::uint8_t> noise = Pixels(64, 64);
  std::memcpy(surface->pixels, noise.data(), noise.size());  // 64 x 64 RGBA rows are the pitch apart exactly
  const auto path = dir.path() / "full.png";
  engine::Result<std::size_t> full = engine::Result<std::size_t>::Fail("not run");
  {
    // The limit holds for the whole process, including test output sent to a file, so this scope
    // closes before an assertion can print.
    FileSizeLimit limit(100);
    full = PngWriter::Write(surface, path);
  }
  SDL_FreeSurface(surface);
  ASSERT_FALSE(full.ok());
  EXPECT_NE(full.error().find(path.string()), std::string::npos) << full.error();
  EXPECT_FALSE(std::filesystem::exists(path)) << "no truncated picture is left";
}

TEST(PngWriter, CompressesAPlainPictureToAFractionOfItsPixels) {
  constexpr int kW = 1280, kH = 720;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kW * kH * 4));
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = 140;
    rgba[i + 1] = 200;
    rgba[i + 2] = 236;
    rgba[i + 3] = 255;
  }
  const std::vector<std::uint8_t> png = PngWriter::Encode(rgba.data(), kW, kH, kW * 4);
  ASSERT_FALSE(png.empty());
  EXPECT_LT(png.size(), rgba.size() / 100);
  const support::PngImage image = PngReader::Decode(png);
  ASSERT_TRUE(image.ok()) << image.error;
  EXPECT_EQ(image.rgba, rgba);
}

TEST(PngReader, RefusesBytesThatAreNotAPicture) {
  const std::vector<std::uint8_t> png = PngWriter::Encode(Pixels(4, 4).data(), 4, 4, 16);
  std::vector<std::uint8_t> damaged = png;
  damaged[damaged.size() / 2] ^= 0xFF;  // inside the image data: its CRC no longer matches
  // Twenty bytes are the signature, the length and type of the header chunk and four of its
  // thirteen data bytes, so that case breaks off inside the header.
  for (const auto& bytes : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(png.begin(), png.begin() + 20),
                            std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, damaged})
    EXPECT_FALSE(PngReader::Decode(bytes).ok()) << bytes.size() << " bytes";
}

}  // namespace
