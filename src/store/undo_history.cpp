/*
 * Stores the undo history as a run of entries and supports undo, redo and their descriptions. Each
 * entry is a 16-byte header (magic, 4-byte payload length, 8-byte payload hash) followed by a
 * payload of little-endian fields. Decoding stops at the first entry whose header, hash or fields
 * fail to check. FileChangeOf builds a file's change; ApplyRanges and HoldsImage use it to rebuild
 * and verify images. AppendUndoEntry bounds the history, and DescribeChange names an action by
 * comparing transaction files before and after.
 */
#include "store/undo_history.h"

#include <algorithm>
#include <map>

#include "base/money.h"
#include "base/text.h"
#include "store/byte_reader.h"
#include "store/file_names.h"
#include "store/file_problems.h"
#include "store/record_image.h"
#include "store/transaction_file.h"

namespace fin {

namespace {

constexpr std::string_view kEntryMagic = "FUE1";
// 16 = 4 magic bytes + 4 length bytes + 8 hash bytes, as EncodeEntry writes them.
constexpr size_t kEntryHeader = 16;  // magic, payload length, payload hash (low 32 bits twice)
// No data file comes near this; an entry that says more is not ours.
constexpr uint64_t kMaxImage = 64u << 20;

void PutInt(std::string& out, uint64_t v, int bytes) {
  // Least significant byte first: PutInt(out, 0x0102, 2) appends 0x02 and then 0x01.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutText(std::string& out, std::string_view s) {
  PutInt(out, s.size(), 2);
  out += s;
}

void PutRanges(std::string& out, const std::vector<JournalRange>& ranges) {
  // Each range takes 8 offset bytes plus 4 length bytes (12 in all) and then its bytes;
  // EncodedSize counts the same 12.
  PutInt(out, ranges.size(), 4);
  for (const JournalRange& r : ranges) {
    PutInt(out, r.offset, 8);
    PutInt(out, r.bytes.size(), 4);
    out += r.bytes;
  }
}

// Reads little-endian integers and byte strings, refusing to run past the end.
// The history's own items, beside the plain integers and bytes.
class Reader : public ByteReader {
 public:
  using ByteReader::ByteReader;
  bool Text(std::string& s) {
    uint64_t n = 0;
    return Int(n, 2) && Bytes(s, n);
  }
  // Ranges that lie within a file of `length` bytes (checked without overflow).
  bool Ranges(std::vector<JournalRange>& ranges, uint64_t length) {
    uint64_t count = 0;
    if (!Int(count, 4)) return false;
    for (uint64_t i = 0; i < count; ++i) {
      JournalRange r;
      uint64_t size = 0;
      // The offset is tested first, so `length - r.offset` cannot wrap. With a length of 100, an
      // offset of 90 and a size of 20, the range is refused because 20 > 10.
      if (!Int(r.offset, 8) || !Int(size, 4) || !Bytes(r.bytes, size) || r.offset > length || size > length - r.offset)
        return false;
      ranges.push_back(std::move(r));
    }
    return true;
  }
};

// A plain file name of the data directory, never the journal or the history.
bool IsPlainName(const std::string& name) {
  // A name must be one component of the data directory. The journal name is compared exactly, and
  // the history's own name ignoring case.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos && name != kJournalFile && !SameNameIgnoringCase(name, kUndoFile);
}

std::string EncodeEntry(const UndoEntry& e) {
  std::string payload;
  // 'U' means undone and 'D' means done; the decoder accepts no other byte.
  payload.push_back(e.undone ? 'U' : 'D');
  PutText(payload, e.when);
  PutText(payload, e.what);
  PutInt(payload, e.files.size(), 4);
  for (const UndoFileChange& f : e.files) {
    PutText(payload, f.name);
    // 'N' marks a file the action created and 'E' one that already existed.
    payload.push_back(f.createdByAction ? 'N' : 'E');
    PutInt(payload, f.beforeLength, 8);
    PutInt(payload, f.afterLength, 8);
    PutInt(payload, f.beforeHash, 8);
    PutInt(payload, f.afterHash, 8);
    PutRanges(payload, f.beforeRanges);
    PutRanges(payload, f.afterRanges);
  }
  std::string entry(kEntryMagic);
  PutInt(entry, payload.size(), 4);
  // The hash covers only the payload; decoding checks it before reading any field.
  PutInt(entry, ImageHash(payload), 8);
  return entry + payload;
}

size_t EncodedSize(const UndoEntry& e) {
  // Mirrors EncodeEntry: 16 header bytes, 1 state byte, two 2-byte text lengths (the first 4) and
  // a 4-byte file count. Per file: a 2-byte name length, the name, 1 created byte, four 8-byte
  // numbers (32) and two 4-byte range counts (8).
  size_t n = kEntryHeader + 1 + 4 + e.when.size() + e.what.size() + 4;
  for (const UndoFileChange& f : e.files) {
    n += 2 + f.name.size() + 1 + 32 + 8;
    for (const JournalRange& r : f.beforeRanges) n += 12 + r.bytes.size();
    for (const JournalRange& r : f.afterRanges) n += 12 + r.bytes.size();
  }
  return n;
}

// The month (1-12) of a month file name with `suffix`, 0 for another file.
int MonthOfFile(const std::string& name, const char* suffix) {
  for (int m = 1; m <= 12; ++m)
    if (SameNameIgnoringCase(name, MonthFileName(m, suffix))) return m;
  return 0;
}

// Keeps the last two digits: 7 gives "07" and 123 gives "23".
std::string TwoDigits(int n) { return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10); }

// A transaction without its cleared mark, to match the same one before and after.
std::string Identity(const TransactionRecord& t) {
  TransactionRecord u = t;
  // Blanking the cleared mark lets a transaction whose mark alone changed still match itself.
  // Every other field, the amount included, must be equal.
  u.cleared = " ";
  return EncodeTransactionRecord(u);
}

std::vector<TransactionRecord> Transactions(const std::string& bytes, const std::string& name) {
  // Problems are discarded; a damaged image gives whatever DecodeTransactionFile could read.
  FileProblems ignored;
  return DecodeTransactionFile(RecordImage(bytes, kMonthRecord), name, ignored);
}

std::string Count(size_t n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string TransactionName(const TransactionRecord& t, int month) {
  std::string memo = Trim(t.memo);
  std::string day = Trim(t.day);
  // A one-digit day is padded, so day "4" in month 4 ends in "04-04".
  if (day.size() == 1) day = "0" + day;
  return (memo.empty() ? t.source + "-" + t.destination : memo) + " " + Trim(FormatMoney(t.amount)) + ", " +
         TwoDigits(month) + "-" + day;
}

uint64_t ImageHash(std::string_view bytes) {
  // This is the 64-bit FNV-1a hash: its offset basis and prime, with xor before multiply.
  uint64_t h = 14695981039346656037ull;
  for (unsigned char b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

UndoFileChange FileChangeOf(const std::string& name, const std::optional<std::string>& was, std::string_view after) {
  // A missing file counts as an empty before-image, which lets the decoder's rule for created
  // files (before length 0) hold.
  const std::string_view before = was ? std::string_view(*was) : std::string_view();
  UndoFileChange f;
  f.name = name;
  f.createdByAction = !was.has_value();
  f.beforeLength = before.size();
  f.afterLength = after.size();
  f.beforeHash = ImageHash(before);
  f.afterHash = ImageHash(after);
  f.beforeRanges = ChangedRanges(after, before);
  f.afterRanges = ChangedRanges(before, after);
  return f;
}

// Ranges are applied in order. A range past the end first grows the image with NUL bytes, and the
// last resize cuts or extends to `length`. For example, 10 bytes and a 3-byte range at offset 12
// give 15 bytes, with bytes 10 and 11 NUL, before the final resize.
std::string ApplyRanges(std::string current, const std::vector<JournalRange>& ranges, uint64_t length) {
  for (const JournalRange& r : ranges) {
    size_t end = static_cast<size_t>(r.offset) + r.bytes.size();
    if (current.size() < end) current.resize(end, '\0');
    current.replace(static_cast<size_t>(r.offset), r.bytes.size(), r.bytes);
  }
  current.resize(static_cast<size_t>(length), '\0');
  return current;
}

bool HoldsImage(std::string_view bytes, uint64_t length, uint64_t hash) {
  // The length is compared first, so an image of another size is not hashed.
  return bytes.size() == length && ImageHash(bytes) == hash;
}

std::string EncodeUndoHistory(const std::vector<UndoEntry>& entries) {
  std::string out;
  for (const UndoEntry& e : entries) out += EncodeEntry(e);
  return out;
}

std::vector<UndoEntry> DecodeUndoHistory(std::string_view bytes) {
  std::vector<UndoEntry> entries;
  size_t at = 0;
  // Reading goes on while a whole header remains and starts with the magic; a short or foreign
  // tail just ends the loop.
  while (bytes.size() - at >= kEntryHeader && bytes.substr(at, 4) == kEntryMagic) {
    Reader head(bytes.substr(at + 4, kEntryHeader - 4));
    uint64_t length = 0, hash = 0;
    // These cannot run short: the loop test has already shown that all 12 header bytes are
    // present.
    head.Int(length, 4);
    head.Int(hash, 8);
    // Written as a subtraction from the remaining size so that a huge stored length cannot
    // overflow.
    if (bytes.size() - at - kEntryHeader < length) break;
    std::string_view payload = bytes.substr(at + kEntryHeader, static_cast<size_t>(length));
    // A damaged entry ends reading, so entries after it are dropped even when they are intact.
    if (ImageHash(payload) != hash) break;

    Reader in(payload);
    UndoEntry e;
    std::string state;
    uint64_t count = 0;
    bool ok = in.Bytes(state, 1) && (state == "U" || state == "D") && in.Text(e.when) && in.Text(e.what) &&
              in.Int(count, 4);
    e.undone = state == "U";
    for (uint64_t i = 0; ok && i < count; ++i) {
      UndoFileChange f;
      std::string created;
      ok = in.Text(f.name) && IsPlainName(f.name) && in.Bytes(created, 1) && (created == "N" || created == "E") &&
           in.Int(f.beforeLength, 8) && in.Int(f.afterLength, 8) &&
           in.Int(f.beforeHash, 8) && in.Int(f.afterHash, 8) && f.beforeLength <= kMaxImage &&
           f.afterLength <= kMaxImage && in.Ranges(f.beforeRanges, f.beforeLength) &&
           in.Ranges(f.afterRanges, f.afterLength);
      f.createdByAction = created == "N";
      // A created file must have had an empty before-image.
      ok = ok && (!f.createdByAction || f.beforeLength == 0);
      if (ok) e.files.push_back(std::move(f));
    }
    // Any failed field, or a reader that is not Done, ends decoding; the entries before this one
    // are kept.
    if (!ok || !in.Done()) break;
    entries.push_back(std::move(e));
    at += kEntryHeader + static_cast<size_t>(length);
  }
  return entries;
}

void AppendUndoEntry(std::vector<UndoEntry>& entries, UndoEntry entry) {
  // A new action removes every undone entry, so nothing can be redone across it.
  entries.erase(std::remove_if(entries.begin(), entries.end(), [](const UndoEntry& e) { return e.undone; }),
                entries.end());
  entries.push_back(std::move(entry));
  // With 151 entries, the oldest 51 go and the newest 100 stay.
  if (entries.size() > kUndoMaxEntries)
    entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(kUndoKeep));
  size_t total = 0;
  for (const UndoEntry& e : entries) total += EncodedSize(e);
  size_t drop = 0;
  while (drop + 1 < entries.size() && total > kUndoMaxBytes) total -= EncodedSize(entries[drop++]);
  entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(drop));
}

std::optional<size_t> LastDone(const std::vector<UndoEntry>& entries) {
  // `i-- > 0` counts down to index 0 without wrapping an unsigned index.
  for (size_t i = entries.size(); i-- > 0;)
    if (!entries[i].undone) return i;
  return std::nullopt;
}

std::optional<size_t> FirstUndone(const std::vector<UndoEntry>& entries) {
  std::optional<size_t> last = LastDone(entries);
  // Undone entries follow the done ones. For D D U U, LastDone is 1 and FirstUndone is 2. When all
  // are undone, FirstUndone is 0; when none are, it is nothing.
  size_t next = last ? *last + 1 : 0;
  if (next < entries.size()) return next;
  return std::nullopt;
}

std::string DescribeChange(const std::vector<FileImages>& files) {
  // Transactions recorded, edited and deleted, and clearing marks.
  std::vector<std::string> added, removed;
  size_t marks = 0;
  std::vector<std::string> others;
  for (const FileImages& f : files) {
    int month = MonthOfFile(f.name, kTransactionSuffix);
    if (month == 0) {
      others.push_back(f.name);
      continue;
    }
    std::vector<TransactionRecord> before = Transactions(f.before, f.name), after = Transactions(f.after, f.name);
    // A multimap is used because two identical transactions can occur; each match below erases
    // only one of them.
    std::multimap<std::string, const TransactionRecord*> was, now;
    for (const TransactionRecord& t : before) was.emplace(Identity(t), &t);
    for (const TransactionRecord& t : after) now.emplace(Identity(t), &t);
    for (const TransactionRecord& t : after) {
      auto it = was.find(Identity(t));
      if (it == was.end()) {
        added.push_back(TransactionName(t, month));
        continue;
      }
      // The mark is compared ignoring case, so "c" and "C" count as the same mark.
      if (Upper(it->second->cleared) != Upper(t.cleared)) ++marks;
      was.erase(it);
    }
    // The before-transactions left unmatched are the removed ones.
    for (const auto& [identity, t] : was) removed.push_back(TransactionName(*t, month));
  }
  if (added.size() == 1 && removed.empty()) return "record " + added[0];
  if (removed.size() == 1 && added.empty()) return "delete " + removed[0];
  // Editing any field other than the mark changes its identity, so an edit shows up as one removal
  // plus one addition. It is named by its new version.
  if (added.size() == 1 && removed.size() == 1) return "edit " + added[0];
  if (!added.empty() && removed.empty()) return "record " + Count(added.size(), "transaction", "transactions");
  if (added.empty() && !removed.empty()) return "delete " + Count(removed.size(), "transaction", "transactions");
  // When several transactions were both added and removed, the larger of the two counts is
  // reported.
  if (!added.empty()) return "change " + Count(std::max(added.size(), removed.size()), "transaction", "transactions");
  if (marks > 0) return "clearing: " + Count(marks, "mark", "marks");

  // The names are checked in this fixed order, and the first match wins.
  auto has = [&](const char* name) {
    return std::any_of(others.begin(), others.end(), [&](const std::string& n) { return SameNameIgnoringCase(n, name); });
  };
  if (has("REMIND.DAT")) return "payment reminders";
  if (has("GROUP.DAT")) return "group set-up";
  if (has("LOANS.DAT")) return "loan set-up";
  if (has("MLIST.DAT")) return "mailing list";
  if (has("PERSON.DAT")) return "name and address";
  if (has("TAXID.DAT")) return "tax ID codes";
  bool accounts = std::any_of(others.begin(), others.end(),
                              [](const std::string& n) { return MonthOfFile(n, kAccountSuffix) != 0; });
  if (accounts) return "accounts";
  std::string names;
  // The fallback lists the other files, separated by commas.
  for (const std::string& n : others) names += (names.empty() ? "" : ", ") + n;
  return "change " + names;
}

}  // namespace fin
