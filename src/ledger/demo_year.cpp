/*
 * Creates a demo data directory by running the ledger's own recording and storing operations on a
 * fresh LedgerState instead of writing files by hand. CreateDemoYear checks the date, refuses a
 * directory that already holds a data file, adds the fixed accounts, reminders, tax codes and
 * owner lines, then records each month from January to the given month through MonthWriter,
 * storing and carrying balances before each new month. Varying amounts come from Dice seeded by
 * year and month, so the same date produces the same files. RunDemoCommand supplies the system
 * date and turns AppError into exit codes.
 */
#include "ledger/demo_year.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>

#include "base/dates.h"
#include "base/error.h"
#include "base/text.h"
#include "ledger/record_transaction.h"
#include "ledger/save_account.h"
#include "model/accounts.h"
#include "model/reminder_line.h"
#include "store/atomic_store.h"
#include "store/data_store.h"
#include "store/file_names.h"
#include "store/file_system.h"

namespace fin {

namespace {

// The tax form's lines the demo's accounts are tied to.
constexpr int kDemoWagesLine = 1;      // "Gross Income from your W2 :"
constexpr int kDemoInterestLine = 3;   // "Interest Income from all 1099's :"
constexpr int kDemoMedicalLine = 21;   // "hospitals, medical ins., premiums paid, etc :"
constexpr int kDemoCharityLine = 29;   // "Charitable contributions :"

// One account passed as it stands to SaveAccount with AccountChange::Add, in table order.
struct DemoAccount {
  int type;
  const char* name;
  const char* code;
  double opening;  // year-to-date balance at the start of January
  double budget;
};

// Each code appears once, and every code that WriteMonth and kReminders use is defined here.
const DemoAccount kAccounts[] = {
    {kIncome, "Salary", "SA", 0, 4200},
    {kIncome, "Interest Income", "II", 0, 5},
    {kIncome, "Misc Income", "MI", 0, 0},
    {kExpense, "Groceries", "GR", 0, 450},
    {kExpense, "Rent", "RE", 0, 1200},
    {kExpense, "Utilities", "UT", 0, 110},
    {kExpense, "Telephone", "PH", 0, 70},
    {kExpense, "Auto & Fuel", "AU", 0, 120},
    {kExpense, "Dining Out", "DI", 0, 100},
    {kExpense, "Insurance", "IN", 0, 100},
    {kExpense, "Medical", "MD", 0, 40},
    {kExpense, "Entertainment", "EN", 0, 60},
    {kExpense, "Clothing", "CL", 0, 50},
    {kExpense, "Gifts & Charity", "GC", 0, 40},
    {kExpense, "Misc Expense", "ME", 0, 30},
    {kCreditCard, "VISA Card", "VI", 320.00, 0},
    {kLiability, "Car Loan", "CA", 8450.00, 0},
    {kBankAccount, "Checking Account", "CH", 2450.00, 0},
    {kBankAccount, "Savings Account", "SV", 6000.00, 0},
    {kAsset, "Retirement Fund", "RF", 12500.00, 0},
    {kAsset, "Automobile", "AM", 14000.00, 0},
};

struct DemoReminder {
  const char* name;
  // Twelve characters, one per month: "X  X  X  X  " marks January, April, July and October, the
  // same months WriteMonth pays the insurance in (month % 3 == 1).
  const char* months;  // January-December: "X" due
  int dueDay;
  double amount;
  const char* code;
};

const DemoReminder kReminders[] = {
    {"Rent", "XXXXXXXXXXXX", 1, 1200.00, "RE"},
    {"Electric bill", "XXXXXXXXXXXX", 3, 85.00, "UT"},
    {"Phone service", "XXXXXXXXXXXX", 5, 65.40, "PH"},
    {"Auto insurance", "X  X  X  X  ", 10, 285.00, "IN"},
    {"Car Loan", "XXXXXXXXXXXX", 20, 310.00, "CA"},
};

// A small repeatable generator, so the same date always gives the same year.
class Dice {
 public:
  // A zero seed is replaced by 1.
  explicit Dice(uint32_t seed) : state_(seed ? seed : 1) {}
  // An amount between low and high, in cents.
  double Amount(double low, double high) {
    // A linear congruential step; unsigned arithmetic wraps modulo 2^32.
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 of the 32 bits give a fraction in [0, 1).
    double unit = static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
    // Rounded to whole cents: low 58, high 135 and a fraction of 0.5 give 58 + 77 * 0.5 = 96.50.
    return static_cast<double>(static_cast<long long>((low + (high - low) * unit) * 100 + 0.5)) / 100;
  }

