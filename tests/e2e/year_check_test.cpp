// Opening a data directory checks the year: month balances and year-to-date
// figures that do not follow from the transactions are named and can be
// rebuilt after a backup copy; damaged month files are named, not trusted.

#include <cmath>
#include <filesystem>
#include <fstream>

#include "base/money.h"
#include "base/text.h"
#include "e2e/session.h"
#include "ledger/demo_year.h"
#include "store/account_file.h"
#include "store/file_names.h"
#include "store/transaction_file.h"

namespace fin {
namespace {

namespace sfs = std::filesystem;

// The year-to-date figure of `code` in month m's account file of `dir`.
double YearToDate(const std::string& dir, int month, const std::string& code) {
  std::string name = MonthFileName(month, "BUD.DAT");
  RecordImage image(RealFileSystem().Read(dir + "/" + name).value_or(""), kMonthRecord);
  FileProblems problems;
  AccountFileLayout layout = DecodeAccountFile(image, name, problems);
  for (int t = 1; t <= kAccountTypes; ++t)
    if (const AccountEntry* e = FindAccountEntry(layout, t, code)) return e->account.YearToDate;
  ADD_FAILURE() << code << " is not in " << name;
  return 0;
}

// Adds `amount` to the year-to-date figure of `code` in month m's account
// file, as a posting that reached the later months' files while the
// transaction itself was lost.
void ShiftYearToDate(const std::string& dir, int month, const std::string& code, double amount) {
  std::string path = dir + "/" + MonthFileName(month, "BUD.DAT");
  RecordImage image(RealFileSystem().Read(path).value_or(""), kMonthRecord);
  FileProblems problems;
  AccountFileLayout layout = DecodeAccountFile(image, path, problems);
  for (int t = 1; t <= kAccountTypes; ++t) {
    if (const AccountEntry* e = FindAccountEntry(layout, t, code)) {
      std::string rec = image.Get(e->record);
      rec.replace(26, 8, RealField(e->account.YearToDate + amount));
      image.Put(e->record, rec);
    }
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << image.Bytes();
}

// The demo year up to April 15 with a lost 77.77 grocery payment of
// February: March and April hold it in their year-to-date figures.
struct UnbalancedDemo {
  explicit UnbalancedDemo(Session& s) : dir(s.data.File("demo")) {
    CreateDemoYear(dir, 2026, 4, 15);
    for (int m : {3, 4}) {
      groceries[m] = YearToDate(dir, m, "GR");
      checking[m] = YearToDate(dir, m, "CH");
      ShiftYearToDate(dir, m, "GR", 77.77);
      ShiftYearToDate(dir, m, "CH", -77.77);
    }
    s.NameDataDirectory(dir);
  }
  std::string dir;
  double groceries[13] = {};
  double checking[13] = {};
};

std::vector<std::string> BackupsOf(const std::string& dir) {
  std::vector<std::string> found;
  sfs::path p(dir);
  for (const auto& e : sfs::directory_iterator(p.parent_path()))
    if (e.path().filename().string().rfind(p.filename().string() + ".backup-", 0) == 0) found.push_back(e.path());
  return found;
}

TEST(YearCheck, AnUnbalancedYearIsNamedAtOpenAndRebuiltAfterABackup) {
  Session s;
  UnbalancedDemo demo(s);
  std::string unbalancedMarch = s.data.Read("demo/MarBUD.DAT");

  s.Run("<F9><Esc><F9><Alt-F>x");  // rebuild, the notice, the greeting, exit

  EXPECT_TRUE(s.Saw("do not agree with its transactions")) << s.Screens();
  EXPECT_TRUE(s.Saw(" Mar Groceries (GR)")) << s.Screens();
  EXPECT_TRUE(s.Saw(" Mar Checking Account (CH)"));
  EXPECT_TRUE(s.Saw(FormatMoney(demo.groceries[3] + 77.77) + FormatMoney(demo.groceries[3])));
  EXPECT_FALSE(s.Saw(" Apr Groceries (GR)")) << "April follows from March as it stands";
  EXPECT_TRUE(s.SawInOrder({"do not agree with its transactions", "The balances were rebuilt from the transaction files."}));
  for (int m : {3, 4}) {
    EXPECT_NEAR(YearToDate(demo.dir, m, "GR"), demo.groceries[m], 0.005) << m;
    EXPECT_NEAR(YearToDate(demo.dir, m, "CH"), demo.checking[m], 0.005) << m;
  }
  EXPECT_TRUE(s.Saw(" Checking Account Balance : " + Trim(FormatMoney(demo.checking[4]))));

  std::vector<std::string> backups = BackupsOf(demo.dir);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_TRUE(s.Saw(sfs::path(backups[0]).filename().string())) << "the notice says where the copy is";
  EXPECT_EQ(RealFileSystem().Read(backups[0] + "/MarBUD.DAT").value_or(""), unbalancedMarch);
  EXPECT_TRUE(sfs::exists(backups[0] + "/JanDAY.DAT"));

  // Opened again, the year is in balance.
  Session again;
  again.home.Write("DFILE.DAT", s.home.Read("DFILE.DAT"));
  again.Run("<F9><Alt-F>x");
  EXPECT_FALSE(again.Saw("do not agree")) << again.Screens();
  EXPECT_TRUE(again.Saw("Goodbye . . ."));
}

TEST(YearCheck, DecliningTheRebuildLeavesTheYearAsItIs) {
  Session s;
  UnbalancedDemo demo(s);
  std::string march = s.data.Read("demo/MarBUD.DAT");
  std::string april = s.data.Read("demo/AprBUD.DAT");

  s.Run("<Esc><F9><Alt-F>x");

  EXPECT_TRUE(s.Saw(" Mar Groceries (GR)"));
  EXPECT_TRUE(s.Saw("Goodbye . . ."));
  EXPECT_EQ(s.data.Read("demo/MarBUD.DAT"), march);
  EXPECT_EQ(s.data.Read("demo/AprBUD.DAT"), april);
  EXPECT_TRUE(BackupsOf(demo.dir).empty());
}

TEST(YearCheck, TheDemoYearAndANewDataFileOpenWithoutAMessage) {
  Session s;
  std::string dir = s.data.File("demo");
  CreateDemoYear(dir, 2026, 4, 15);
  s.NameDataDirectory(dir);
  s.Run("<F9><Alt-F>x");
  EXPECT_FALSE(s.Saw("do not agree")) << s.Screens();
  EXPECT_TRUE(s.Saw("Goodbye . . ."));

  // Created in April with an opening balance, then moved on to May.
  Session later(DateTime{2026, 5, 3, 10, 0, 0, 0});
  later.MakeDataDirectory("y", "04-20-2026");
  later.Run("<F9><F9><Alt-F>x");  // carry April over, the greeting
  EXPECT_TRUE(later.Saw("Do you wish to carry April balances over to May?"));
  EXPECT_FALSE(later.Saw("do not agree")) << later.Screens();
  Session again(DateTime{2026, 5, 4, 10, 0, 0, 0});
  again.home.Write("DFILE.DAT", later.home.Read("DFILE.DAT"));
  again.Run("<F9><Alt-F>x");
  EXPECT_FALSE(again.Saw("do not agree")) << again.Screens();
  EXPECT_TRUE(again.Saw(" Checking Account Balance : 500.00"));
}

std::string OneTransaction(double amount) {
  TransactionRecord t;
  t.day = "03";
  t.source = "CH";
  t.destination = "ME";
  t.memo = "Hardware";
  t.column = "37";
  t.direction = " 1";
  t.bank = " 0";
  t.amount = amount;
  return TransactionCountRecord(1) + EncodeTransactionRecord(t);
}

struct DamageCase {
  const char* file;
  std::string bytes;
  std::vector<std::string> named;  // texts the message shows
};

TEST(YearCheck, DamagedMonthFilesAreNamedAndTheYearIsNotOpened) {
  const DamageCase cases[] = {
      {"DecDAY.DAT", "", {"DecDAY.DAT", "ends before its count record"}},
      {"MarDAY.DAT", std::string(20, ' '), {"MarDAY.DAT", "ends before its count record"}},
      {"JanDAY.DAT", OneTransaction(1e308), {"JanDAY.DAT, record 2: the amount 1e+308", "beyond the money"}},
      {"FebDAY.DAT",
       OneTransaction(-12345678.9),
       {"FebDAY.DAT, record 2: the amount -12345678.90", "beyond the money"}},
      {"JunDAY.DAT", TransactionCountRecord(4) + OneTransaction(5).substr(50), {"JunDAY.DAT", "ends before its 4"}},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.file);
    Session s(DateTime{2026, 12, 15, 10, 0, 0, 0});
    s.MakeDataDirectory("y", "12-01-2026");
    s.data.Write(std::string("y/") + c.file, c.bytes);
    std::string december = s.data.Read("y/DecBUD.DAT");

    s.Run("<Esc><Alt-F>x");

    for (const std::string& text : c.named) EXPECT_TRUE(s.Saw(text)) << text << "\n" << s.Screens();
    EXPECT_FALSE(s.Saw("Illegal function number"));
    EXPECT_FALSE(s.Saw("Please ENTER todays date."));
    EXPECT_EQ(s.app().st.DataOpen, 0);
    EXPECT_EQ(s.data.Read(std::string("y/") + c.file), c.bytes);
    EXPECT_EQ(s.data.Read("y/DecBUD.DAT"), december);
  }
}

TEST(YearCheck, ADamagedFileMetInACommandIsNamed) {
  Session s(DateTime{2026, 4, 15, 10, 0, 0, 0});
  s.MakeDataDirectory("y", "04-01-2026");
  s.data.Write("y/NovDAY.DAT", TransactionCountRecord(7));  // a month after today's, not read at open
  s.Run("<F9><Alt-F>ON<Esc>");  // open November
  EXPECT_TRUE(s.Saw("NovDAY.DAT: the file ends before its 7 transactions.")) << s.Screens();
  EXPECT_FALSE(s.Saw("Illegal function number"));
}

}  // namespace
}  // namespace fin
