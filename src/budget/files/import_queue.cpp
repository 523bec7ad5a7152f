#include "budget/files/import_queue.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "basic/error.h"

namespace pk {

namespace {

constexpr std::string_view kHeader = "PURSEKEEP IMPORT QUEUE 1";

[[noreturn]] void Damaged(size_t line, const std::string& what) {
  throw QueueDamaged(std::string(kImportQueueFile) + " line " + std::to_string(line) + ": " + what);
}

// The fields are views into `line`, valid only as long as its bytes. Empty fields are kept, so
// "a", two tabs and "b" give three fields. At the last field `tab` is npos, and substr cuts the
// huge length down to what is left.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t at = 0;
  for (;;) {
    const size_t tab = line.find('\t', at);
    fields.push_back(line.substr(at, tab - at));
    if (tab == std::string_view::npos) return fields;
    at = tab + 1;
  }
}

// The cast to unsigned matters: code page 437 letters from 0x80 up would be negative in a signed
// char and be taken for control characters.
bool SoundText(std::string_view text, size_t limit = kMaxQueueField) {
  return text.size() <= limit && std::none_of(text.begin(), text.end(), [](char c) {
           return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
         });
}

// A whole number of 1 to `digits` digits.
bool Number(std::string_view text, size_t digits, int64_t& value) {
  // The length limit keeps the multiplication below from overflowing. A sign or a blank fails the
  // digit test.
  if (text.empty() || text.size() > digits) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

bool ReadDate(std::string_view text, QueuedEntry& e) {
  int64_t y, m, d;
  // The length is tested first, so that positions 4 and 7 exist when they are read.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !Number(text.substr(0, 4), 4, y) ||
      !Number(text.substr(5, 2), 2, m) || !Number(text.substr(8, 2), 2, d))
    return false;
  if (m < 1 || m > 12 || d < 1 || d > 31) return false;
  // The entry is filled in only after every test has passed; a refused date leaves it as it was.
  e.year = static_cast<int>(y);
  e.month = static_cast<int>(m);
  e.day = static_cast<int>(d);
  return true;
}

}  // namespace

size_t ImportQueue::Waiting(QueuedEntry::Kind kind) const {
  return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [&](const auto& e) {
    return e.kind == kind && e.state == QueuedEntry::State::kWaiting;
  }));
}

std::string QueueText(std::string_view text, size_t limit) {
  std::string out(text.substr(0, limit));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return out;
}

ImportQueue ParseImportQueue(std::string_view bytes) {
  if (bytes.size() > kMaxQueueBytes) Damaged(0, "larger than a queue can be");
  ImportQueue queue;
  size_t line_number = 0;
  bool header = false;
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = bytes.find("\r\n", at);
    // The last line needs its line end too, so a file cut off inside an entry is refused instead
    // of being read with a shortened memo.
    if (end == std::string_view::npos) Damaged(line_number + 1, "cut short (no line end)");
    const std::string_view line = bytes.substr(at, end - at);
    at = end + 2;
    ++line_number;
    if (!header) {
      if (line != kHeader) Damaged(line_number, "not an import queue");
      header = true;
      continue;
    }
    if (queue.entries.size() >= kMaxQueueEntries) Damaged(line_number, "too many entries");
    const std::vector<std::string_view> f = Fields(line);
    if (f.size() != 8) Damaged(line_number, "not eight fields");
    QueuedEntry e;
    if (f[0] != "Q" && f[0] != "P" && f[0] != "X") Damaged(line_number, "unknown state");
    // The enum values are the letters of the file, so the cast is right only because the line
    // above let through Q, P or X.
    e.state = static_cast<QueuedEntry::State>(f[0][0]);
    if (f[1] != "D" && f[1] != "C") Damaged(line_number, "unknown kind");
    e.kind = static_cast<QueuedEntry::Kind>(f[1][0]);
    // A key is its letter and at least one character more: "I" alone is refused.
    if (f[2].size() < 2 || (f[2][0] != 'I' && f[2][0] != 'H') || !SoundText(f[2], kMaxQueueKey))
      Damaged(line_number, "bad key");
    e.key = std::string(f[2]);
    if (!ReadDate(f[3], e)) Damaged(line_number, "bad date");
    if (!SoundText(f[4])) Damaged(line_number, "bad check number");
    e.check = std::string(f[4]);
    // Six digits cap the amount at 999999, which is kMaxQueueCents. "000150" reads as 150; zero is
    // refused.
    if (!Number(f[5], 6, e.cents) || e.cents < 1) Damaged(line_number, "bad amount");
    if (!SoundText(f[6]) || !SoundText(f[7])) Damaged(line_number, "bad text");
    e.payee = std::string(f[6]);
    e.memo = std::string(f[7]);
    queue.entries.push_back(std::move(e));
  }
  // Reached without a header only when there were no bytes at all, as the first line either sets
  // it or raises.
  if (!header) Damaged(1, "empty");
  return queue;
}

std::string ImportQueueBytes(const ImportQueue& queue) {
  std::string out(kHeader);
  out += "\r\n";
  for (const QueuedEntry& e : queue.entries) {
    char date[16];
    // The remainders bound each number so that the text fits the buffer: a month of 112 would be
    // written as 12.
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", e.year % 10000, e.month % 100, e.day % 100);
    out += static_cast<char>(e.state);
    out += '\t';
    out += static_cast<char>(e.kind);
    out += '\t' + QueueText(e.key, kMaxQueueKey) + '\t' + date + '\t' + QueueText(e.check) + '\t' +
           std::to_string(e.cents) + '\t' + QueueText(e.payee) + '\t' + QueueText(e.memo) + "\r\n";
  }
  return out;
}

ImportQueue ReadImportQueue(const Files& files) {
  if (!files.Exists(kImportQueueFile)) return {};
  // The size is looked at before the file is read, so a huge file is never loaded.
  // A link or anything but a file is no queue of this folder's, and is set aside like one.
  struct stat st {};
  if (files.file_system().Stat(files.Resolve(kImportQueueFile), &st) == 0) {
    if (!S_ISREG(st.st_mode)) Damaged(0, "not a file of the folder (a link?)");
    if (static_cast<uintmax_t>(st.st_size) > kMaxQueueBytes)
      Damaged(0, "larger than a queue can be");
  }
  return ParseImportQueue(files.ReadAll(kImportQueueFile, static_cast<off_t>(kMaxQueueBytes)));
}

void WriteImportQueue(Files& files, const ImportQueue& queue) {
  if (queue.entries.size() > kMaxQueueEntries)
    throw QueueFull("the queue would hold " + std::to_string(queue.entries.size()) +
                    " entries, more than the " + std::to_string(kMaxQueueEntries) + " it can hold");
  const std::string bytes = ImportQueueBytes(queue);
  if (bytes.size() > kMaxQueueBytes)
    throw QueueFull("the queue would take " + std::to_string(bytes.size()) +
                    " bytes, more than the " + std::to_string(kMaxQueueBytes) + " it can take");
  files.WriteAll(kImportQueueFile, bytes);
}

void SetAsideImportQueue(Files& files) {
  files.Rename(kImportQueueFile, kDamagedQueueFile);
}

}  // namespace pk