 private:
  uint32_t state_;
};

// Passed to RecordTransaction so that recording the demo makes no sound.
class Silence : public Speaker {
 public:
  void Tone(int, double) override {}
};

// True when the directory exists and any entry matches one of the data file names, compared
// without case; a missing directory, or one whose listing fails, counts as holding no data.
bool HoldsData(const std::string& dir) {
  std::error_code ec;
  if (!std::filesystem::exists(dir, ec)) return false;
  std::vector<std::string> names = {"LAST.DAT",  "PERSON.DAT", "GROUP.DAT", "LOANS.DAT",
                                    "MLIST.DAT", "REMIND.DAT", "TAXID.DAT"};
  for (int m = 1; m <= 12; ++m) {
    names.push_back(MonthFileName(m, kAccountSuffix));
    names.push_back(MonthFileName(m, kTransactionSuffix));
  }
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    std::string file = e.path().filename().string();
    for (const std::string& n : names)
      if (SameNameIgnoringCase(file, n)) return true;
  }
  return false;
}

// Gives 7 as "07" and 15 as "15".
std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Records the month's transactions of one month, day by day up to `lastDay`.
class MonthWriter {
 public:
  MonthWriter(LedgerState& st, DataStore& ds, Speaker& speaker, int month, int lastDay, int currentMonth)
      : st_(st), ds_(ds), speaker_(speaker), month_(month), lastDay_(lastDay), current_(currentMonth) {}

  // direction 1: from the entry account to the counterpart; 0: into it.
  void Add(int day, const char* entry, const char* counterpart, int direction, double amount, const char* memo,
           bool check = false) {
    // Entries dated after lastDay_ are skipped, so today's month holds only entries up to today.
    if (day > lastDay_) return;
    TransactionInput t;
    t.amount = amount;
    t.memo = Pad(memo, 24);
    t.entry = entry;
    t.counterpart = counterpart;
    t.direction = direction;
    t.day = TwoDigits(day);
    // Only check entries take a number; all others get four blanks.
    t.check = check ? NextCheck() : "    ";
    t.tax = " ";
    // Statements have come in for the months before last and for the first
    // weeks of last month.
    bool cleared = month_ < current_ - 1 || (month_ == current_ - 1 && day <= 20);
    // With today in May: January to March are all cleared, April only through day 20, and May not
    // at all.
    t.cleared = cleared ? "C" : " ";
    RecordTransaction(st_, ds_, speaker_, t, false, t.memo);
  }

 private:
  // One past LastCheckNumber, zero-padded to four digits, so 1000 gives "1001"; a number of more
  // than four digits is kept whole.
  std::string NextCheck() {
    std::string digits = std::to_string(st_.LastCheckNumber + 1);
    return std::string(4 - std::min<size_t>(4, digits.size()), '0') + digits;
  }

  LedgerState& st_;
  DataStore& ds_;
  Speaker& speaker_;
  int month_, lastDay_, current_;
};

// Dice draws happen in call order, including for entries that Add later skips, so a month's
// amounts do not depend on today's day but would all shift if lines were reordered. The
// conditional entries follow the month number: month 4 gets the insurance payment (4 % 3 == 1) but
// no doctor visit (4 % 4 == 0).
void WriteMonth(MonthWriter& w, int month, Dice& dice) {
  w.Add(1, "CH", "SA", 0, 2100.00, "Paycheck");
  w.Add(15, "CH", "SA", 0, 2100.00, "Paycheck");
  w.Add(1, "CH", "RE", 1, 1200.00, "Rent", true);
  w.Add(3, "CH", "UT", 1, dice.Amount(62, 118), "Electric bill", true);
  w.Add(5, "CH", "PH", 1, 65.40, "Phone service", true);
  // Days 11 and 25 are odd and go to checking; days 4 and 18 go to the VISA card.
  for (int day : {4, 11, 18, 25}) w.Add(day, day % 2 ? "CH" : "VI", "GR", 1, dice.Amount(58, 135), "Supermarket");
  w.Add(8, "VI", "AU", 1, dice.Amount(34, 56), "Gas station");
  w.Add(22, "VI", "AU", 1, dice.Amount(34, 56), "Gas station");
  w.Add(13, "VI", "DI", 1, dice.Amount(24, 68), "Restaurant");
  w.Add(27, "VI", "DI", 1, dice.Amount(18, 45), "Pizza night");
  w.Add(16, "VI", "EN", 1, dice.Amount(20, 60), "Movies and concerts");
  w.Add(12, "CH", "ME", 1, dice.Amount(8, 30), "Hardware store");
  w.Add(15, "CH", "RF", 1, 150.00, "Retirement savings");
  w.Add(20, "CH", "CA", 1, 310.00, "Car Loan", true);
  w.Add(21, "CH", "VI", 1, 400.00, "VISA payment");
  w.Add(26, "CH", "SV", 1, 200.00, "Transfer to savings");
  w.Add(28, "SV", "II", 0, dice.Amount(4, 7), "Savings interest");
  if (month % 3 == 1) w.Add(10, "CH", "IN", 1, 285.00, "Auto insurance", true);
  if (month % 4 == 2) w.Add(17, "CH", "MD", 1, dice.Amount(25, 90), "Doctor visit", true);
  if (month % 3 == 0) w.Add(19, "VI", "CL", 1, dice.Amount(40, 120), "Clothing store");
  if (month == 3) w.Add(14, "VI", "GR", 0, 23.50, "Returned item");
  if (month == 6) w.Add(9, "CH", "MI", 0, 185.00, "Garage sale");
  if (month == 5 || month == 11) w.Add(23, "CH", "GC", 1, 50.00, "Food bank donation", true);
  if (month == 12) w.Add(14, "VI", "GC", 1, dice.Amount(150, 260), "Holiday gifts");
}

}  // namespace

