/*
 * Reads and writes the program directory's settings file and its data-file list. Both decoders
 * first gather the items of every line into one run with AllItems, then give items to fields by
 * position. They note problems in `problems` and keep going, so a damaged file still fills what it
 * can. DecodeSettings and EncodeSettings both go through IntegerSettings for the nine integers, so
 * the two always agree on their order.
 */
#include "store/settings_files.h"

#include <array>
#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "store/text_items.h"

namespace fin {

namespace {

// Every item of every line, in order; false when a line is malformed.
bool AllItems(std::string_view file, std::vector<TextItem>& items) {
  // Items of all lines are joined in one run, so twelve settings split over several lines still
  // fill the fields in order.
  for (const std::string& line : TextLines(file)) {
    auto lineItems = ParseItems(line);
    // Stops at the first malformed line; items already taken from earlier lines stay in `items`
    // and are still used by the caller.
    if (!lineItems) return false;
    items.insert(items.end(), lineItems->begin(), lineItems->end());
  }
  return true;
}

// The nine integer settings in file order (const or not, as `s` is).
template <class S>
auto IntegerSettings(S& s) {
  // Works for both a const and a non-const Settings, because the element type follows the type of
  // `s`. The position here is the file position. Moving an entry changes which setting each file
  // item fills, for reading and for writing alike.
  return std::array<decltype(&s.MainBackground), 9>{&s.MenuBarBackground, &s.MainBackground,     &s.MenuBarForeground, &s.MainForeground, &s.ReservedSetting,
          &s.MenuBarHighlight,  &s.MenuHelpBackground, &s.EntryBackground,   &s.EntryForeground};
}

}  // namespace

void DecodeSettings(std::string_view file, Settings& settings, FileProblems& problems) {
  const std::string name = kSettingsFile;
  std::vector<TextItem> items;
  // Only noted: the items gathered before the bad line are still applied below.
  if (!AllItems(file, items)) problems.Note(kTypeMismatch, name + ": a line is not in the comma-separated form.");
  auto ints = IntegerSettings(settings);
  std::array<std::string*, 3> texts = {&settings.CheckAccountCode, &settings.MainCheckingCode,
                                       &settings.ReturnAddressFlag};
  // Only the first twelve items are used. With fewer, the settings not reached keep the values
  // they had. For example, ten items set the nine integers and CheckAccountCode, and leave
  // MainCheckingCode and ReturnAddressFlag unchanged.
  for (size_t i = 0; i < 12 && i < items.size(); ++i) {
    if (i < 9) {
      auto v = IntegerItem(items[i]);
      // Index 4 is ReservedSetting in IntegerSettings.
      bool colour = i != 4;  // the fifth setting is reserved and may hold any integer
      // A quoted item, a non-number, or a value past 16 bits fails IntegerItem. A colour such as
      // 16 fails the range test; either way the setting becomes 0.
      if (!v || (colour && (*v < 0 || *v > 15))) {
        problems.Note(kTypeMismatch, name + ": item " + std::to_string(i + 1) + " is not a valid number.");
        *ints[i] = 0;
      } else {
        *ints[i] = *v;
      }
    } else {
      *texts[i - 9] = items[i].text;
    }
  }
  if (items.size() < 12) problems.Note(err::kInputPastEnd, name + ": the file ends before its twelve settings.");
  if (items.size() > 12) problems.Note(kTypeMismatch, name + ": the file holds more than twelve settings.");
}

std::string EncodeSettings(const Settings& s) {
  std::string line;
  // Each integer is followed by a comma, so the line holds twelve items. QuotedItem throws
  // AppError when a text holds a quote, CR or LF, so encoding can throw.
  for (const int* v : IntegerSettings(s)) line += NumberItem(*v) + ",";
  line += QuotedItem(s.CheckAccountCode) + "," + QuotedItem(s.MainCheckingCode) + "," + QuotedItem(s.ReturnAddressFlag);
  return line + "\r\n";
}

void DecodeFileList(std::string_view file, std::string& dataPath, std::string& backupTarget, FileProblems& problems) {
  const std::string name = kFileListFile;
  std::vector<TextItem> items;
  if (!AllItems(file, items)) problems.Note(kTypeMismatch, name + ": a line is not in the comma-separated form.");
  // Only the first two items are used, whether they sit on one line or on two.
  if (!items.empty()) dataPath = Trim(items[0].text);
  if (items.size() > 1) backupTarget = Trim(items[1].text);
  if (items.size() < 2) problems.Note(err::kInputPastEnd, name + ": the file ends before its two lines.");
  if (items.size() > 2) problems.Note(kTypeMismatch, name + ": the file holds more than two items.");
}

std::string EncodeFileList(std::string_view dataPath, std::string_view backupTarget) {
  return QuotedItem(dataPath) + "\r\n" + QuotedItem(backupTarget) + "\r\n";
}

}  // namespace fin
