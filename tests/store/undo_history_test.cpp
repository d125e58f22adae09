// The history of actions: its file read back as written and never trusted
// past damage, its bounds, the before and after images of a change, and the
// names it gives actions nobody named.

#include "store/undo_history.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "store/record_image.h"
#include "store/transaction_file.h"

namespace fin {
namespace {

// One entry with a fixed time and a single change to AprDAY.DAT, computed from the two images.
UndoEntry Entry(const std::string& what, const std::string& before, const std::string& after) {
  UndoEntry e;
  e.when = "04-15-2026 10:00";
  e.what = what;
  e.files.push_back(FileChangeOf("AprDAY.DAT", before, after));
  return e;
}

// Covers a changed byte, growth, shrinking, a new file made from nothing, and no change. The
// recorded ranges rebuild each image from the other. HoldsImage accepts the before image only when
// it equals the after image.
TEST(UndoHistory, AChangeTurnsEachImageIntoTheOtherWhateverTheLengths) {
  const struct {
    std::string before, after;
  } cases[] = {{"abcdef", "abXdef"}, {"abc", "abcdefgh"}, {"abcdefgh", "ab"}, {"", "new file"}, {"same", "same"}};
  for (const auto& c : cases) {
    UndoFileChange f = FileChangeOf("X.DAT", c.before, c.after);
    EXPECT_EQ(ApplyRanges(c.after, f.beforeRanges, f.beforeLength), c.before);
    EXPECT_EQ(ApplyRanges(c.before, f.afterRanges, f.afterLength), c.after);
    EXPECT_TRUE(HoldsImage(c.after, f.afterLength, f.afterHash));
    EXPECT_EQ(HoldsImage(c.before, f.afterLength, f.afterHash), c.before == c.after);
  }
}

TEST(UndoHistory, TheFileReadsBackAsWrittenAndStopsAtDamage) {
  std::vector<UndoEntry> entries = {Entry("one", "a", "b"), Entry("two", "b", "cc")};
  entries[1].undone = true;
  std::string bytes = EncodeUndoHistory(entries);
  std::vector<UndoEntry> read = DecodeUndoHistory(bytes);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].what, "one");
  EXPECT_FALSE(read[0].undone);
  EXPECT_TRUE(read[1].undone);
  EXPECT_EQ(read[1].files[0].afterLength, 2u);
  // Encoding what was decoded gives identical bytes, so flags and lengths survive the round trip.
  EXPECT_EQ(EncodeUndoHistory(read), bytes);

  // A torn or changed second entry: only the first is believed.
  const size_t firstLength = EncodeUndoHistory({entries[0]}).size();
  std::string torn = bytes.substr(0, bytes.size() - 3);
  std::string changed = bytes;
  // Flips one bit 20 bytes into the second entry.
  changed[firstLength + 20] ^= 1;
  // For junk appended after two whole entries, only the first entry is checked. The torn and
  // changed images keep exactly one entry.
  for (const std::string& damaged : {torn, changed, bytes + "junk"}) {
    std::vector<UndoEntry> kept = DecodeUndoHistory(damaged);
    ASSERT_GE(kept.size(), 1u);
    EXPECT_EQ(kept[0].what, "one");
  }
  EXPECT_EQ(DecodeUndoHistory(torn).size(), 1u);
  EXPECT_EQ(DecodeUndoHistory(changed).size(), 1u);
  EXPECT_TRUE(DecodeUndoHistory("not a history").empty());
}

TEST(UndoHistory, ANewActionDropsTheUndoneAndTheOldestBeyondTheBounds) {
  std::vector<UndoEntry> entries;
  for (size_t i = 0; i < kUndoMaxEntries; ++i) AppendUndoEntry(entries, Entry(std::to_string(i), "a", "b"));
  ASSERT_EQ(entries.size(), kUndoMaxEntries);
  // At this point there are one more entries than the bound, named 0 to kUndoMaxEntries-1 and then
  // "newest". Keeping the last kUndoKeep leaves the front at index kUndoMaxEntries+1-kUndoKeep.
  AppendUndoEntry(entries, Entry("newest", "a", "b"));
  ASSERT_EQ(entries.size(), kUndoKeep);
  EXPECT_EQ(entries.back().what, "newest");
  EXPECT_EQ(entries.front().what, std::to_string(kUndoMaxEntries + 1 - kUndoKeep));

  entries.back().undone = true;
  entries[entries.size() - 2].undone = true;
  // With the last two entries marked undone, the last done entry is three from the end and the
  // first undone entry is two from the end.
  EXPECT_EQ(*LastDone(entries), entries.size() - 3);
  EXPECT_EQ(*FirstUndone(entries), entries.size() - 2);
  // A new action first drops both undone entries and then appends, leaving kUndoKeep-2+1 entries
  // and nothing undone.
  AppendUndoEntry(entries, Entry("after undo", "a", "b"));
  EXPECT_EQ(entries.size(), kUndoKeep - 1);
  EXPECT_FALSE(FirstUndone(entries).has_value());

  // Size: one action larger than the bound stays alone.
  std::vector<UndoEntry> big;
  AppendUndoEntry(big, Entry("small", "a", "b"));
  // The after image alone is kUndoMaxBytes long. The earlier small entry is dropped, but the large
  // one is kept by itself.
  AppendUndoEntry(big, Entry("large", "", std::string(kUndoMaxBytes, 'x')));
  ASSERT_EQ(big.size(), 1u);
  EXPECT_EQ(big[0].what, "large");
}

