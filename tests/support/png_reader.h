#pragma once
// Reads back the PNG files the front end writes (8-bit RGBA, unfiltered rows, stored deflate
// blocks), checking every chunk's CRC-32 and the stream's Adler-32 on the way. Other PNGs
// (compressed or filtered) are reported as unreadable, not decoded.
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
