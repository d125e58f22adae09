#pragma once
// The double-entry cross-check: the data directory's journal export run through
// hledger, whose balance of each account must be the year-to-date balance the
// account balances list shows, with the ledger's signs (income, credit cards
// and liabilities are kept with the opposite sign of a double-entry balance).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "base/money.h"
#include "base/text.h"
#include "model/ledger_state.h"
#include "store/export.h"
#include "support/other_programs.h"
#include "support/temp_dir.h"

namespace fin {

// Whether hledger can be run; where it is required (CI) and missing, the test fails.
inline bool HledgerInstalled() {
  if (ProgramInstalled("hledger")) return true;
  if (OtherProgramsRequired()) ADD_FAILURE() << "hledger is not installed";
  return false;
}

// hledger's balance of every account with a balance, by account name.
inline std::map<std::string, double> HledgerBalances(const std::string& dataDir) {
  std::ostringstream journal, errors;
  EXPECT_EQ(RunExport({"--data", dataDir, "--format", "journal"}, journal, errors), 0) << errors.str();
  TempDir work;
  work.Write("year.journal", journal.str());
  std::string command = "hledger -f '" + work.File("year.journal") + "' bal --flat -O csv";
  std::map<std::string, double> balances;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "hledger could not be run";
    return balances;
  }
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text = line;
    size_t comma = text.find("\",\"");
    if (text.size() < 2 || text[0] != '"' || comma == std::string::npos) continue;
    std::string account = text.substr(1, comma - 1);
    if (account == "account" || account == "total") continue;
    balances[account] = ParseNumber(text.substr(comma + 3));
  }
  EXPECT_EQ(::pclose(pipe), 0);
  return balances;
}

// The balance of every account that a journal's postings give, read the way
// hledger reads them: a posting without an amount takes what balances its
// transaction. For checking a journal where hledger is not installed.
inline std::map<std::string, double> JournalBalances(const std::string& journal) {
  std::map<std::string, double> balances;
  std::istringstream lines(journal + "\n");
  std::string line, open;  // `open`: the posting of this transaction without an amount
  double sum = 0;
  auto close = [&] {
    if (!open.empty()) balances[open] -= sum;
    open.clear();
    sum = 0;
  };
  while (std::getline(lines, line)) {
    if (line.rfind("    ", 0) != 0) {
      close();
      continue;
    }
    std::string posting = Trim(line);
    if (posting.empty() || posting[0] == ';') continue;
    size_t gap = posting.find("  ");
    if (gap == std::string::npos) {
      open = posting;
      continue;
    }
    double amount = ParseNumber(Trim(posting.substr(gap)));
    balances[posting.substr(0, gap)] += amount;
    sum += amount;
  }
  close();
  return balances;
}

// The ledger's sign of a double-entry balance for each type.
inline int LedgerSign(int type) { return type == kIncome || type == kCreditCard || type == kLiability ? -1 : 1; }

// Compares every line of the account balances list (name, type word, code,
// year-to-date balance) with hledger's balance of that account.
inline void ExpectListAgreesWithHledger(const std::vector<std::string>& listLines, const std::string& dataDir) {
  std::map<std::string, double> balances = HledgerBalances(dataDir);
  ASSERT_FALSE(balances.empty());
  const char* words[] = {"", "Income", "Expense", "Credit Card", "Liability", "Bank Account", "Asset"};
  for (const std::string& line : listLines) {
    std::string word = Trim(Columns(line, 25, 14));
    int type = 0;
    for (int t = 1; t <= 6; ++t)
      if (word == words[t]) type = t;
    ASSERT_NE(type, 0) << line;
    std::string account = word + ":" + Trim(Columns(line, 1, 24));
    double listed = ParseNumber(Columns(line, 41, 11));
    auto it = balances.find(account);
    double journal = it == balances.end() ? 0 : it->second;
    EXPECT_NEAR(listed, LedgerSign(type) * journal, 0.005) << account;
  }
}

}  // namespace fin