void CreateDemoYear(const std::string& dir, int year, int month, int day) {
  // Only range checks: month 1-12, day 1-31, year 1900-9999.
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1900 || year > 9999)
    throw AppError(err::kBadFileName, "The date is not a valid date.");
  // Checked before anything is created, so a directory with data files is left untouched.
  if (HoldsData(dir)) throw AppError(err::kPermissionDenied, "The directory " + dir + " already holds data.");
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) throw AppError(err::kPathNotFound, "The directory " + dir + " could not be created.");

  FileSystem& fs = RealFileSystem();
  LedgerState st;
  st.DataPath = dir;
  // The state starts in January with the data marked open, as when a data directory is opened;
  // checks are numbered from 1001.
  st.DataOpen = 1;
  st.TodayDate = JoinDate(month, day, year);
  st.CurrentMonth = st.WorkingMonth = 1;
  st.LastCheckNumber = 1000;
  Feedback& quiet = SilentFeedback();
  // The store works on st, so what is set on st below is what the Store calls write out.
  DataStore ds(st, dir, fs, quiet);
  Silence speaker;

  for (const DemoAccount& a : kAccounts) {
    int type = a.type;
    SaveAccount(st, ds, quiet, AccountChange::Add, type, a.name, a.code, a.opening, a.budget);
  }

  for (const DemoReminder& r : kReminders) {
    // Reminder slots start at 1, so the count is raised before it is used as the index.
    st.ReminderCount += 1;
    // The name padded to 24, then the twelve month marks and two blanks; FormatReminderLine adds
    // the remaining fields.
    std::string text = Pad(r.name, 24) + r.months + "  ";
    st.Reminders[st.ReminderCount] = FormatReminderLine(text, r.dueDay, 7, r.amount, r.code);
  }
  SortList(st, SortKind::Reminders);
  // The tax lines: the salary is the W-2 wages, the interest the 1099 interest;
  // medical costs and gifts to charity are itemized deductions.
  st.TaxIdCodes[kDemoWagesLine] = "SA";
  st.TaxIdCodes[kDemoInterestLine] = "II";
  st.TaxIdCodes[kDemoMedicalLine] = "MD";
  st.TaxIdCodes[kDemoCharityLine] = "GC";
  st.NameAndAddress[1] = Pad("Pat and Sam Example", 24);
  st.NameAndAddress[2] = Pad("123 Maple Street", 24);
  st.NameAndAddress[3] = Pad("Springfield, IL 62704", 24);
  st.NameAndAddress[4] = Pad("", 24);
  ds.StoreDataSet(DataSet::Person);
  ds.StoreDataSet(DataSet::Taxid);

  // The year is lived month by month, as the program would see it: each month
  // is entered while it is today's month, then its balances are carried on.
  for (int m = 1; m <= month; ++m) {
    // Each month after January first has the previous month stored and its balances carried
    // forward, and only then becomes the current and working month and is loaded.
    if (m > 1) {
      ds.SaveChangedData();
      ds.CarryBalances(m - 1);
      st.CurrentMonth = st.WorkingMonth = m;
      ds.LoadMonthData();
    }
    // Earlier months run to their last day, February of a leap year to the 29th; today's month
    // stops at today's day.
    int lastDay = m == month ? day : LastDayOf(m, IsLeapYear(year));
    MonthWriter writer(st, ds, speaker, m, lastDay, month);
    // For year Y, month 3 gets the seed Y * 100 + 3, so each month draws its own repeatable
    // amounts.
    Dice dice(static_cast<uint32_t>(year * 100 + m));
    WriteMonth(writer, m, dice);
  }
  // Marks the reminders changed before the final store; the reminder data set is then also stored
  // by name.
  st.RemindersChanged = true;
  ds.SaveChangedData();
  ds.StoreDataSet(DataSet::Remind);

  // Last: the date of the last run, which makes the directory a data directory.
  WriteFileAtomically(fs, ds.DataFile("LAST.DAT"), st.TodayDate);
}

int RunDemoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Exactly one non-empty argument is accepted; anything else prints the usage and returns 2.
  if (args.size() != 1 || args[0].empty()) {
    err << "usage: finorama demo DIR\n";
    return 2;
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills local time; tm_year counts from 1900 and tm_mon from 0, hence the adjustments below.
  localtime_r(&now, &local);
  try {
    CreateDemoYear(args[0], local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  } catch (const AppError& e) {
    err << "finorama demo: " << e.what() << "\n";
    return 1;
  }
  out << "A demo year was created in " << args[0] << ".\n";
  return 0;
}

}  // namespace fin
