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
constexpr size_t kFrame = 8;                  // length and checksum, 4 bytes each
constexpr uint32_t kMaxPayload = 256u << 20;  // far beyond any file of the programs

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
  for (unsigned char byte : data) c = kCrcTable[(c ^ byte) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void PutNumber(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint64_t GetNumber(std::string_view in, size_t at, int bytes) {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i)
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

// A plain file name in the folder: nothing that could reach outside it.
bool SoundName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string Frame(const std::string& payload) {
  std::string frame;
  PutNumber(frame, payload.size(), 4);
  PutNumber(frame, Crc32(payload), 4);
  return frame + payload;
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

void ActionJournal::BeforeWholeChange(const fs::path& path) {
  if (depth_ == 0) return;
  const std::string key = Key(path);
  if (whole_.count(key)) return;
  const auto old = ops_.ReadWhole(path, path.filename().string());
  std::string payload = Payload(old ? EntryKind::kText : EntryKind::kAbsent, path);
  if (old) payload += *old;
  Append(payload);
  whole_.insert(key);
}

void ActionJournal::BeforeRecordWrite(const fs::path& path, int fd, off_t offset, size_t length) {
  if (depth_ == 0) return;
  const std::string key = Key(path);
  if (whole_.count(key)) return;
  const std::string what = path.filename().string();
  auto touch = records_.find(key);
  if (touch == records_.end()) {
    struct stat st {};
    if (ops_.fs().Fstat(fd, &st) != 0) FailWith(errno, what);
    std::string payload = Payload(EntryKind::kLength, path);
    PutNumber(payload, static_cast<uint64_t>(st.st_size), 8);
    Append(payload);
    touch = records_.emplace(key, RecordTouch{st.st_size, {}}).first;
  }
  RecordTouch& t = touch->second;
  if (offset >= t.old_size || t.saved.count(offset)) return;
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

std::vector<ActionJournal::Entry> ActionJournal::Parse(std::string_view journal) {
  std::vector<Entry> entries;
  if (journal.substr(0, kHeader.size()) != kHeader) return entries;
  size_t at = kHeader.size();
  while (journal.size() - at >= kFrame) {
    const uint64_t length = GetNumber(journal, at, 4);
    const uint64_t crc = GetNumber(journal, at + 4, 4);
    if (length > kMaxPayload || length > journal.size() - at - kFrame) break;
    const std::string_view payload = journal.substr(at + kFrame, length);
    if (Crc32(payload) != crc || payload.size() < 3) break;
    Entry entry;
    entry.kind = static_cast<EntryKind>(payload[0]);
    const size_t name_length = GetNumber(payload, 1, 2);
    if (payload.size() < 3 + name_length) break;
    entry.name = std::string(payload.substr(3, name_length));
    std::string_view rest = payload.substr(3 + name_length);
    if (!SoundName(entry.name)) break;
    switch (entry.kind) {
      case EntryKind::kAbsent:
        if (!rest.empty()) return entries;
        break;
      case EntryKind::kText:
        entry.bytes = std::string(rest);
        break;
      case EntryKind::kLength:
      case EntryKind::kRecord: {
        if (rest.size() < 8) return entries;
        const uint64_t number = GetNumber(rest, 0, 8);
        if (number > static_cast<uint64_t>(INT64_MAX / 2)) return entries;
        entry.number = static_cast<off_t>(number);
        if (entry.kind == EntryKind::kLength && rest.size() != 8) return entries;
        entry.bytes = std::string(rest.substr(8));
        break;
      }
      default:
        return entries;
    }
    entry.begin = static_cast<off_t>(at);
    at += kFrame + length;
    entry.end = static_cast<off_t>(at);
    entries.push_back(std::move(entry));
  }
  return entries;
}

void ActionJournal::Apply(const Entry& entry) const {
  const fs::path path = ops_.dir() / entry.name;
  switch (entry.kind) {
    case EntryKind::kAbsent:
      ops_.Remove(path, entry.name);
      return;
    case EntryKind::kText: {
      // Written in place: the journal stays until every file is back, so a crash on the way
      // only means doing it again, and a full disk has the room (a file the action never got
      // to replace is passed over).
      const auto now = ops_.ReadWhole(path, entry.name);
      if (now && *now == entry.bytes) return;
      const int opened = ops_.Open(path, O_WRONLY | O_CREAT);
      if (opened < 0) FailWith(errno, entry.name);
      Descriptor fd(ops_.fs(), opened);
      ops_.PWriteFully(fd.get(), entry.bytes, 0, entry.name);
      if (ops_.fs().Ftruncate(fd.get(), static_cast<off_t>(entry.bytes.size())) != 0)
        FailWith(errno, entry.name);
      ops_.Sync(fd.get(), entry.name);
      fd.Close(entry.name);
      return;
    }
    default: {
      const int opened = ops_.Open(path, O_RDWR);
      if (opened < 0) {
        // Removed later in the action: its own entry, undone before this one, put it back.
        if (errno == ENOENT) return;
        FailWith(errno, entry.name);
      }
      Descriptor fd(ops_.fs(), opened);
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

void ActionJournal::Recover() {
  CloseJournal();
  const auto journal = ops_.ReadWhole(JournalPath(), std::string(kFileName));
  if (!journal) return;
  const std::vector<Entry> entries = Parse(*journal);
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) Apply(*entry);
  ops_.SyncFolder();
  ops_.Remove(JournalPath(), std::string(kFileName));
}

}  // namespace pk
