#include "shell/transfer.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "base/dates.h"
#include "base/text.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "shell/app.h"
#include "shell/data_files.h"
#include "store/data_copy.h"
#include "store/data_path.h"
#include "store/directory_lock.h"
#include "store/new_year.h"
#include "store/safety_copy.h"
#include "ui/form.h"
#include "ui/format.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace fin {

namespace {

bool Ended(App& app, const std::string& key) { return key == keys::kEsc || app.ui.MenuKeyPressed != MenuExit::None; }

// A number of at most `width` digits and nothing else, or -1.
int DigitsValue(const std::string& text, size_t width) {
  std::string t = Trim(text);
  if (t.empty() || t.size() > width) return -1;
  int v = 0;
  for (char c : t) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::string TransferTwoDigits(int n) { return DateTextsOf(JoinDate(n, 1, 1)).month; }
std::string FourDigits(int n) { return DateTextsOf(JoinDate(1, 1, n)).year; }

// The value shown in a path field: the text, or blanks when it does not fit.
std::string PathField(const std::string& text) {
  return text.size() <= static_cast<size_t>(kPathFieldWidth) ? Pad(text, kPathFieldWidth)
                                                              : std::string(kPathFieldWidth, ' ');
}

// One safety copy of each data directory an operation changes, made just
// before its first change, so that an operation the user declines early
// leaves no copy behind.
class SafetyCopies {
 public:
  explicit SafetyCopies(App& app) : app_(app) {}

  // Copies `dir` unless this operation already has; says where the copy is.
  // A failure not retried abandons the command before anything changed.
  void Before(const std::string& dir) {
    if (std::find(done_.begin(), done_.end(), dir) != done_.end()) return;
    DateTime now = app_.platform.clock.Now();
    std::string stamp = SafetyCopyStamp(now.year, now.month, now.day);
    std::string folder = app_.Retry([&] { return MakeSafetyCopy(app_.fs, dir, stamp, kSafetyCopiesKept); });
    done_.push_back(dir);
    const std::string said = "A copy of the data file is kept in ";
    app_.ui.ShowStatusLine(said + PathForMessage(folder, 79 - said.size()));
    Pause(app_.ui, 2);
  }
  // Marks `dir` as needing no copy (a directory that held nothing).
  void NotNeeded(const std::string& dir) { done_.push_back(dir); }

 private:
  App& app_;
  std::vector<std::string> done_;
};

// True when month m's transaction file holds transactions, or cannot be read
// well enough to say that it holds none.
bool MonthHoldsTransactions(App& app, int month) {
  return app.Retry([&] {
    FileProblems problems;
    bool any = !app.ds.ReadMonthTransactions(month, problems).empty();
    return any || problems.Any();
  });
}

// Asks for the new year's directory and year and starts the year there.
bool StartNewYearDialog(App& app, const DateParts& from, std::string& to, SafetyCopies& copies) {
  LedgerState& st = app.st;
  std::string typed = PathField(st.BackupTarget);
  std::string yearText = FourDigits(SplitDate(to).year);
  DirectoryLock targetLock;
  for (;;) {
    std::vector<std::string> labels{"Enter Target file :", "New Year :"};
    std::vector<std::string> values{typed, yearText};
    std::string key;
    RunForm(app.ui, labels, values, key, kNewYearTransferForm, NumberRows({2}));  // the year
    if (Ended(app, key)) return true;
    typed = values[0];
    yearText = values[1];

    int year = DigitsValue(yearText, 4);
    if (year <= from.year) {
      app.ui.Alert("The new year must come after " + FourDigits(from.year) + ".", kMessageForm);
      continue;
    }
    std::string path = TypedTarget(typed);
    if (path.empty()) {
      app.ui.Alert("Please enter the directory for the new year.", kMessageForm);
      continue;
    }
    if (!DriveReady(app, path)) continue;
    const std::string given = GivenDataPath(path);
    IsDataDirectory(app, path);  // offers to create a missing directory
    if (app.fs.Kind(path) != PathKind::Directory) {
      app.ui.Alert("There is no directory '" + path + "'.", kMessageForm);
      continue;
    }
    if (SameDirectory(path, st.DataPath)) {
      app.ui.Alert("The new year needs another directory than this data file's.", kMessageForm);
      continue;
    }
    if (!targetLock.Acquire(path)) {
      app.ui.Alert("This data file is in use by another copy of FINORAMA.", kMessageForm);
      continue;
    }
    std::vector<std::string> message{"You are about to transfer '" + PathForMessage(st.DataPath, 44) + "'",
                                     "to '" + PathForMessage(path, 68) + "'"};
    if (Confirm(app.ui, message, "TRANSFER DATA FILE", kNewYearTransferForm) == 0) return true;

    to = JoinDate(1, 1, year);
    app.SaveChanged();
    // The new year replaces the files of a target that holds an older copy.
    if (app.Retry([&] { return HoldsFilesToCopy(app.fs, path); }))
      copies.Before(path);
    else
      copies.NotNeeded(path);
    StartNewYear(app.fs, app.ui, st.DataPath, path, to, [&app](const std::function<void()>& step) { app.Retry(step); });
    st.DataPath = path;
    st.DataPathGiven = given;
    app.Store(DataSet::Files);
    return false;
  }
}

}  // namespace

std::string TypedTarget(const std::string& typed) {
  std::string t = Trim(typed);
  if (!t.empty() && std::isalpha(static_cast<unsigned char>(t[0])) && (t.size() == 1 || t[1] == ':'))
    t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
  return t;
}

std::string PathForMessage(const std::string& path, size_t width) {
  if (path.size() <= width || width <= 3) return path;
  return "..." + path.substr(path.size() - (width - 3));
}

namespace {

bool RollForwardWith(App& app, const std::string& fromDate, std::string& to, SafetyCopies& copies) {
  DateParts from = SplitDate(fromDate);
  DateParts until = SplitDate(to);
  if (from.year != until.year) {
    if (Confirm(app.ui, "Is this a new year?", "START A NEW YEAR", kNewYearForm) == 0) return true;
    return StartNewYearDialog(app, from, to, copies);
  }
  // The carries read the month files: what changed in the tables goes first.
  app.SaveChanged();
  for (int m = std::max(from.month, 1); m < std::min(until.month, 12 + 1); ++m) {
    const std::string& name = MonthNames[static_cast<size_t>(m)];
    const std::string& next = MonthNames[static_cast<size_t>(m + 1)];
    if (Confirm(app.ui, "Do you wish to carry " + name + " balances over to " + next + "?", "CARRY BALANCES OVER",
                38) == 0)
      return true;
    // A month with transactions has balances of its own that a carry would replace.
    if (MonthHoldsTransactions(app, m + 1)) {
      std::vector<std::string> warning{
          next + " already holds transactions: carrying " + name + " balances over",
          "replaces " + next + "'s balances with " + name + "'s. Carry them all the same?"};
      if (Confirm(app.ui, warning, "CARRY BALANCES OVER", kNewMonthForm) == 0) return true;
    }
    copies.Before(app.st.DataPath);
    app.Retry([&] { app.ds.CarryBalances(m); });
    app.Read(DataSet::Accounts);
    app.Read(DataSet::Trn);
  }
  return false;
}

// Why a transfer from (fm, fy) to (tm, ty) may not be made, or nothing. The
// date may not go back, neither from the month transferred from nor from
// today's month.
std::string BackwardTransfer(int fm, int fy, int tm, int ty, const DateParts& today) {
  auto named = [](int m, int y) { return MonthNames[static_cast<size_t>(m)] + " " + FourDigits(y); };
  if (ty < fy || (ty == fy && tm < fm))
    return "You cannot transfer back from " + named(fm, fy) + " to " + named(tm, ty) + ".";
  if (ty < today.year || (ty == today.year && tm < today.month))
    return "You cannot transfer to a date which is earlier than " + named(today.month, today.year) + ".";
  return "";
}

}  // namespace

bool RollForward(App& app, const std::string& fromDate, std::string& to) {
  SafetyCopies copies(app);
  return RollForwardWith(app, fromDate, to, copies);
}

void TransferDialog(App& app) {
  LedgerState& st = app.st;
  DateParts today = SplitDate(st.TodayDate);
  std::string from, to;
  for (;;) {
    int toMonth = today.month == 12 ? 1 : today.month + 1;
    int toYear = today.month == 12 ? today.year + 1 : today.year;
    std::vector<std::string> labels{"Transfer from Month :", " Transfer from Year :", "  Transfer to Month :",
                                    "   Transfer to Year :"};
    std::vector<std::string> values{TransferTwoDigits(today.month), FourDigits(today.year), TransferTwoDigits(toMonth),
                                    FourDigits(toYear)};
    std::string key;
    RunForm(app.ui, labels, values, key, kPeriodTransferForm, FieldKinds(values.size(), FieldKind::Number));
    if (Ended(app, key)) return;
    int fromMonth = DigitsValue(values[0], 2), fromYear = DigitsValue(values[1], 4);
    int tm = DigitsValue(values[2], 2), ty = DigitsValue(values[3], 4);
    if (fromYear < 1 || ty < 1) {
      app.ui.Alert("An invalid date was entered.", kMessageForm);
      continue;
    }
    if (ValidateMonthDay(std::max(fromMonth, 0), 1, app.ui, false) != 0) continue;
    if (ValidateMonthDay(std::max(tm, 0), 1, app.ui, false) != 0) continue;
    std::string refusal = BackwardTransfer(fromMonth, fromYear, tm, ty, today);
    if (!refusal.empty()) {
      app.ui.Alert(refusal, kMessageForm);
      continue;
    }
    from = JoinDate(fromMonth, 1, fromYear);
    to = JoinDate(tm, 1, ty);
    break;
  }
  SafetyCopies copies(app);
  if (RollForwardWith(app, from, to, copies)) return;
  // The first of the month reached; a new year begins on the first of January.
  copies.Before(st.DataPath);
  st.TodayDate = to;
  app.WriteLastDate(to);
  st.DataChanged = 1;
}

}  // namespace fin
