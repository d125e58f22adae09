/*
 * Asks for data directory paths, opens or creates data directories, and edits the owner's name and
 * address. SelectDataFile and CreateDataFile save pending changes, read a path through AskPath,
 * check its drive with DriveReady, and test it with IsDataDirectory, which normalises the path,
 * may offer to create a missing directory, and answers 1 only when LAST.DAT holds a date. Creating
 * then asks for an opening balance and date, adds three starting accounts, writes the last date
 * and goes on to the name-and-address form. Both commands record the chosen directory in
 * LedgerState and end by storing the data-file list.
 */
#include "shell/data_files.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "ledger/save_account.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "shell/app.h"
#include "shell/transfer.h"
#include "store/data_path.h"
#include "store/file_names.h"
#include "store/record_image.h"
#include "store/year_files.h"
#include "ui/form.h"
#include "ui/format.h"
#include "ui/prompts.h"

namespace fin {

namespace {

// 1 when "LAST.DAT" of an existing directory holds a date; a missing or
// unreadable file answers 0 and nothing is created.
int HoldsData(App& app, const std::string& dir) {
  // Resolving or reading may throw AppError; here that means no data rather than a failure told to
  // the user.
  try {
    auto bytes = app.fs.Read(ResolveFile(app.fs, dir, kLastFile));
    if (!bytes) return 0;
    // A first record made only of NUL bytes counts as no date written.
    std::string record = RecordImage(*bytes, kLastRecord).Get(1);
    return record == std::string(kLastRecord, '\0') ? 0 : 1;
  } catch (const AppError&) {
    return 0;
  }
}

// The widest window a form can have between the screen's edges.
constexpr size_t kWidestForm = 78;

// The one path field of the select and create forms; false after Esc or a menu key.
// A label too long to stand beside the field goes on a row of its own above
// it, so that the window stays on the screen. A path the data-file list cannot
// hold is refused here, before anything is made.
bool AskPath(App& app, const std::string& label, int form, std::string& path) {
  // Example: "Enter an Existing data file path name :" has 39 characters; 39 + 44 = 83 > 78, so it
  // goes above. The create label has 31; 31 + 44 = 75 fits beside.
  const bool above = label.size() + kPathFieldWidth > kWidestForm;
  // typed survives loop passes, so a path refused for a quotation mark comes back for editing.
  std::string typed(kPathFieldWidth, ' ');
  for (;;) {
    std::vector<std::string> labels = above ? std::vector<std::string>{label, ""} : std::vector<std::string>{label};
    // When the label is above, an empty value pairs with it and the field sits on the second row;
    // values.back() is the field in both layouts.
    std::vector<std::string> values = above ? std::vector<std::string>{"", typed} : std::vector<std::string>{typed};
    std::string key;
    RunForm(app.ui, labels, values, key, form);
    if (key == keys::kEsc || app.ui.MenuKeyPressed != MenuExit::None) return false;
    typed = values.back();
    if (typed.find('"') != std::string::npos) {
      app.ui.ErrorBeep();
      app.ui.Alert("A data file path cannot hold a quotation mark (\").", kMessageForm);
      continue;
    }
    path = typed;
    return true;
  }
}

// NUL bytes of a fixed-width record are shown as blanks in the form.
std::string Shown(std::string s) {
  for (char& c : s)
    if (c == '\0') c = ' ';
  return s;
}

}  // namespace

bool DriveReady(App& app, std::string_view typed) {
  const char letter = UnmappedDrive(typed);
  // A null letter from UnmappedDrive means the path names no unmapped drive.
  if (letter == '\0') return true;
  Confirm(app.ui,
          {"Bad disk, or disk not ready.",
           "Set " + DriveSetting(letter) + " to the directory that drive " + std::string(1, letter) + ": stands for."},
          "!", kMessageForm);
  return false;
}

int IsDataDirectory(App& app, std::string& path) {
  // The drive is checked before NormalizeDataPath resolves the letter; on a bad drive the path is
  // still normalised in place before 0 is returned.
  const bool ready = DriveReady(app, path);
  path = NormalizeDataPath(path);
  if (!ready || path.empty()) return 0;
  PathKind kind = PathKind::Other;
  try {
    kind = app.fs.Kind(path);
  } catch (const AppError&) {
    return 0;
  }
  if (kind == PathKind::Directory) return HoldsData(app, path);
  if (kind != PathKind::Missing) return 0;
  if (Confirm(app.ui, "Do you wish to create the directory '" + path + "' ?", "!", kCreateDirectoryForm) == 0) return 0;
  std::error_code ec;
  // create_directories also makes missing parents, and reports failure through ec instead of
  // throwing.
  std::filesystem::create_directories(path, ec);
  if (ec) {
    app.ui.ErrorBeep();
    app.ui.Alert("The directory could not be created: " + ec.message(), kMessageForm);
    return 0;
  }
  return HoldsData(app, path);
}

void SelectDataFile(App& app) {
  // Pending changes of the directory being left are saved before DataPath can change.
  app.SaveChanged();
  std::string path;
  if (!AskPath(app, "Enter an Existing data file path name :", kExistingDataPathForm, path)) return;
  if (!DriveReady(app, path)) return;
  // Taken from the path as typed, before IsDataDirectory rewrites it in place.
  const std::string given = GivenDataPath(path);
  if (IsDataDirectory(app, path) == 0) {
    app.ui.Alert("A data file was not found at this location", kFileNotFoundForm);
    return;
  }
  app.st.DataPath = path;
  app.st.DataPathGiven = given;
  // DataChanged marks that another directory is now the open one; Store(Files) saves the data-file
  // list with it.
  app.st.DataChanged = 1;
  app.Store(DataSet::Files);
}

void CreateDataFile(App& app) {
  LedgerState& st = app.st;
  // The open directory is kept so it can be restored if the opening-balance form is cancelled or
  // setting up accounts throws.
  const std::string kept = st.DataPath, keptGiven = st.DataPathGiven;
  app.SaveChanged();
  std::string path;
  if (!AskPath(app, "Enter New data file path name :", kNewDataPathForm, path)) return;
  if (!DriveReady(app, path)) return;
  const std::string given = GivenDataPath(path);
  // Only 1 is refused here; 0 covers an empty directory, a bad drive, a declined or failed
  // creation and a path that is not a directory, told apart below.
  if (IsDataDirectory(app, path) == 1) {
    app.ui.Alert("A data file already exists at this location.", kFileExistsForm);
    return;
  }
  // Nothing is made outside a directory the user chose and that exists now.
  if (path.empty()) return;
  PathKind kind = app.fs.Kind(path);
  if (kind == PathKind::File || kind == PathKind::Other) {
    app.ui.ErrorBeep();
    app.ui.Alert("'" + PathForMessage(path, 50) + "' is a file, not a directory.", kMessageForm);
    return;
  }
  if (kind != PathKind::Directory) return;  // the user declined to create it
  st.DataPath = path;
  st.DataPathGiven = given;

  DateTime now = app.platform.clock.Now();
  std::string balance = "0.00       ";
  std::string key;
  std::vector<std::string> values;
  for (;;) {
    const DateTexts today = DateTextsOf(DateFromClock(now.year, now.month, now.day));
    std::vector<std::string> labels{"Please Enter your Checking Account balance and the date",
                                    "when this balance was correct.  This date will be the ",
                                    "starting point which FINORAMA will use for tracking your",
                                    "finances.  For more information, select the <HELP> file.",
                                    "",
                                    "            Opening Balance :",
                                    "Month :",
                                    "Day :",
                                    "Year :"};
    // The values are rebuilt on each pass: the typed balance is kept, but a refused date comes
    // back as today's date.
    values = {"", "", "", "", "", balance, today.month, today.day, today.year};
    RunForm(app.ui, labels, values, key, kOpeningBalanceForm, NumberRows({6, 7, 8, 9}));  // balance and date
    if (key == keys::kEsc || app.ui.MenuKeyPressed != MenuExit::None) {
      st.DataPath = kept;
      st.DataPathGiven = keptGiven;
      return;
    }
    balance = values[5];
    std::string m = Trim(values[6]), d = Trim(values[7]), y = Trim(values[8]);
    int month = static_cast<int>(ParseNumber(m)), day = static_cast<int>(ParseNumber(d));
    int year = static_cast<int>(ParseNumber(y));
    // Example: a year typed as "98" has 2 characters and is refused; "0000" parses to 0 and is
    // refused too.
    if (y.size() != 4 || year < 1) {
      app.ui.ErrorBeep();
      app.ui.Alert("An invalid date was entered.", kMessageForm);
      continue;
    }
    // A non-zero answer repeats the form; the leap-year flag decides whether February 29 is
    // accepted.
    if (ValidateMonthDay(month, day, app.ui, IsLeapYear(year)) != 0) continue;
    st.TodayDate = JoinDate(month, day, year);
    st.CurrentMonth = st.WorkingMonth = month;
    break;
  }

  try {
    // Counts start at zero so the three starting accounts are the first of their types.
    for (int t = 1; t <= kAccountTypes; ++t) st.AccountCount[t] = 0;
    struct Start {
      int type;
      const char* name;
      const char* code;
      double balance;
    };
    const Start starts[] = {{kBankAccount, "Checking Account", "CH", ParseNumber(balance)},
                            {kIncome, "Misc Income", "MI", 0},
                            {kExpense, "Misc Expense", "ME", 0}};
    for (const Start& s : starts) {
      int type = s.type;
      // Only the checking account gets the typed opening balance; the income and expense accounts
      // start at 0.
      SaveAccount(st, app.ds, app.ui, AccountChange::Add, type, s.name, s.code, s.balance, 0);
    }
    st.DataChanged = 1;
    app.offerSystemDate = true;
    app.WriteLastDate(st.TodayDate);
  } catch (...) {
    // The new directory is not a data directory yet: the one open before is
    // opened again from its files.
    st.DataPath = kept;
    st.DataPathGiven = keptGiven;
    st.DataChanged = 1;
    // After restoring the previous directory, the failure goes on to the caller to be told.
    throw;
  }
  app.ui.Alert("Your Data file has been successfully created!", kFileCreatedForm);
  // The name and address form follows; Esc there leaves the directory created and the data-file
  // list is still stored.
  NameAndAddressDialog(app);
  app.Store(DataSet::Files);
}

void NameAndAddressDialog(App& app) {
  LedgerState& st = app.st;
  std::vector<std::string> labels{"Please Enter your Name and Address", "     ", "     ", "     ", "     "};
  std::vector<std::string> values{""};
  // Value 0 pairs with the heading row; rows 1 to 4 hold NameAndAddress[1] to [4], padded to 24
  // characters.
  for (int i = 1; i <= 4; ++i) values.push_back(Pad(Shown(st.NameAndAddress[i]), 24));
  std::string key;
  RunForm(app.ui, labels, values, key, kNameAndAddressForm);
  if (key == keys::kEsc || app.ui.MenuKeyPressed != MenuExit::None) return;
  // Index i of values is address line i because index 0 is the heading row.
  for (int i = 1; i <= 4; ++i) st.NameAndAddress[i] = values[static_cast<size_t>(i)];
  app.Store(DataSet::Person);
}

}  // namespace fin
