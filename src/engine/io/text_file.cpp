/*
 * Reads whole files and replaces them so that a reader sees either the old text or the new one. A
 * write goes to a temporary file beside the target, is flushed and closed, and is then renamed
 * over it; that order is what keeps the target complete. Failures come back as a Result with the
 * system's reason.
 */
#include "engine/io/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/crypto/crypto.h"

namespace engine {
namespace {

// Takes the reason from errno, so call it before anything else can change that.
std::string Reason(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

// Closes the descriptor when it goes out of scope unless released.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  int Release() { return std::exchange(fd, -1); }
};

}  // namespace

Result<std::string> TextFile::Read(const std::filesystem::path& path) {
  Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) return Result<std::string>::Fail(Reason("cannot open", path));
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the call before any data arrived, so the read is simply repeated.
      if (errno == EINTR) continue;
      return Result<std::string>::Fail(Reason("cannot read", path));
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return Result<std::string>::Ok(std::move(text));
}

Result<bool> TextFile::WriteAtomically(const std::filesystem::path& path, std::string_view text,
                                       FolderSync folder_sync) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  // It sits in the target's folder because rename cannot cross file systems. The random part and
  // O_EXCL keep two writers from sharing one file.
  const std::filesystem::path temp = folder / ("." + path.filename().string() + "." +
                                               crypto::ToHex(crypto::RandomBytes(6)) + ".tmp");
  Fd file{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)};
  if (file.fd < 0) return Result<bool>::Fail(Reason("cannot create", temp));

  const auto fail = [&](const std::string& what) {
    Result<bool> failure = Result<bool>::Fail(Reason(what, temp));  // before errno changes
    ::unlink(temp.c_str());
    return failure;
  };
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(file.fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write");
    }
    // A write may take fewer bytes than asked: if 4096 of 10000 go out, the next round starts at
    // 4096 with 5904 left.
    done += static_cast<std::size_t>(n);
  }
  // Without this flush before the rename, a crash could leave the final name on a file whose data
  // never reached the disk.
  if (::fsync(file.fd) != 0) return fail("cannot flush");
  // Release gives up the descriptor first, so the destructor does not close the same number again,
  // even when close fails.
  if (::close(file.Release()) != 0) return fail("cannot close");
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot rename");

  // Make the rename itself durable; a failure here leaves a complete file either way.
  if (folder_sync == FolderSync::Now) (void)SyncFolder(folder);
  return Result<bool>::Ok(true);
}

Result<bool> TextFile::SyncFolder(const std::filesystem::path& folder) {
  Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd < 0 || ::fsync(dir.fd) != 0) return Result<bool>::Fail(Reason("cannot flush the folder", folder));
  return Result<bool>::Ok(true);
}

}  // namespace engine
