// Start-up: the tables, the settings and the help index, then the opening of
// the data directory named in the data-file list with the greeting and the
// date dialog, or the first-run dialog when there is none.

#include <vector>

#include "base/dates.h"
#include "base/money.h"
#include "base/scope_guard.h"
#include "base/text.h"
#include "model/accounts.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "shell/app.h"
#include "shell/data_files.h"
#include "shell/greeting.h"
#include "shell/transfer.h"
#include "shell/year_balance.h"
#include "store/year_files.h"
#include "ui/form.h"
#include "ui/format.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace fin {

namespace {

std::string Rule() { return std::string(40, '\xC4'); }

// A text of the tables as it may be shown: never-written bytes as blanks.
std::string ShownPath(std::string s) {
  for (char& c : s)
    if (c == '\0') c = ' ';
  return s;
}

bool IsDigitsOnly(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

void App::StartProgram() {
  DateTime now = platform.clock.Now();
  st.CurrentMonth = st.WorkingMonth = now.month;
  graph = GraphParameters{};
  st.TodayDate = DateFromClock(now.year, now.month, now.day);
  ds.ReadDataSet(DataSet::Settings);
  DrawMainScreen(ui);
  ui.ShowStatusLine("Loading files . . .");
  {
    ui.ShowBusyLabel(1);
    ScopeGuard busyEnds([&] { ui.ShowBusyLabel(0); });
    help = LoadHelpIndex(HelpFile());
  }
  OpenDataDirectory();
}

void App::OpenDataDirectory() {
  for (;;) {
    Read(DataSet::Files);
    st.DataChanged = 0;
    SelectionRow = 4;
    std::string path = st.DataPath;
    st.DataOpen = IsDataDirectory(*this, path);
    if (st.DataOpen == 1) st.DataPath = path;
    if (st.DataOpen == 1 && !lock.Acquire(st.DataPath)) {
      st.DataOpen = 0;
      ui.ErrorBeep();
      ui.Alert("This data file is in use by another copy of FINORAMA.", kMessageForm);
    }
    if (st.DataOpen != 1) {
      lock.Release();
      FirstRunDialog();
      if (st.DataChanged == 1) continue;
      return;
    }

    // A run that stopped in the middle of saving left a journal: finished
    // before anything is read. A directory that cannot be changed is opened
    // to read, seen through its journal. A journal that cannot be replayed
    // safely keeps the directory closed.
    const bool readOnly = !fs.Writable(st.DataPath);
    try {
      if (readOnly) ds.OpenToRead(true);
      else {
        ds.OpenToRead(false);
        Retry([&] { ds.RecoverJournal(); });
      }
    } catch (...) {
      st.DataOpen = 0;
      lock.Release();
      throw;
    }
    if (readOnly) {
      ui.ErrorBeep();
      Confirm(ui,
              std::vector<std::string>{"The data file " + PathForMessage(st.DataPath, 50) + " is read-only.",
                                       "It is opened to read: reports and export work, and no change",
                                       "can be saved."},
              "!", kMessageForm);
      ui.MenuKeyPressed = MenuExit::None;
    }
    std::string last = Retry([&] { return ds.ReadLastDate(); });
    if (!IsDateText(last)) {
      st.DataOpen = 0;
      lock.Release();
      throw AppError(kTypeMismatch, "LAST.DAT of " + st.DataPath + " does not hold a date");
    }
    st.WorkingMonth = SplitDate(last).month;
    st.CurrentMonth = SplitDate(st.TodayDate).month;
    // The months up to the last run's are the ones whose balances were kept.
    const int lastMonth = st.WorkingMonth;
    YearMonths year = ReadYearAtOpen(*this, lastMonth);
    Read(DataSet::Person);
    LoadMonth();
    Read(DataSet::Remind);
    Read(DataSet::Mlist);
    Read(DataSet::Taxid);
    if (!readOnly) OfferBalanceRebuild(*this, year, lastMonth);
    GreetAndAskDate(last);
    if (st.DataChanged == 1) {
      st.ReportKind = kBanner;
      DrawMainScreen(ui);
      continue;
    }
    if (!readOnly) {
      WriteLastDate(st.TodayDate);
      seams.PayAutomaticBills(*this);
    }
    return;
  }
}

void App::GreetAndAskDate(const std::string& lastDate) {
  DateParts last = SplitDate(lastDate);
  // The date offered, and taken by Esc: today's date as the program holds it,
  // which is the computer's date at start-up, or the first of the month a
  // transfer or a new year has just moved the data to.
  std::string offered = st.TodayDate;
  if (!IsDateText(offered)) {
    DateTime now = platform.clock.Now();
    offered = DateFromClock(now.year, now.month, now.day);
  }
  if (offerSystemDate) {
    // A new data file, its balance dated earlier in this year: used from today on.
    offerSystemDate = false;
    const DateTime now = platform.clock.Now();
    const DateParts from = SplitDate(offered);
    if (now.year == from.year && (now.month > from.month || (now.month == from.month && now.day >= from.day)))
      offered = DateFromClock(now.year, now.month, now.day);
  }
  for (;;) {
    DateTime now = platform.clock.Now();
    std::string greeting = GreetingFor(now.hour) + TrimRight(ShownPath(st.NameAndAddress[1]));
    std::string bills = BillsDueMessage(seams.CountBillsDue(*this));
    std::string lineA, lineB;
    if (const Account* checking = AccountByCode(st, st.settings.MainCheckingCode)) {
      lineA = " Checking Account Balance : " + TrimLeft(FormatMoney(checking->YearToDate));
      char digits[16];
      std::snprintf(digits, sizeof digits, "%04d", st.LastCheckNumber % 10000);
      lineB = std::string("Last check you've written : ") + digits;
    }
    std::vector<std::string> labels{greeting, Rule(), lineA, lineB, bills, Rule(),
                                    " Last use " + lastDate + ".", " Please ENTER todays date.",
                                    " Month :", " Day :", " Year :"};
    std::vector<std::string> values(8);
    const DateTexts parts = DateTextsOf(offered);
    values.push_back(parts.month);
    values.push_back(parts.day);
    values.push_back(parts.year);
    std::string key;
    RunForm(ui, labels, values, key, kDateForm, NumberRows({9, 10, 11}));  // month, day, year
    ui.MenuKeyPressed = MenuExit::None;

    std::string monthText = Trim(values[8]), dayText = Trim(values[9]), yearText = Trim(values[10]);
    int month = static_cast<int>(ParseNumber(monthText));
    int day = static_cast<int>(ParseNumber(dayText));
    int year = IsDigitsOnly(yearText) && yearText.size() <= 4 ? static_cast<int>(ParseNumber(yearText)) : 0;
    if (!IsDigitsOnly(monthText) || !IsDigitsOnly(dayText) || year < 1) {
      ui.ErrorBeep();
      ui.Alert("An invalid date was entered.", kMessageForm);
      continue;
    }
    if (ValidateMonthDay(month, day, ui, IsLeapYear(year)) != 0) continue;
    if (EarlierThanLastRun(last, month, year)) {
      ui.ErrorBeep();
      std::string name = last.month >= 1 && last.month <= 12 ? MonthNames[static_cast<size_t>(last.month)] : "";
      ui.Alert("You cannot enter a date which is earlier than " + name + ".", kEarlierDateForm);
      continue;
    }
    st.TodayDate = key == keys::kEsc ? offered : JoinDate(month, day, year);
    break;
  }

  std::string to = st.TodayDate;
  // A directory opened to read is not carried on: it stays as last used.
  if (ds.ReadOnly() || RollForward(*this, lastDate, to)) to = lastDate;
  ui.MenuKeyPressed = MenuExit::None;  // a menu key that ended a question only declined it
  st.TodayDate = to;
  if (SplitDate(st.TodayDate).year > last.year) {
    WriteLastDate(st.TodayDate);
    st.DataChanged = 1;
    return;
  }
  st.CurrentMonth = SplitDate(st.TodayDate).month;
  if (st.WorkingMonth != st.CurrentMonth) {
    st.WorkingMonth = st.CurrentMonth;
    LoadMonth();
    ShowClockLine(ui);
  }
}

void App::FirstRunDialog() {
  for (;;) {
    std::vector<std::string> labels{"A data file was not found.  If you wish to create a data",
                                    "file, press the F9 key.  If you would like an overview",
                                    "of FINORAMA, press the F5 key."};
    std::vector<std::string> values(3);
    std::string key;
    RunForm(ui, labels, values, key, kOverviewForm);
    if (key == keys::kEsc || ui.MenuKeyPressed != MenuExit::None) {
      ui.MenuKeyPressed = MenuExit::None;
      Help(20);
      return;
    }
    if (key == keys::F(9)) {
      CreateDataFile(*this);
      return;
    }
    if (key == keys::F(5)) {
      Help(-11);
      continue;
    }
    return;
  }
}

void App::ReopenDataDirectory() {
  try {
    ds.Checkpoint();
  } catch (const AppError&) {
    // The journal stays in the directory left; its next opening finishes it.
  }
  for (int i = 1; i <= std::min(st.ReportLineCount, kReportLines); ++i) st.ReportBuffer[i].clear();
  st.ReportLineCount = 0;
  st.ReportKind = kBanner;
  st.WorkingMonth = st.CurrentMonth;
  st.DataChanged = 0;
  DrawMainScreen(ui);
  OpenDataDirectory();
}

}  // namespace fin