// Record 1 holds the count and records 2 onward hold the transactions, each kMonthRecord bytes
// long.
std::string DayFile(const std::vector<TransactionRecord>& ts) {
  RecordImage image(std::string(), kMonthRecord);
  image.Put(1, TransactionCountRecord(static_cast<int>(ts.size())));
  for (size_t i = 0; i < ts.size(); ++i) image.Put(static_cast<int>(i) + 2, EncodeTransactionRecord(ts[i]));
  return image.Bytes();
}

TransactionRecord Trn(const std::string& memo, double amount, const std::string& day = "13",
                      const std::string& cleared = " ") {
  // Every transaction moves from CH to RE in column "37". The memo is padded with blanks to its
  // 24-byte field.
  TransactionRecord t{cleared, " ", day, "CH", "RE", "    ", memo, "37", " 1", " 0", amount};
  t.memo.resize(24, ' ');
  return t;
}

// Cases: a single transaction added, removed or edited is named by its memo, amount to two
// decimals and month-day, where DecDAY gives 12. Several added transactions are counted, even
// beside a changed account file. A change only to cleared marks counts the marks. Reminder and
// account files get fixed names. Any other file gets "change" and its name.
TEST(UndoHistory, AnActionNobodyNamedIsToldFromWhatItChanged) {
  const TransactionRecord rent = Trn("Rent", 500), meal = Trn("Restaurant", 33.85);
  const struct {
    std::vector<FileImages> files;
    std::string said;
  } cases[] = {
      {{{"DecDAY.DAT", DayFile({rent}), DayFile({rent, meal})}}, "record Restaurant 33.85, 12-13"},
      {{{"DecDAY.DAT", DayFile({rent, meal}), DayFile({rent})}}, "delete Restaurant 33.85, 12-13"},
      {{{"DecDAY.DAT", DayFile({meal}), DayFile({Trn("Restaurant", 40)})}}, "edit Restaurant 40.00, 12-13"},
      {{{"DecDAY.DAT", DayFile({}), DayFile({rent, meal})}, {"DecBUD.DAT", "a", "b"}}, "record 2 transactions"},
      {{{"DecDAY.DAT", DayFile({rent, meal}), DayFile({Trn("Rent", 500, "13", "C"), Trn("Restaurant", 33.85, "13", "C")})}},
       "clearing: 2 marks"},
      {{{"REMIND.DAT", "a", "b"}}, "payment reminders"},
      {{{"JanBUD.DAT", "a", "b"}, {"FebBUD.DAT", "a", "b"}}, "accounts"},
      {{{"NOTES.DAT", "a", "b"}}, "change NOTES.DAT"},
  };
  for (const auto& c : cases) EXPECT_EQ(DescribeChange(c.files), c.said);
}

}  // namespace
}  // namespace fin

namespace fin {
namespace {

// The layout is the one the fuzz seed was written in by hand: a file the
// program wrote before is read the same way after.
TEST(UndoHistory, TheSeedWrittenByHandIsRead) {
  // FINORAMA_SOURCE_DIR gives the source tree, and the seed is read whole in binary mode.
  std::ifstream in(std::string(FINORAMA_SOURCE_DIR) + "/fuzz/corpus/undo/two_entries", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<UndoEntry> entries = DecodeUndoHistory(bytes);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].what, "record Rent 500.00, 04-01");
  ASSERT_EQ(entries[0].files.size(), 1u);
  const UndoFileChange& f = entries[0].files[0];
  // The first entry's change rebuilds "abcdef" from the after image "abXdefgh".
  EXPECT_EQ(ApplyRanges("abXdefgh", f.beforeRanges, f.beforeLength), "abcdef");
  EXPECT_TRUE(HoldsImage("abXdefgh", f.afterLength, f.afterHash));
  EXPECT_TRUE(entries[1].undone);
  // The second entry is undone, and its file is marked as created by the action.
  EXPECT_TRUE(entries[1].files[0].createdByAction);
}

}  // namespace
}  // namespace fin
