// A dialog that is cancelled changes nothing on disk: each recording dialog is
// left with Esc after each of its steps (the program commits at every key
// wait), and the data files are then byte for byte as before.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>

#include "e2e/session.h"
#include "store/journal.h"

namespace fin {
namespace {

std::string Padded(std::string t, size_t n) {
  t.resize(n, ' ');
  return t;
}
std::string Real(double v) {
  char b[8];
  std::memcpy(b, &v, 8);
  return std::string(b, 8);
}
std::string IntField(int v) {
  std::string s(3, ' ');
  s[0] = static_cast<char>(v & 0xFF);
  s[1] = static_cast<char>((v >> 8) & 0xFF);
  return s;
}

// The year: checking, income, two expenses, a car loan account; group 1
// "Household" (ME 30, IN 20); loan 1, 10000.00 at 12 % over a year of monthly
// payments, none made yet; and one transaction recorded, for the editing.
std::string MakeYear(Session& s) {
  std::string dir = s.MakeDataDirectory("y", "04-01-2026",
                                        {{5, "Checking Account", "CH", 5000},
                                         {1, "Misc Income", "MI"},
                                         {2, "Misc Expense", "ME"},
                                         {2, "Interest", "IN"},
                                         {4, "Car Loan", "CL"}});
  std::string group = Padded("Household", 24) + Padded("MEIN", 30) + Real(30) + Real(20);
  group.append(8 * 13 + 16, '\0');
  s.data.Write("y/GROUP.DAT", group);
  std::string loan = Padded("Car loan", 24) + Padded("CLIN", 10) + Real(10000) + Real(0) + Real(0) + Real(0) +
                     Real(888.49) + Real(12) + IntField(1) + IntField(12) + IntField(0);
  s.data.Write("y/LOANS.DAT", loan);
  return dir;
}

std::map<std::string, std::string> DataFiles(const TempDir& data, const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(data.File(dir)))
    files[e.path().filename().string()] = data.Read(dir + "/" + e.path().filename().string());
  return files;
}

struct Dialog {
  const char* name;
  std::vector<const char*> steps;  // each followed, in its own run, by Esc until the main list
};

TEST(CancelledDialogs, EscAtEveryStepOfEveryRecordingDialogChangesNoFile) {
  const Dialog dialogs[] = {
      {"transaction form", {"<Alt-T>c", "45.67", "<Down>Lunch", "<Down>ME", "<Down>1234"}},
      {"group split", {"<Alt-T>c", "50<Down>Shop<Down>G1<F9>", "<Down>40", "<F5>"}},
      {"free split", {"<Alt-T>c", "50<Down>Shop<Down>G0<F9>", "Food<Down>ME10<F9>", "Rest<Down>IN"}},
      {"loan payment", {"<Alt-T>c", "888.49<Down>Pay<Down>L1<F9>", "<Down><Down>12<F5>", "<F5>", "<Down>1"}},
      {"edit into a loan payment", {"<Alt-R>t", "<F1><F1>", "<Down><Down>L1<F9>", "<Down><Down>3<F5>"}},
      {"edit of a transaction", {"<Alt-R>t", "<F1><F1>", "99", "<Down>Other<Down>IN"}},
      {"account form", {"<Alt-F>n", "2", "Groceries", "<Down>GR"}},
      {"group set-up", {"<Alt-F>g", "2<F9>", "Bills<Down>ME", "<Down>IN"}},
      {"loan set-up", {"<Alt-F>l", "2<F9>", "House<Down>CLIN", "<Down>5000"}},
      {"reminder form", {"<Alt-R>r", "Phone", "<Down>ME15 7"}},
      {"budget form", {"<Alt-B>b", "<Enter>", "<F1>", "<Del><Del>40"}},
  };
  Session setup(DateTime{2026, 4, 15, 10, 0, 0, 0});
  MakeYear(setup);
  setup.Run("<F9><Alt-T>c12.34<Down>Old<Down>ME<F9><Esc><Alt-F>x");
  const std::map<std::string, std::string> pristine = DataFiles(setup.data, "y");
  ASSERT_EQ(pristine.count(kJournalFile), 0u);

  int runs = 0;
  for (const Dialog& d : dialogs) {
    for (size_t k = 1; k <= d.steps.size(); ++k) {
      std::string keys = "<F9>";
      for (size_t i = 0; i < k; ++i) keys += d.steps[i];
      SCOPED_TRACE(std::string(d.name) + ": " + keys + " then Esc");
      Session s(DateTime{2026, 4, 15, 10, 0, 0, 0});
      std::filesystem::copy(setup.data.File("y"), s.data.File("y"));
      s.NameDataDirectory(s.data.File("y"));
      s.Run(keys + "<Esc><Esc><Esc><Esc>");
      // What the commits wrote, as the next start would find it.
      PosixFileSystem fs;
      Journal::Recover(fs, s.data.File("y"));
      const std::map<std::string, std::string> now = DataFiles(s.data, "y");
      std::string changed;
      for (const auto& [name, bytes] : now)
        if (!pristine.count(name) || pristine.at(name) != bytes) changed += name + " ";
      for (const auto& [name, bytes] : pristine)
        if (!now.count(name)) changed += name + "(gone) ";
      EXPECT_EQ(changed, "") << (getenv("CANCEL_SCREENS") ? s.Screens() : "");
      ++runs;
    }
  }
  RecordProperty("runs", runs);
}

}  // namespace
}  // namespace fin
