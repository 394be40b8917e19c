/*
 * Turns pixels into PNG bytes in memory, then puts those bytes on disk. Write checks the folder
 * first, then has the surface form of Encode convert the picture to RGBA and pass it to the raw
 * form, which drives libpng's simplified API. Along the way an empty vector stands for failure.
 * The two checksums are separate from this path and share one loop around zlib.
 */
#include "render/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace render {
namespace {

using Written = engine::Result<std::size_t>;

/// zlib takes lengths as uInt; longer inputs go through in pieces.
template <typename Fn>
std::uint32_t InPieces(std::span<const std::uint8_t> bytes, std::uint32_t start, Fn fn) {
  uLong value = start;
  constexpr std::size_t kPiece = std::numeric_limits<uInt>::max();
  // An empty span skips the loop, so the start value comes back unchanged. With a 32-bit uInt,
  // 5,000,000,000 bytes go through as 4,294,967,295 and then 705,032,705, the second call
  // continuing from the first one's checksum.
  for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
    const std::size_t n = std::min(kPiece, bytes.size() - at);
    value = fn(value, bytes.data() + at, static_cast<uInt>(n));
  }
  return static_cast<std::uint32_t>(value);
}

/// Closes a C file once.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::uint32_t PngWriter::Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  return InPieces(bytes, crc, [](uLong v, const Bytef* p, uInt n) { return crc32(v, p, n); });
}

std::uint32_t PngWriter::Adler32(std::span<const std::uint8_t> bytes) {
  return InPieces(bytes, 1, [](uLong v, const Bytef* p, uInt n) { return adler32(v, p, n); });
}

std::vector<std::uint8_t> PngWriter::Encode(const std::uint8_t* rgba, int width, int height, int stride) {
  // Dividing the stride avoids the overflow that width * 4 could have: a width of 100 passes with
  // a stride of 400 (400 / 4 = 100) and fails with 399 (99). A negative stride fails too.
  if (rgba == nullptr || width < 1 || height < 1 || stride / 4 < width) return {};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // The simplified API measures the stride in components (bytes here, 8 bits each).
  png_alloc_size_t size = 0;
  // This macro takes image and size by name, not by address, and encodes once just to learn the
  // size; the call below encodes again into the buffer.
  if (png_image_write_get_memory_size(image, size, 0, rgba, stride, nullptr) == 0 || size == 0) {
    png_image_free(&image);
    return {};
  }
  std::vector<std::uint8_t> out(size);
  if (png_image_write_to_memory(&image, out.data(), &size, 0, rgba, stride, nullptr) == 0) {
    png_image_free(&image);
    return {};
  }
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> PngWriter::Encode(SDL_Surface* surface) {
  if (surface == nullptr) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) return {};
  std::vector<std::uint8_t> out;
  if (SDL_LockSurface(rgba) == 0) {
    out = Encode(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
    SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  return out;
}

std::string PngWriter::CheckFolder(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.empty()) return "no file name given";
  if (std::filesystem::is_directory(path, ec)) return path.string() + " is a folder, not a file";
  // A bare name such as shot.png has no parent path, so the current folder is checked.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  if (!std::filesystem::is_directory(folder, ec))
    return "cannot write " + path.string() + ": the folder " + folder.string() + " does not exist";
  return {};
}

Written PngWriter::Write(SDL_Surface* surface, const std::filesystem::path& path) {
  if (std::string why = CheckFolder(path); !why.empty()) return Written::Fail(why);
  // Encoding comes before fopen because "wb" empties an existing file: a picture that cannot be
  // encoded leaves the old file as it was.
  const std::vector<std::uint8_t> bytes = Encode(surface);
  if (bytes.empty()) return Written::Fail("no picture to write");
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return Written::Fail("cannot write " + path.string() + ": " + std::strerror(errno));
  const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  // After fwrite, bytes may still sit in the stdio buffer; flushing brings a full disk to light
  // here.
  const bool flushed = wrote && std::fflush(file.get()) == 0;
  const int writeError = errno;
  // Released so that the deleter does not close the file a second time; fclose is called by hand
  // because its result counts.
  std::FILE* raw = file.release();
  const bool closed = std::fclose(raw) == 0;
  if (!wrote || !flushed || !closed) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);  // no truncated picture is left behind
    return Written::Fail("cannot write " + path.string() + ": " + std::strerror(closed ? writeError : errno));
  }
  return Written::Ok(bytes.size());
}

}  // namespace render
