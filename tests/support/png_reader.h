#pragma once
// Reads back PNG files through libpng (any colour type, bit depth, filter or interlace,
// converted to 8-bit RGBA), so a picture the front end writes is checked by a reader other than
// its writer. libpng checks the chunks' CRC-32 and the stream's Adler-32 on the way.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace support {

struct PngImage {
  int width = 0, height = 0;
  /// Rows top to bottom, 4 bytes a pixel.
  std::vector<std::uint8_t> rgba;
  /// Why the file could not be read; empty when it was.
  std::string error;

  [[nodiscard]] bool ok() const { return error.empty(); }
  /// The pixel as 0xRRGGBBAA.
  [[nodiscard]] std::uint32_t At(int x, int y) const;
};

class PngReader {
 public:
  PngReader() = delete;

  /// Decodes a PNG file image.
  [[nodiscard]] static PngImage Decode(const std::vector<std::uint8_t>& png);
  /// Reads and decodes a file.
  [[nodiscard]] static PngImage Read(const std::filesystem::path& path);
  /// CRC-32 as PNG chunks use it, computed here independently of the writer.
  [[nodiscard]] static std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t size);
};

}  // namespace support
