// The export as CSV and as a journal, and the journal checked by hledger when it is installed.

#include "store_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "store/export.h"
#include "support/other_programs.h"

namespace fin {
namespace {

using namespace bytes;

// One account of the sample year, with its January figures.
struct SampleAccount {
  // Which of the six account blocks, 1 to 6, the account is written to.
  int type;
  const char* name;
  const char* code;
  // These are written as AccountRec's first and third figures, with the middle one left at 0.
  double ytd;
  double month;
};

// Writes the six blocks in type order, each a 50-byte count record followed by that type's
// accounts. A type with no accounts still gets a count of 0.
std::string AccountsFile(const std::vector<SampleAccount>& accounts) {
  std::string file;
  for (int t = 1; t <= 6; ++t) {
    std::string block;
    int n = 0;
    for (const auto& a : accounts)
      if (a.type == t) {
        block += AccountRec(a.name, a.code, a.ytd, 0, a.month);
        ++n;
      }
    file += Rec(Int3(n), 50) + block;
  }
  return file;
}

// A year run to March: opening balances before January, six transactions,
// each month's figures carried on as the program carries them.
void WriteSampleYear(const TempDir& dir) {
  // LAST.DAT supplies the year 2024 that the exported dates carry.
  dir.Write("LAST.DAT", "03-15-2024");
  // Each month's year-to-date figure carries the previous one on, so Checking goes 2850 - 800 =
  // 2050 in February and 2050 + 2000 = 4050 in March. January's figure less its month figure is
  // the opening balance: 2850 - 1850 = 1000 for Checking and 380 - 80 = 300 on the card.
  std::vector<SampleAccount> jan = {{1, "Salary", "SA", 2000, 2000},     {2, "Food", "FD", 230, 230},
                                    {3, "Visa: Gold", "VI", 380, 80},    {4, "Car  loan", "CL", 20000, 0},
                                    {5, "Checking Account", "CH", 2850, 1850}, {6, "House", "HO", 50000, 0}};
  std::vector<SampleAccount> feb = {{1, "Salary", "SA", 2000, 0},       {2, "Food", "FD", 230, 0},
                                    {3, "Visa: Gold", "VI", 80, -300},  {4, "Car  loan", "CL", 19500, -500},
                                    {5, "Checking Account", "CH", 2050, -800}, {6, "House", "HO", 50000, 0}};
  std::vector<SampleAccount> mar = {{1, "Salary", "SA", 4000, 2000},    {2, "Food", "FD", 230, 0},
                                    {3, "Visa: Gold", "VI", 80, 0},     {4, "Car  loan", "CL", 19500, 0},
                                    {5, "Checking Account", "CH", 4050, 2000}, {6, "House", "HO", 50000, 0}};
  dir.Write("JanBUD.DAT", AccountsFile(jan));
  dir.Write("FebBUD.DAT", AccountsFile(feb));
  for (const char* m : {"Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"})
    dir.Write(std::string(m) + "BUD.DAT", AccountsFile(mar));
  // "=SUM(A1)" gets a leading quote in the CSV but not in the journal, and the byte \x82 in
  // "Caf\x82" must come out as UTF-8.
  dir.Write("JanDAY.DAT", TrnCount(3) + TrnRec(" ", " ", "02", "SA", "CH", "", "Pay January", "49", 2000, " 0") +
                              TrnRec("C", " ", "05", "CH", "FD", "0101", "=SUM(A1)", "37", 150) +
                              TrnRec(" ", " ", "31", "VI", "FD", "", "Caf\x82", "37", 80));
  dir.Write("FebDAY.DAT", TrnCount(2) + TrnRec(" ", " ", "30", "CH", "VI", "0102", "Card", "61", 300) +
                              TrnRec(" ", " ", "10", "CH", "CL", "0103", "Loan; car", "61", 500));
  // The memo's comma and quotes force CSV quoting with doubled quotes, and "T" fills the tax
  // column.
  dir.Write("MarDAY.DAT", TrnCount(1) + TrnRec(" ", "T", "01", "SA", "CH", "", "Pay, \"March\"", "49", 2000, " 0"));
}

TEST(Export, CsvRowsFollowRfc4180) {
  TempDir dir;
  WriteSampleYear(dir);
  std::string csv = ExportCsv(ReadExportData(RealFileSystem(), dir.Path()));
  // Rows end in CRLF, dates are ISO, names are looked up by code, and day 30 in February comes out
  // as the 29th.
  EXPECT_EQ(csv,
            "date,cleared,tax,from,to,check,memo,amount,from_name,to_name\r\n"
            "2024-01-02,,,SA,CH,,Pay January,2000.00,Salary,Checking Account\r\n"
            "2024-01-05,C,,CH,FD,0101,'=SUM(A1),150.00,Checking Account,Food\r\n"
            "2024-01-31,,,VI,FD,,Caf\xC3\xA9,80.00,Visa: Gold,Food\r\n"
            "2024-02-29,,,CH,VI,0102,Card,300.00,Checking Account,Visa: Gold\r\n"  // day 30 of a leap February
            "2024-02-10,,,CH,CL,0103,Loan; car,500.00,Checking Account,Car  loan\r\n"
            "2024-03-01,,T,SA,CH,,\"Pay, \"\"March\"\"\",2000.00,Salary,Checking Account\r\n");
}

TEST(Export, JournalNamesAndOpeningBalances) {
  TempDir dir;
  WriteSampleYear(dir);
  std::string journal = ExportJournal(ReadExportData(RealFileSystem(), dir.Path()));
  // Income and expense accounts take no opening line. Card and liability balances are negated, ":"
  // in a name becomes "-", and a double space collapses to one. Equity:Opening Balances closes the
  // entry without an amount.
  EXPECT_NE(journal.find("2024-01-01 Opening balances\n"
                         "    Credit Card:Visa- Gold  -300.00\n"
                         "    Liability:Car loan  -20000.00\n"
                         "    Bank Account:Checking Account  1000.00\n"
                         "    Asset:House  50000.00\n"
                         "    Equity:Opening Balances\n"),
            std::string::npos)
      << journal;
  // The cleared mark C becomes "*", and the check number is shown in parentheses.
  EXPECT_NE(journal.find("2024-01-05 * (0101) =SUM(A1)\n"
                         "    Expense:Food  150.00\n"
                         "    Bank Account:Checking Account  -150.00\n"),
            std::string::npos)
      << journal;
}

TEST(Export, JournalAccountsFollowTheFilesAndThePostingRule) {
  TempDir dir;
  dir.Write("LAST.DAT", "01-20-2024");
  // Two accounts of one name; a liability moved as an entry account, which
  // the posting rule moves the same way as its counterpart.
  std::string jan = AccountsFile({{2, "Food", "FD", 50, 50},
                                  {4, "Loan", "CL", 950, -50},
                                  {5, "Checking", "CH", 100, 0},
                                  {5, "Checking", "C2", 200, 0}});
  for (const char* m : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"})
    dir.Write(std::string(m) + "BUD.DAT", jan);
  dir.Write("JanDAY.DAT", TrnCount(1) + TrnRec(" ", " ", "03", "CL", "FD", "", "Odd", "37", 50));
  ExportData data = ReadExportData(RealFileSystem(), dir.Path());
  EXPECT_EQ(JournalDisagreements(data), std::vector<std::string>{});
  std::string journal = ExportJournal(data);
  // Two accounts that share a name are told apart by their codes in parentheses.
  EXPECT_NE(journal.find("    Bank Account:Checking (CH)  100.00\n"
                         "    Bank Account:Checking (C2)  200.00\n"),
            std::string::npos)
      << journal;
  // Moving 50 from the loan to Food posts +50 to both, and Equity:Unbalanced postings takes the
  // -100 that balances the entry.
  EXPECT_NE(journal.find("    Expense:Food  50.00\n"
                         "    Liability:Loan  50.00\n"
                         "    Equity:Unbalanced postings  -100.00\n"),
            std::string::npos)
      << journal;
}

// Runs a command through popen and returns its standard output, with a nonzero pclose status
// appended as "<exit N>".
std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int status = ::pclose(p);
  return status == 0 ? out : out + "\n<exit " + std::to_string(status) + ">";
}

TEST(Export, CommandLine) {
  TempDir dir;
  WriteSampleYear(dir);
  std::string bin = FINORAMA_BINARY;
  std::string csv = Shell(bin + " export --data '" + dir.Path() + "'");
  EXPECT_EQ(csv.substr(0, 9), "date,clea");
  EXPECT_EQ(Shell(bin + " export --data=" + dir.Path() + " --format journal").substr(0, 20), "; FINORAMA export of");
  EXPECT_NE(Shell(bin + " export --format xml --data " + dir.Path() + " 2>/dev/null").find("<exit"), std::string::npos);
  EXPECT_NE(Shell(bin + " export --data " + dir.File("none") + " 2>/dev/null").find("<exit"), std::string::npos);
  // February's figures not carried on from January's: no journal, a CSV all the same.
  dir.Write("FebBUD.DAT", dir.Read("JanBUD.DAT"));
  // pclose gives a wait status, so 768 is exit code 3, and the journal run prints nothing.
  EXPECT_EQ(Shell(bin + " export --format journal --data " + dir.Path() + " 2>/dev/null"), "\n<exit 768>");
  // The CSV ignores the figures that do not match and comes out as before.
  EXPECT_EQ(csv, Shell(bin + " export --data '" + dir.Path() + "'"));
  dir.Write("FebDAY.DAT", TrnCount(9));
  // A count of 9 with no records fails the whole export with exit code 1, status 256, and empty
  // output.
  EXPECT_EQ(Shell(bin + " export --data " + dir.Path() + " 2>/dev/null"), "\n<exit 256>") << "no partial output";
}

TEST(Export, HledgerBalancesAreTheYearToDateFigures) {
  REQUIRE_OTHER_PROGRAM("hledger");
  TempDir dir;
  WriteSampleYear(dir);
  std::string out = Shell(std::string(FINORAMA_BINARY) + " export --format journal --data " + dir.Path() +
                        " | hledger -f - bal --flat --no-total");
  std::map<std::string, std::string> balances;
  std::istringstream lines(out);
  std::string amount, account;
  while (lines >> amount && std::getline(lines, account)) balances[account.substr(account.find_first_not_of(' '))] = amount;
  // The balances equal March's year-to-date figures, and the opening equity is -(1000 - 300 -
  // 20000 + 50000) = -30700.
  std::map<std::string, std::string> expected = {
      {"Asset:House", "50000.00"},         {"Bank Account:Checking Account", "4050.00"},
      {"Credit Card:Visa- Gold", "-80.00"}, {"Equity:Opening Balances", "-30700.00"},
      {"Expense:Food", "230.00"},           {"Income:Salary", "-4000.00"},
      {"Liability:Car loan", "-19500.00"}};
  EXPECT_EQ(balances, expected) << out;
}

}  // namespace
}  // namespace fin
