// Messages the program builds from the user's data fit the 80 columns of the
// screen: a long one is shown whole, on several rows of its window, or is
// worded to fit the status line.

#include <cerrno>

#include "base/text.h"
#include "e2e/session.h"
#include "ledger/posting.h"
#include "model/reminder_line.h"
#include "support/faulty_file_system.h"
#include "ledger/transaction_text.h"

namespace fin {
namespace {

// The text inside the one-line borders of the pop-up window on `screen`, its
// rows joined by blanks; "" when a row of it lost its left border.
std::string WindowText(const std::string& screen) {
  const std::string border = "│";
  std::string text;
  size_t start = 0;
  while (start < screen.size()) {
    size_t end = screen.find('\n', start);
    std::string row = screen.substr(start, end - start);
    start = end == std::string::npos ? screen.size() : end + 1;
    size_t left = row.find(border);
    if (left == std::string::npos) continue;
    size_t right = row.find(border, left + border.size());
    if (right == std::string::npos) return "";
    text += (text.empty() ? "" : " ") + Trim(row.substr(left + border.size(), right - left - border.size()));
  }
  return text;
}

TEST(Messages, ALongAlertWrapsInsideItsWindow) {
  Session s;
  std::string dir = s.MakeDataDirectory("y", "04-01-2026");
  // A bill paid automatically from CH to an account that does not exist.
  LedgerState st;
  st.DataPath = dir;
  st.WorkingMonth = st.CurrentMonth = 4;
  st.ReminderCount = 1;
  st.Reminders[1] = FormatReminderLine(Pad("Ghost bill", 24) + Pad("X", 12) + "CH", 1, 0, 10, "ZZ");
  DataStore(st, s.home.Path(), s.files, SilentFeedback()).StoreDataSet(DataSet::Remind);

  s.Run("<F9>");
  const std::string& shown = s.console.screens.back();
  EXPECT_NE(WindowText(shown).find(
                "The bill 'Ghost bill' cannot be paid automatically: the account ZZ does not exist."),
            std::string::npos)
      << shown;
}

TEST(Messages, TheClearingOverflowFitsTheStatusLine) {
  Session s;
  std::string dir = s.MakeDataDirectory("y", "04-01-2026");
  // 121 uncleared checks in April: 100 are listed, 21 follow.
  LedgerState st;
  st.DataPath = dir;
  st.WorkingMonth = st.CurrentMonth = 4;
  for (int i = 1; i <= 121; ++i) {
    std::string t = TransactionHead(" ", " ", "02", "CH", "ME", "    ", "Check " + std::to_string(i));
    CompleteTransactionText(t, 1, kExpenseColumn, 1, 0);
    st.Transactions[++st.TransactionCount] = t;
  }
  // The checks' postings too, so that the year balances when it is opened.
  DataStore ds(st, s.home.Path(), s.files, SilentFeedback());
  ds.ReadDataSet(DataSet::Accounts);
  for (int i = 1; i <= 121; ++i) PostToWorkingMonth(st, 1, "ME", "CH", 1);
  ds.StoreDataSet(DataSet::Accounts);
  ds.StoreDataSet(DataSet::Trn);

  s.Run("<F9><Alt-T>rc");
  bool told = false;
  for (const std::string& screen : s.console.screens) {
    size_t at = screen.find("21 more uncleared transactions");
    if (at == std::string::npos) continue;
    told = true;
    std::string row = Trim(screen.substr(at, screen.find('\n', at) - at));
    EXPECT_EQ(row.back(), '.') << "cut short: " << row;
  }
  EXPECT_TRUE(told);
}

// A new account changes twelve month files; when none can be saved the
// status line names what fits and counts the rest.
TEST(Messages, TheFilesNotSavedFitTheStatusLine) {
  FaultyFileSystem fs;
  Session s(DateTime{2026, 4, 15, 10, 0, 0, 0}, &fs);
  s.MakeDataDirectory("y", "04-01-2026");
  s.Run("<F9>");
  fs.errnoValue = EROFS;
  fs.failAllWrites = true;
  s.Continue("<Alt-F>n2Groceries<Down>gr<F9><Esc>");
  bool told = false;
  for (const std::string& screen : s.console.screens) {
    size_t at = screen.find("Not saved: ");
    if (at == std::string::npos) continue;
    told = true;
    std::string row = Trim(screen.substr(at, screen.find('\n', at) - at));
    EXPECT_NE(row.find("AprBUD.DAT"), std::string::npos) << row;
    EXPECT_NE(row.find(" more. F9 will be offered again."), std::string::npos) << "cut short: " << row;
  }
  EXPECT_TRUE(told);
}

}  // namespace
}  // namespace fin
