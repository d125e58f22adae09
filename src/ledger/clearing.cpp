/*
 * Builds and drives the clearing list used to reconcile one Bank Account or Credit Card account.
 * ReconcileAccount and ReconcileWithStatement store pending changes, then ShowClearing pads the
 * code into st.ClearingCode, loads the clearing data set, copies the clearing lines into the
 * report buffer and shows the balance hint. ToggleCleared later flips the first character of a
 * shown line between 'C' and blank, moves st.BankBalance and copies every mark back into
 * st.ClearingLines, so that storing the data set writes the marks out. All shared state lives in
 * LedgerState: the clearing code, lines, count, bank balance and statement fields.
 */
#include "ledger/clearing.h"

#include <algorithm>

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "model/accounts.h"
#include "model/form_numbers.h"
#include "ui/menu_bar.h"
#include "ui/prompts.h"
#include "ui/report_heading.h"
#include "ui/screen.h"

namespace fin {

namespace {

// Compares the first four columns, upper-cased, with fixed prefixes: "Visa Gold" gives "VISA" and
// so '1', "Cash box" gives "CASH" and so '4', anything else a blank. Callers pad the name first,
// so a short name still yields four columns.
char HotDigit(const std::string& name) {
  const std::string start = Upper(Columns(name, 1, 4));
  for (const char* s : {"CHEC", "SAVI", "MAST", "VISA", "AMER", "IRA ", "DISC", "BANK"})
    if (start == s) return '1';
  for (const char* s : {"CERT", "CASH"})
    if (start == s) return '4';
  return ' ';
}

// Decides the sign of every balance change in ToggleCleared, which inverts the change for a credit
// card.
bool ClearingIsCreditCard(const LedgerState& st) {
  return FindAccount(st, Pad(st.ClearingCode, 2)).type == kCreditCard;
}

}  // namespace

std::vector<std::string> AccountMenuItems(const LedgerState& st) {
  std::vector<std::string> items;
  for (int type : {kBankAccount, kCreditCard})
    for (int j = 1; j <= std::clamp(st.AccountCount[type], 0, kMaxAccountsPerType); ++j) {
      const std::string name = Pad(st.Accounts[type][j].Name, 24);
      items.push_back(std::string(1, HotDigit(name)) + name);
    }
  return items;
}

// The clearing list as the main list: the first 78 characters of each text.
void ShowClearingList(Ui& ui) {
  LedgerState& st = ui.state;
  StartReport(ui, kClearingList);
  const int count = std::clamp(st.ClearingCount, 0, kMaxClearingLines);
  // Each text is cut to kReportWidth columns and padded to exactly that width, so ToggleCleared
  // can read fixed columns of any line.
  for (int i = 1; i <= count; ++i) st.ReportBuffer[i] = Pad(Columns(st.ClearingLines[i], 1, kReportWidth), kReportWidth);
  st.ReportLineCount = count;
  ScrollMainList(ui, "");
}

void LoadClearing(DataStore& ds, const std::string& code) { ds.ReadDataSet(DataSet::Recon, code); }
void StoreClearing(DataStore& ds, const std::string& code) { ds.StoreDataSet(DataSet::Recon, code); }

std::string ClearingListHint(const LedgerState& st) {
  // With a statement balance both balances are shown, and F1 is offered only while lines remain;
  // otherwise there is a prompt while lines remain, or the all-cleared message naming the working
  // month.
  if (st.HasStatementBalance)
    return (st.ClearingCount > 0 ? "F1=CLEAR  " : "All cleared  ") + std::string("Statement :") +
           MoneyColumn(st.StatementBalance) + "   Bank Balance :" + MoneyColumn(st.BankBalance);
  if (st.ClearingCount > 0)
    return "Press F1 to clear transaction. . .            Bank Balance :" + MoneyColumn(st.BankBalance);
  return "All transactions have been cleared in " + MonthName(st.WorkingMonth) +
         "      Bank Balance :" + MoneyColumn(st.BankBalance);
}

namespace {
void ShowClearing(Ui& ui, DataStore& ds, const std::string& code);
}

void ReconcileAccount(Ui& ui, DataStore& ds) {
  LedgerState& st = ui.state;
  if (st.DataOpen != 1) {
    ui.Tools().ShowHelp(ui, 20, 0);
    return;
  }
  // Pending changes are stored before the clearing data is loaded, so the load starts from the
  // stored data.
  ds.SaveChangedData();
  const std::vector<std::string> items = AccountMenuItems(st);
  if (items.empty()) {
    ui.Alert("There is no Bank Account or Credit Card account to reconcile.", kMessageForm);
    return;
  }
  int selection = 1;
  ShowMenuUnderTitle(ui, 2, items, selection);  // under " Transactions ", where its menu opens
  DrawMenuBar(ui);
  // A menu-bar exit or an out-of-range selection leaves without touching any clearing state.
  if (ui.MenuKeyPressed != MenuExit::None || selection < 1 || selection > static_cast<int>(items.size())) return;

  const int banks = std::clamp(st.AccountCount[kBankAccount], 0, kMaxAccountsPerType);
  // Items list bank accounts first: with 2 bank accounts, selection 2 is bank slot 2 and selection
  // 3 is credit card slot 1.
  const Account& account =
      selection > banks ? st.Accounts[kCreditCard][selection - banks] : st.Accounts[kBankAccount][selection];
  // Cleared so that the hint and the toggle's status line show only the bank balance, not a
  // statement balance left from an earlier import.
  st.HasStatementBalance = false;
  ShowClearing(ui, ds, account.Code);
}

void ReconcileWithStatement(Ui& ui, DataStore& ds, const std::string& code, double statementBalance) {
  LedgerState& st = ui.state;
  ds.SaveChangedData();
  st.HasStatementBalance = true;
  st.StatementBalance = statementBalance;
  ShowClearing(ui, ds, code);
}

namespace {
void ShowClearing(Ui& ui, DataStore& ds, const std::string& code) {
  LedgerState& st = ui.state;
  st.ClearingCode = Pad(code, 2);
  LoadClearing(ds, st.ClearingCode);
  ShowClearingList(ui);

  if (st.ClearingOverflow > 0) {
    // The list holds 100 transactions; the balance counts them all.
    ui.ShowStatusLine(std::to_string(st.ClearingOverflow) +
                      " more uncleared transactions follow; clear some and reconcile again.");
    Pause(ui, 3);
  }
  // A tone sounds only when there is nothing left to clear.
  if (st.ClearingCount == 0) ui.platform.speaker.Tone(1396, 0.7);
  ui.ShowStatusLine(ClearingListHint(st));
}
}  // namespace

void ToggleCleared(Ui& ui, int line) {
  LedgerState& st = ui.state;
  const int count = std::clamp(st.ClearingCount, 0, kMaxClearingLines);
  // Acts only while the clearing list is the shown report and the line lies within both the
  // clearing count and the report buffer.
  if (st.ReportKind != kClearingList || line < 1 || line > count || line > kReportLines) return;
  std::string& text = st.ReportBuffer[line];
  text = Pad(text, kReportWidth);
  // The amount is read from column 44 on and the account code from columns 8-9; when that code is
  // the clearing account, the money left it. Ticking a 50.00 line carrying the clearing code
  // lowers the balance by 50.00, and unticking raises it again.
  const double amount = ParseNumber(Columns(text, 44, 34));
  const bool fromAccount = Columns(text, 8, 2) == Pad(st.ClearingCode, 2);
  double change = 0;
  if (text[0] != 'C') {
    text[0] = 'C';
    change = fromAccount ? -amount : amount;
  } else {
    text[0] = ' ';
    change = fromAccount ? amount : -amount;
  }
  // For a credit card every change is reversed, so the same 50.00 tick raises the balance instead.
  if (ClearingIsCreditCard(st)) change = -change;
  st.BankBalance += change;
  st.ClearingChanged = true;
  // Only the first character of each clearing line is overwritten; the rest of its text stays as
  // loaded.
  for (int i = 1; i <= count; ++i) SetColumns(st.ClearingLines[i], 1, st.ReportBuffer[i].substr(0, 1));
  ScrollMainList(ui, "");
  ui.ShowStatusLine(st.HasStatementBalance
                        ? ClearingListHint(st)
                        : " F1:CLEAR Transactions                        Bank Balance :" + MoneyColumn(st.BankBalance));
}

}  // namespace fin
