#include "render/png_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_data_dir.h"

namespace {

using render::PngWriter;

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

struct Chunk {
  std::string type;
  std::vector<std::uint8_t> data;
};

/// Splits a PNG file image into chunks, checking each chunk's CRC.
std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& png) {
  std::vector<Chunk> out;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = U32(png, at);
    Chunk c;
    c.type.assign(png.begin() + static_cast<long>(at + 4), png.begin() + static_cast<long>(at + 8));
    c.data.assign(png.begin() + static_cast<long>(at + 8), png.begin() + static_cast<long>(at + 8 + length));
    const std::span<const std::uint8_t> covered(png.data() + at + 4, length + 4);
    EXPECT_EQ(U32(png, at + 8 + length), PngWriter::Crc32(covered)) << c.type;
    out.push_back(std::move(c));
    at += 12 + length;
  }
  return out;
}

/// The raw scanlines of a zlib stream made of stored blocks, checking its header and Adler-32.
std::vector<std::uint8_t> Unstore(const std::vector<std::uint8_t>& z) {
  EXPECT_EQ(((z[0] << 8) | z[1]) % 31, 0);
  std::vector<std::uint8_t> raw;
  std::size_t at = 2;
  for (bool last = false; !last;) {
    last = z[at] & 1;
    EXPECT_EQ(z[at] & 6, 0) << "stored block expected";
    const std::size_t len = z[at + 1] | (z[at + 2] << 8);
    const std::size_t nlen = z[at + 3] | (z[at + 4] << 8);
    EXPECT_EQ(len ^ 0xFFFF, nlen);
    raw.insert(raw.end(), z.begin() + static_cast<long>(at + 5), z.begin() + static_cast<long>(at + 5 + len));
    at += 5 + len;
  }
  EXPECT_EQ(U32(z, at), PngWriter::Adler32(raw));
  EXPECT_EQ(at + 4, z.size());
  return raw;
}

std::vector<std::uint8_t> Pixels(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return rgba;
}

TEST(PngWriter, ChecksumsMatchTheirStandardCheckValues) {
  const std::string crcCheck = "123456789";
  EXPECT_EQ(PngWriter::Crc32({reinterpret_cast<const std::uint8_t*>(crcCheck.data()), crcCheck.size()}), 0xCBF43926u);
  const std::string adlerCheck = "Wikipedia";
  EXPECT_EQ(PngWriter::Adler32({reinterpret_cast<const std::uint8_t*>(adlerCheck.data()), adlerCheck.size()}), 0x11E60398u);
  EXPECT_EQ(PngWriter::Adler32({}), 1u);
  // Long runs of 0xFF exercise the deferred modulo.
  const std::vector<std::uint8_t> ones(100000, 0xFF);
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : ones) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(PngWriter::Adler32(ones), (b << 16) | a);
}

// Sizes below one stored block, exactly around its limit and over several blocks.
class PngRoundTrip : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PngRoundTrip, HeaderAndScanlinesGiveBackSizeAndPixels) {
  const auto [width, height] = GetParam();
  const std::vector<std::uint8_t> rgba = Pixels(width, height);
  const std::vector<std::uint8_t> png = PngWriter::Encode(rgba.data(), width, height, width * 4);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::memcmp(png.data(), PngWriter::kSignature, 8), 0);

  const std::vector<Chunk> chunks = Chunks(png);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[1].type, "IDAT");
  EXPECT_EQ(chunks[2].type, "IEND");
  ASSERT_EQ(chunks[0].data.size(), 13u);
  EXPECT_EQ(U32(chunks[0].data, 0), static_cast<std::uint32_t>(width));
  EXPECT_EQ(U32(chunks[0].data, 4), static_cast<std::uint32_t>(height));
  EXPECT_EQ(chunks[0].data[8], 8);  // bit depth
  EXPECT_EQ(chunks[0].data[9], 6);  // RGBA

  const std::vector<std::uint8_t> raw = Unstore(chunks[1].data);
  ASSERT_EQ(raw.size(), static_cast<std::size_t>(height * (width * 4 + 1)));
  for (int y = 0; y < height; ++y) {
    const auto row = raw.begin() + y * (width * 4 + 1);
    EXPECT_EQ(*row, 0);
    EXPECT_TRUE(std::equal(row + 1, row + 1 + width * 4, rgba.begin() + y * width * 4)) << "row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         ::testing::Values(std::pair{1, 1}, std::pair{3, 2}, std::pair{16383, 1}, std::pair{16384, 1}, std::pair{128, 130}));

TEST(PngWriter, RowsAreReadWithTheirStride) {
  // Two rows of one pixel, eight bytes apart: the padding never reaches the file.
  const std::uint8_t padded[] = {1, 2, 3, 4, 99, 99, 99, 99, 5, 6, 7, 8};
  const std::vector<Chunk> chunks = Chunks(PngWriter::Encode(padded, 1, 2, 8));
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(Unstore(chunks[1].data), (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 0, 5, 6, 7, 8}));
}

TEST(PngWriter, RefusesPicturesItCannotDescribe) {
  const std::uint8_t pixel[4] = {};
  EXPECT_TRUE(PngWriter::Encode(pixel, 0, 1, 4).empty());
  EXPECT_TRUE(PngWriter::Encode(pixel, 1, 0, 4).empty());
  EXPECT_TRUE(PngWriter::Encode(pixel, 2, 1, 4).empty());  // stride shorter than a row
  EXPECT_TRUE(PngWriter::Encode(nullptr, 1, 1, 4).empty());
  EXPECT_TRUE(PngWriter::Encode(static_cast<SDL_Surface*>(nullptr)).empty());
}

TEST(PngWriter, WritesASurfaceIntoNewFoldersAndReportsFailures) {
  support::TempDataDir dir;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 5, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 255));

  const auto path = dir.path() / "shots" / "a.png";
  const auto written = PngWriter::Write(surface, path);
  ASSERT_TRUE(written.ok()) << written.error();
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(file.size(), written.value());
  const std::vector<Chunk> chunks = Chunks(file);
  ASSERT_FALSE(chunks.empty());
  EXPECT_EQ(U32(chunks[0].data, 0), 5u);
  EXPECT_EQ(U32(chunks[0].data, 4), 4u);
  // The ARGB surface is stored as RGBA.
  const std::vector<std::uint8_t> raw = Unstore(chunks[1].data);
  EXPECT_EQ((std::vector<std::uint8_t>(raw.begin() + 1, raw.begin() + 5)), (std::vector<std::uint8_t>{10, 20, 30, 255}));

  const auto intoFolder = PngWriter::Write(surface, dir.path() / "shots");  // a folder, not a file
  EXPECT_FALSE(intoFolder.ok());
  EXPECT_FALSE(intoFolder.error().empty());
  SDL_FreeSurface(surface);
}

}  // namespace
