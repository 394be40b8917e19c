#pragma once
// Writes pictures as PNG files through libpng: 8-bit RGBA, compressed by zlib. Writing never
// makes folders: a file whose folder does not exist is refused with a message that says so, and
// every step of the write is checked.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/base/result.h"

namespace render {

class PngWriter {
 public:
  PngWriter() = delete;

  /// The eight bytes every PNG file starts with.
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

  /// The PNG file image of RGBA pixels: `height` rows top to bottom, `stride` bytes apart, each
  /// `width` pixels of 4 bytes. Empty for a size below 1 x 1, a stride shorter than a row, or a
  /// picture libpng refuses.
  [[nodiscard]] static std::vector<std::uint8_t> Encode(const std::uint8_t* rgba, int width, int height, int stride);
  /// The PNG file image of an SDL surface of any pixel format (converted to RGBA first).
  [[nodiscard]] static std::vector<std::uint8_t> Encode(SDL_Surface* surface);
  /// Writes the surface to a PNG file in an existing folder; the bytes written, or why not (no
  /// picture, no such folder, the path is a folder, the disk refused the bytes).
  [[nodiscard]] static engine::Result<std::size_t> Write(SDL_Surface* surface, const std::filesystem::path& path);
  /// Whether a file can be made at `path` as far as its folder goes: "" when its folder exists,
  /// else the message Write fails with.
  [[nodiscard]] static std::string CheckFolder(const std::filesystem::path& path);

  /// CRC-32 (ISO 3309, as PNG chunks use it) of the bytes, continuing from `crc` (zlib's).
  [[nodiscard]] static std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
  /// Adler-32 (as zlib streams use it) of the bytes (zlib's).
  [[nodiscard]] static std::uint32_t Adler32(std::span<const std::uint8_t> bytes);
};

}  // namespace render
