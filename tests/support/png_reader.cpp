/*
 * Turns PNG bytes into a PngImage by way of libpng's simplified API, and reports trouble as text
 * in the result instead of throwing. Read loads a file and hands its bytes to Decode, whose early
 * exits go through Fail, so a failed image has zero size and no pixels. Crc32 stands apart and
 * uses no libpng.
 */
#include "support/png_reader.h"

#include <png.h>

#include <fstream>
#include <iterator>

namespace support {
namespace {

/// Pictures larger than this many pixels a side are refused before any memory is taken.
constexpr png_uint_32 kMaxSide = 16384 * 4;

PngImage Fail(std::string why) {
  PngImage image;
  image.error = std::move(why);
  return image;
}

}  // namespace

std::uint32_t PngImage::At(int x, int y) const {
  // Outside the picture the answer is 0, the same value as a fully transparent black pixel, so
  // check ok() first when that matters.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // For width 3, pixel (2, 1) starts at byte (1 * 3 + 2) * 4 = 20.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                        4;
  return (std::uint32_t{rgba[i]} << 24) | (std::uint32_t{rgba[i + 1]} << 16) | (std::uint32_t{rgba[i + 2]} << 8) |
         rgba[i + 3];
}

std::uint32_t PngReader::Crc32(const std::uint8_t* bytes, std::size_t size) {
  // Starting and ending with all bits inverted makes empty input give 0.
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    c ^= bytes[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

PngImage PngReader::Decode(const std::vector<std::uint8_t>& png) {
  if (png.empty()) return Fail("no bytes");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0)
    return Fail(std::string("not a PNG: ") + image.message);
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    // png_image_finish_read would release libpng's state, but this path never reaches it.
    png_image_free(&image);
    return Fail("no usable image size");
  }
  image.format = PNG_FORMAT_RGBA;
  PngImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) == 0)
    return Fail(std::string("cannot decode: ") + image.message);
  if (PNG_IMAGE_FAILED(image)) return Fail(std::string("decoded with a problem: ") + image.message);
  return out;
}

PngImage PngReader::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail("cannot open " + path.string());
  return Decode(std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

}  // namespace support
