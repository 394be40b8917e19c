#pragma once
// The SDK's encrypted key-value store on the device. All entries live in one map of strings,
// written after every change into the single preference entry "_____DataSave" as
// Base64(IV ‖ AES-128-CBC/PKCS#7 ciphertext of the compact JSON map), with a fresh random
// IV for every save. Main thread only.
//
// The 16-character save key is a setting. In order of precedence: SetKey() (the command
// line's --save-key), the environment variable ZUNBO_SAVE_KEY, the "saveKey" of the
// ZunboConfig asset, the build's default (ZUNBO_DEFAULT_SAVE_KEY). A key that is not exactly
// 16 ASCII characters is refused with an error; one from the environment or the configuration
// is not replaced by the next source: the save is then neither read nor written (CheckKey()
// says why). Saves made with one key read back only with the same key. The key never appears
// in a log.
//
// An entry that cannot be opened is kept aside under a name of its own (kUnreadablePrefsKey,
// then kUnreadablePrefsKey + ".2", ...), never over an earlier copy. A Batch gathers the changes
// of one operation into a single write.
//
// Writes are immediate until DeferWrites(): from then on a change only marks the save dirty and
// one write at the end of the frame carries every change of the frame. That write is ordered
// (the file is flushed before it replaces the old one, so it is never torn) but leaves the
// folder to the system; FlushPending() (quit, pause, focus loss, the end of a command) makes the
// save durable at once. A deferred write that fails is logged, kept in
// LastWriteError(), and reported to whoever awaits it (WhenWritten(), IsWritten/WriteOutcome);
// the changes stay in memory and the next write tries again.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/result.h"
#include "engine/io/text_file.h"

namespace zunbo {

class DataSave {
 public:
  using Map = std::map<std::string, std::string>;

  /// Name of the preference entry holding the stored form.
  static constexpr const char* kPrefsKey = "_____DataSave";
  /// Where the first entry that could not be read is kept before the next save replaces it;
  /// later ones get ".2", ".3", ... after it.
  static constexpr const char* kUnreadablePrefsKey = "_____DataSave.unreadable";
  /// Environment variable that overrides the configured save key.
  static constexpr const char* kKeyEnvironmentVariable = "ZUNBO_SAVE_KEY";
  static constexpr std::size_t kKeyLength = 16;

  /// The map; loaded on first use (and again after the data folder or the key changed).
  [[nodiscard]] static Map& datas();
  /// True when the map holds at least one entry.
  [[nodiscard]] static bool IsFileExists();

