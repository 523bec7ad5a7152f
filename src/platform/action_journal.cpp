#include "platform/action_journal.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>

#include "basic/error.h"

namespace pk {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "PKJRNL1\n";
constexpr size_t kFrame = 8;  // length and checksum, 4 bytes each
// An entry holds at most one file whole; the old bytes of a record are far below this.
constexpr uint64_t kMaxRecordBytes = 64u << 10;

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

uint32_t Crc32(std::string_view data) {
  uint32_t c = 0xFFFFFFFFu;
  for (char byte : data) c = kCrcTable[(c ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void PutNumber(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint64_t GetNumber(std::string_view in, size_t at, size_t bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < bytes; ++i)
    value |= static_cast<uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return value;
}

std::string Key(const fs::path& path) {
  std::string name = path.filename().string();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

std::string Payload(ActionJournal::EntryKind kind, const fs::path& path) {
  const std::string name = path.filename().string();
  std::string payload(1, static_cast<char>(kind));
  PutNumber(payload, name.size(), 2);
  payload += name;
  return payload;
}

// A letter of a DOS file name.
bool DosLetter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) ||
         std::string_view("$%'-_@~`!(){}^#&").find(c) != std::string_view::npos;
}

bool AllZero(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; });
}

std::string Frame(const std::string& payload) {
  std::string frame;
  PutNumber(frame, payload.size(), 4);
  PutNumber(frame, Crc32(payload), 4);
  return frame + payload;
}

// Fills `bytes` from `offset` of fd; false when the file ends first or a read fails.
bool ReadAt(FileSystem& fs, int fd, std::string& bytes, off_t offset) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got =
        fs.PRead(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

[[noreturn]] void Undone() {
  throw BasicError(err::kPathFileAccess, "the action was undone after an error");
}

}  // namespace

ActionJournal::~ActionJournal() {
  CloseJournal();
}

void ActionJournal::CloseJournal() noexcept {
  if (fd_ >= 0) ops_.fs().Close(fd_);
  fd_ = -1;
  size_ = 0;
}

void ActionJournal::Forget() {
  whole_.clear();
  records_.clear();
}

void ActionJournal::Begin() {
  if (depth_ == 0) {
    undone_ = false;
    Forget();
  }
  ++depth_;
}

void ActionJournal::Commit() {
  if (depth_ == 0) return;
  if (--depth_ > 0) return;
  Forget();
  if (undone_) {
    undone_ = false;
    Undone();
  }
  if (fd_ < 0) return;  // nothing was changed
  CloseJournal();
  // The changes are on the disk (every write was flushed); without the journal they stay.
  if (ops_.fs().Unlink(JournalPath()) != 0) FailWith(errno, std::string(kFileName));
  // The action is done. Should the removal itself be lost (a failing flush, then a power
  // cut) the journal undoes the whole action at the next start: still all or nothing.
  try {
    ops_.SyncFolder();
  } catch (const BasicError&) {
  }
}

void ActionJournal::RollBack() noexcept {
  if (depth_ == 0) return;
  --depth_;
  if (!undone_) {
    undone_ = depth_ > 0;
    Forget();
    try {
      Recover();
    } catch (...) {
      // Stays on the disk; the next change or the next start tries again.
      CloseJournal();
    }
  }
  if (depth_ == 0) undone_ = false;
}

std::string ActionJournal::Framed(const std::vector<std::string>& payloads) {
  std::string journal(kHeader);
  for (const std::string& payload : payloads) journal += Frame(payload);
  return journal;
}

void ActionJournal::Append(const std::string& payload) {
  if (undone_) Undone();
  const std::string frame = Frame(payload);
  const std::string what(kFileName);
  if (fd_ < 0) {
    // A journal that an earlier failure left behind is undone before anything else changes.
    Recover();
    const int opened = ops_.Open(JournalPath(), O_WRONLY | O_CREAT | O_TRUNC);
    if (opened < 0) FailWith(errno, what);
    Descriptor fd(ops_.fs(), opened);
    const std::string first = std::string(kHeader) + frame;
    try {
      ops_.WriteFully(fd.get(), first, what);
      ops_.Sync(fd.get(), what);
      ops_.SyncFolder();
    } catch (...) {
      fd.Reset();
      ops_.fs().Unlink(JournalPath());
      throw;
    }
    fd_ = fd.release();
    size_ = static_cast<off_t>(first.size());
    return;
  }
  try {
    ops_.PWriteFully(fd_, frame, size_, what);
    ops_.Sync(fd_, what);
  } catch (...) {
    // What was written of the entry is cut off, so that nothing after it could be read as
    // an entry; the change it describes has not been made.
    ops_.fs().Ftruncate(fd_, size_);
    throw;
  }
  size_ += static_cast<off_t>(frame.size());
}

void ActionJournal::SetOwnFiles(const std::vector<std::string>& names) {
  own_.clear();
  for (const std::string& name : names) own_.insert(Key(name));
}

// The journal holds only what its recovery accepts; anything else would be put aside there
// with the rest of the action's entries.
void ActionJournal::CheckJournaled(const fs::path& path) const {
  if (!SoundName(path.filename().string(), own_))
    throw BasicError(err::kPathFileAccess,
                     path.filename().string() + ": not a file the journal can keep");
}

void ActionJournal::BeforeWholeChange(const fs::path& path) {
  if (depth_ == 0) return;
  CheckJournaled(path);
  const std::string key = Key(path);
  if (whole_.count(key)) return;
  const auto old = ops_.ReadWhole(path, path.filename().string(), kMaxFileSize);
  std::string payload = Payload(old ? EntryKind::kText : EntryKind::kAbsent, path);
  if (old) payload += *old;
  Append(payload);
  whole_.insert(key);
}

void ActionJournal::BeforeRecordWrite(const fs::path& path, int fd, off_t offset, size_t length) {
  if (depth_ == 0) return;
  CheckJournaled(path);
  const std::string key = Key(path);
  if (whole_.count(key)) return;
  const std::string what = path.filename().string();
  auto touch = records_.find(key);
  if (touch == records_.end()) {
    struct stat st {};
    if (ops_.fs().Fstat(fd, &st) != 0) FailWith(errno, what);
    if (st.st_size > kMaxFileSize) FailWith(EFBIG, what);
    std::string payload = Payload(EntryKind::kLength, path);
    PutNumber(payload, static_cast<uint64_t>(st.st_size), 8);
    Append(payload);
    touch = records_.emplace(key, RecordTouch{st.st_size, {}}).first;
  }
  RecordTouch& t = touch->second;
  if (offset >= t.old_size || t.saved.count(offset)) return;
  if (length > kMaxRecordBytes) FailWith(EFBIG, what);
  // The old bytes of the part of the record that lay inside the file when the action began.
  const size_t old_length =
      static_cast<size_t>(std::min<off_t>(static_cast<off_t>(length), t.old_size - offset));
  std::string old(old_length, '\0');
  size_t done = 0;
  while (done < old_length) {
    const ssize_t got = ops_.fs().PRead(fd, old.data() + done, old_length - done,
                                        offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) FailWith(errno, what);
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  old.resize(done);
  std::string payload = Payload(EntryKind::kRecord, path);
  PutNumber(payload, static_cast<uint64_t>(offset), 8);
  payload += old;
  Append(payload);
  t.saved.insert(offset);
}

bool ActionJournal::SoundName(std::string_view name, const OwnFiles& own) {
  const size_t dot = name.find('.');
  const std::string_view stem = name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (stem.empty() || stem.size() > 8 || extension.size() > 3) return false;
  if (dot != std::string_view::npos && extension.empty()) return false;
  if (!std::all_of(stem.begin(), stem.end(), DosLetter) ||
      !std::all_of(extension.begin(), extension.end(), DosLetter))
    return false;
  const std::string key = Key(std::string(name));
  return key != kFileName && key != kDamagedName && (own.empty() || own.contains(key));
}

std::vector<ActionJournal::Entry> ActionJournal::Parse(std::string_view journal,
                                                       const OwnFiles& own) {
  return Read(journal, own).entries;
}

ActionJournal::Reading ActionJournal::Read(std::string_view journal, const OwnFiles& own) {
  Reading reading;
  // A header cut short, or never written (the zeros of a file grown by a crash): the crash
  // came while the first entry was written, before any change.
  if (AllZero(journal)) return reading;
  if (journal.size() < kHeader.size()) {
    reading.sound = kHeader.substr(0, journal.size()) == journal;
    return reading;
  }
  if (journal.substr(0, kHeader.size()) != kHeader) {
    reading.sound = false;
    return reading;
  }
  std::map<std::string, uint64_t> lengths;  // record files' old lengths, from their length entries
  size_t at = kHeader.size();
  while (at < journal.size()) {
    const size_t left = journal.size() - at;
    // The last entry cut short, or the zeros of a file grown but never written: the change it
    // describes was not made.
    if (left < kFrame || AllZero(journal.substr(at))) break;
    const uint64_t length = GetNumber(journal, at, 4);
    const uint64_t crc = GetNumber(journal, at + 4, 4);
    if (length > left - kFrame) break;
    const std::string_view payload = journal.substr(at + kFrame, length);
    if (Crc32(payload) != crc) {
      reading.sound = length == left - kFrame;  // only the last entry may be torn
      break;
    }
    Entry entry;
    const auto fail = [&] {
      reading.sound = false;
      return reading;
    };
    if (payload.size() < 3) return fail();
    entry.kind = static_cast<EntryKind>(payload[0]);
    const size_t name_length = GetNumber(payload, 1, 2);
    if (payload.size() < 3 + name_length) return fail();
    entry.name = std::string(payload.substr(3, name_length));
    if (!SoundName(entry.name, own)) return fail();
    const std::string key = Key(entry.name);
    const std::string_view rest = payload.substr(3 + name_length);
    switch (entry.kind) {
      case EntryKind::kAbsent:
        if (!rest.empty()) return fail();
        break;
      case EntryKind::kText:
        if (rest.size() > static_cast<size_t>(kMaxFileSize)) return fail();
        entry.bytes = std::string(rest);
        break;
      case EntryKind::kLength: {
        if (rest.size() != 8) return fail();
        const uint64_t old_length = GetNumber(rest, 0, 8);
        if (old_length > static_cast<uint64_t>(kMaxFileSize) || lengths.count(key)) return fail();
        lengths[key] = old_length;
        entry.number = static_cast<off_t>(old_length);
        break;
      }
      case EntryKind::kRecord: {
        // Old bytes of a record inside the file as it was: after its length was journaled.
        if (rest.size() < 8) return fail();
        const uint64_t offset = GetNumber(rest, 0, 8);
        const uint64_t bytes = rest.size() - 8;
        const auto old_length = lengths.find(key);
        if (old_length == lengths.end() || bytes > kMaxRecordBytes ||
            offset >= old_length->second || bytes > old_length->second - offset)
          return fail();
        entry.number = static_cast<off_t>(offset);
        entry.bytes = std::string(rest.substr(8));
        break;
      }
      default:
        return fail();
    }
    entry.begin = static_cast<off_t>(at);
    at += kFrame + length;
    entry.end = static_cast<off_t>(at);
    reading.entries.push_back(std::move(entry));
  }
  return reading;
}

void ActionJournal::Apply(const Entry& entry) const {
  const fs::path path = ops_.dir() / entry.name;
  // Only a regular file of the folder is put back: a link (which would lead outside), a
  // folder or a device at the name is an error, and the journal stays.
  struct stat st {};
  const bool present = ops_.fs().Stat(path, &st) == 0;
  if (!present && errno != ENOENT) FailWith(errno, entry.name);
  if (present && !S_ISREG(st.st_mode)) FailWith(S_ISLNK(st.st_mode) ? ELOOP : EINVAL, entry.name);
  const auto open_regular = [&](int flags) {
    const int opened = ops_.Open(path, flags | O_NONBLOCK);
    if (opened < 0) FailWith(errno, entry.name);
    Descriptor fd(ops_.fs(), opened);
    if (ops_.fs().Fstat(fd.get(), &st) != 0) FailWith(errno, entry.name);
    if (!S_ISREG(st.st_mode)) FailWith(EINVAL, entry.name);
    return fd;
  };
  switch (entry.kind) {
    case EntryKind::kAbsent:
      if (present) ops_.Remove(path, entry.name);
      return;
    case EntryKind::kText: {
      // Written in place: the journal stays until every file is back, so a crash on the way
      // only means doing it again, and a full disk has the room. A file that already holds
      // its old bytes (one the action never got to replace, or could not remove) is passed
      // over without being opened for writing, which a file that may not be changed refuses.
      if (present && st.st_size == static_cast<off_t>(entry.bytes.size())) {
        const auto now = ops_.ReadWhole(path, entry.name, kMaxFileSize);
        if (now && *now == entry.bytes) return;
      }
      Descriptor fd = open_regular(O_RDWR | O_CREAT);
      ops_.PWriteFully(fd.get(), entry.bytes, 0, entry.name);
      if (ops_.fs().Ftruncate(fd.get(), static_cast<off_t>(entry.bytes.size())) != 0)
        FailWith(errno, entry.name);
      ops_.Sync(fd.get(), entry.name);
      fd.Close(entry.name);
      return;
    }
    default: {
      // Removed later in the action: its own entry, undone before this one, put it back.
      if (!present) return;
      // Already as it was: passed over without being opened for writing.
      if (entry.kind == EntryKind::kLength && st.st_size == entry.number) return;
      if (entry.kind == EntryKind::kRecord) {
        const int opened = ops_.OpenRegularForReading(path);
        if (opened >= 0) {
          Descriptor in(ops_.fs(), opened);
          std::string now(entry.bytes.size(), '\0');
          if (ReadAt(ops_.fs(), in.get(), now, entry.number) && now == entry.bytes) return;
        }
      }
      Descriptor fd = open_regular(O_RDWR);
      if (entry.kind == EntryKind::kRecord) {
        ops_.PWriteFully(fd.get(), entry.bytes, entry.number, entry.name);
      } else if (ops_.fs().Ftruncate(fd.get(), entry.number) != 0) {
        FailWith(errno, entry.name);
      }
      ops_.Sync(fd.get(), entry.name);
      fd.Close(entry.name);
    }
  }
}

void ActionJournal::SetAside() const {
  const fs::path aside = ops_.dir() / std::string(kDamagedName);
  if (ops_.fs().Rename(JournalPath(), aside) != 0) FailWith(errno, std::string(kFileName));
  ops_.SyncFolder();
}

bool ActionJournal::Pending() const {
  struct stat st {};
  return ops_.fs().Stat(JournalPath(), &st) == 0;
}

Recovery ActionJournal::Recover() {
  CloseJournal();
  struct stat st {};
  if (ops_.fs().Stat(JournalPath(), &st) != 0) {
    if (errno == ENOENT) return Recovery::kNothing;
    FailWith(errno, std::string(kFileName));
  }
  // Something no action writes (a link, a folder, a file beyond any journal's size) is put
  // aside before it is opened.
  if (!S_ISREG(st.st_mode) || st.st_size > kMaxJournalSize) {
    SetAside();
    return Recovery::kSetAside;
  }
  const auto journal = ops_.ReadWhole(JournalPath(), std::string(kFileName), kMaxJournalSize);
  if (!journal) return Recovery::kNothing;
  const Reading reading = Read(*journal, own_);
  if (!reading.sound) {
    SetAside();
    return Recovery::kSetAside;
  }
  for (auto entry = reading.entries.rbegin(); entry != reading.entries.rend(); ++entry)
    Apply(*entry);
  ops_.SyncFolder();
  ops_.Remove(JournalPath(), std::string(kFileName));
  return Recovery::kUndone;
}

}  // namespace pk
