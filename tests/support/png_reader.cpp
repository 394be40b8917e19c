#include "support/png_reader.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace support {
namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : bytes) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

PngImage Fail(std::string why) {
  PngImage image;
  image.error = std::move(why);
  return image;
}

// The bytes of a zlib stream made of stored blocks, or an error.
std::string Unstore(const std::vector<std::uint8_t>& z, std::vector<std::uint8_t>& raw) {
  if (z.size() < 6 || ((z[0] << 8) | z[1]) % 31 != 0 || (z[0] & 0x0F) != 8) return "bad zlib header";
  std::size_t at = 2;
  for (bool last = false; !last;) {
    if (at + 5 > z.size()) return "truncated deflate block";
    last = z[at] & 1;
    if ((z[at] & 6) != 0) return "compressed deflate block";
    const std::size_t len = z[at + 1] | (z[at + 2] << 8);
    const std::size_t nlen = z[at + 3] | (z[at + 4] << 8);
    if ((len ^ 0xFFFF) != nlen) return "stored block length check";
    if (at + 5 + len > z.size()) return "truncated stored block";
    raw.insert(raw.end(), z.begin() + static_cast<long>(at + 5), z.begin() + static_cast<long>(at + 5 + len));
    at += 5 + len;
  }
  if (at + 4 != z.size()) return "bytes after the deflate stream";
  if (U32(z, at) != Adler32(raw)) return "Adler-32 mismatch";
  return {};
}

}  // namespace

std::uint32_t PngImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                        4;
  return (std::uint32_t{rgba[i]} << 24) | (std::uint32_t{rgba[i + 1]} << 16) | (std::uint32_t{rgba[i + 2]} << 8) |
         rgba[i + 3];
}

std::uint32_t PngReader::Crc32(const std::uint8_t* bytes, std::size_t size) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    c ^= bytes[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

PngImage PngReader::Decode(const std::vector<std::uint8_t>& png) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0) return Fail("no PNG signature");
  PngImage image;
  std::vector<std::uint8_t> idat;
  bool ended = false;
  for (std::size_t at = 8; !ended;) {
    if (at + 12 > png.size()) return Fail("truncated chunk");
    const std::uint32_t length = U32(png, at);
    if (at + 12 + length > png.size()) return Fail("truncated chunk data");
    const std::string type(png.begin() + static_cast<long>(at + 4), png.begin() + static_cast<long>(at + 8));
    if (U32(png, at + 8 + length) != Crc32(png.data() + at + 4, length + 4)) return Fail("CRC mismatch in " + type);
    const auto data = png.begin() + static_cast<long>(at + 8);
    if (type == "IHDR") {
      if (length != 13) return Fail("IHDR of the wrong length");
      const std::vector<std::uint8_t> h(data, data + 13);
      image.width = static_cast<int>(U32(h, 0));
      image.height = static_cast<int>(U32(h, 4));
      if (h[8] != 8 || h[9] != 6 || h[12] != 0) return Fail("not 8-bit RGBA without interlace");
    } else if (type == "IDAT") {
      idat.insert(idat.end(), data, data + length);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }
  if (image.width <= 0 || image.height <= 0) return Fail("no image size");
  std::vector<std::uint8_t> raw;
  if (std::string why = Unstore(idat, raw); !why.empty()) return Fail(why);
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  if (raw.size() != (row + 1) * static_cast<std::size_t>(image.height)) return Fail("scanlines of the wrong size");
  image.rgba.reserve(row * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const auto line = raw.begin() + static_cast<long>(static_cast<std::size_t>(y) * (row + 1));
    if (*line != 0) return Fail("filtered scanline");
    image.rgba.insert(image.rgba.end(), line + 1, line + 1 + static_cast<long>(row));
  }
  return image;
}

PngImage PngReader::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail("cannot open " + path.string());
  return Decode(std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

}  // namespace support