  /// The value under `key` parsed as a decimal int, or `defaultValue` when absent.
  /// Throws std::invalid_argument / std::out_of_range when the stored text is not a decimal int.
  [[nodiscard]] static int GetInt(const std::string& key, int defaultValue = 0);
  /// Stores the decimal text of `value`, then Save() (deferred: at the end of the frame); see
  /// SetString for the result.
  static bool SetInt(const std::string& key, int value);
  /// The stored text, or `defaultValue` when absent.
  [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  /// Stores `value`, then Save() (inside a Batch: at its end; deferred: at the end of the frame).
  /// False when the value is refused or the immediate write failed: the value then stays in
  /// memory and the next save tries again. Deferred, true means stored in memory; the write's
  /// result goes to WhenWritten(). Storing the value already saved writes nothing.
  static bool SetString(const std::string& key, const std::string& value);

  /// Writes the stored form of the whole map into the preference entry and flushes the
  /// preference store to disk; false (with an error log) when the key is refused, or
  /// encryption or the write fails.
  static bool Save();
  /// Save() with the reason of a failure.
  static engine::Result<bool> Flush();

  /// From now on changes are written once at the end of each frame (an engine end-of-frame
  /// hook); idempotent. The SDK's root object turns it on while it lives.
  static void DeferWrites();
  /// Writes what is pending and returns to writing every change at once.
  static engine::Result<bool> StopDeferring();
  [[nodiscard]] static bool DefersWrites();
  /// True when the map holds changes not yet written (or whose write failed).
  [[nodiscard]] static bool IsDirty();
  /// Runs `task` once at the end of this frame, just before the frame's write, so what it stores
  /// goes out in that write. Only while writes are deferred: false (the task is dropped) otherwise.
  /// Tasks still waiting when deferring stops or the state is reset are dropped.
  static bool RunBeforeFrameWrite(std::function<void()> task);
  /// Makes the save durable now: writes the pending changes, or flushes the data folder after a
  /// frame's write (those leave their rename to the system). For the moments the process may end.
  static engine::Result<bool> FlushPending();

  /// A point in the write history, taken after a change: the first write after it carries it.
  struct WriteTicket {
    std::uint64_t attempt = 0;
    bool pending = false;
  };
  /// Asks for the pending changes to be written (now when writes are immediate, else at the end
  /// of the frame) and returns the ticket that tells when and how that went.
  static WriteTicket RequestWrite();
  /// True once the write the ticket waits for was attempted (or the changes were discarded).
  [[nodiscard]] static bool IsWritten(WriteTicket ticket);
  /// The outcome of that write; a failure when it failed, was not attempted yet, or the changes
  /// were discarded (DeleteAll, a new key or data folder) before it.
  [[nodiscard]] static engine::Result<bool> WriteOutcome(WriteTicket ticket);
  /// RequestWrite(), then waits for that write and returns its outcome.
  static engine::Task<engine::Result<bool>> WhenWritten();
  /// Why the last write failed; empty when it succeeded.
  [[nodiscard]] static const std::string& LastWriteError();
  /// Writes of the local save that reached the preference file in this process.
  [[nodiscard]] static std::uint64_t Writes();

  /// Gathers the changes made while it lives into one Save() (batches nest: the outermost writes).
  class Batch {
   public:
    Batch();
    /// Commits when Commit() or Defer() was not called (deferred writes: leaves the write to the
    /// end of the frame); a failure is then only logged.
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    /// Ends the batch: one write when something changed since the last save; the reason when it
    /// failed. An inner batch leaves the write to the outermost and succeeds.
    engine::Result<bool> Commit();
    /// Ends the batch without writing: the changes stay pending for RequestWrite() or the frame's
    /// write. Fails (with the reason) when a value of the batch was refused.
    engine::Result<bool> Defer();

   private:
    /// Closes the batch; true when it was the outermost open one, with the first change it
    /// refused (empty when none) in `refused`.
    bool CloseOutermost(std::string& refused);
    bool open_ = true;
  };
  /// Deletes the preference entry (flushing the store) and leaves an empty map in memory
  /// without writing it.
  static void DeleteAll();
  /// Reads the map from the preference entry; an entry that cannot be decrypted or parsed is
  /// logged, kept aside (see KeepAside), and read as an empty map.
  static void Load();
  /// Why the entry found at the last load could not be read; empty when it was read or absent.
  [[nodiscard]] static const std::string& LoadError();
  /// The map held by a stored text under the key in use; fails when the key does not open it.
  [[nodiscard]] static engine::Result<Map> Open(const std::string& storedText);
  /// Keeps a stored text in the preference store under the first free kept-aside name (the name
  /// of a copy with the same text when there is one); returns the name. Written with the next save.
  static std::string KeepAside(const std::string& storedText);
  /// The names of the entries kept aside, oldest first.
  [[nodiscard]] static std::vector<std::string> KeptAside();

  /// Base64(random IV ‖ AES-128-CBC ciphertext of the UTF-8 text) under a 16-character key.
  [[nodiscard]] static engine::Result<std::string> Encrypt(const std::string& plainText, const std::string& key);
  /// The inverse of Encrypt; fails on bad Base64, a short text, a wrong key or bad padding.
  [[nodiscard]] static engine::Result<std::string> Decrypt(const std::string& encryptedText, const std::string& key);

  /// Sets the save key explicitly (takes precedence over every other source). A key that is
  /// not 16 ASCII characters is refused: the result carries the reason and the key in use
  /// stays as it was. Changing the key drops the loaded map, so it is read again with it.
  static engine::Result<bool> SetKey(const std::string& key);
  /// Forgets an explicitly set key, returning to the environment, configuration or default.
  static void ClearKey();
  /// Ok when the key in use can be used; else why the configured one was refused.
  [[nodiscard]] static engine::Result<bool> CheckKey();
  /// Checks a candidate key; the failure text says why it was refused (never the key itself).
  [[nodiscard]] static engine::Result<bool> ValidateKey(const std::string& key);
  /// Where the key in use comes from: "explicit", "environment", "config" or "default".
  [[nodiscard]] static std::string KeySource();

  /// Drops the loaded map and the key resolution, as at process start (tests and tools).
  static void ResetForTests();

 private:
  /// One write of the whole map; FolderSync::Later for the frame's writes.
  static engine::Result<bool> WriteNow(engine::TextFile::FolderSync folder);
  /// The end-of-frame hook: the frame's one write, when something changed.
  static void WriteAtEndOfFrame();
  /// The key in use, resolved on first need.
  [[nodiscard]] static const std::string& Key();
};

}  // namespace zunbo
