#include "ui/form_bars.h"

#include "base/dates.h"
#include "base/money.h"
#include "base/text.h"
#include "ui/ui.h"

namespace fin {

namespace {

const char kCancelHint[] = " Press ESC to cancel.";
const char kRecordCancel[] = "<F9=RECORD>  <Esc=Cancel>";

struct FormText {
  int form;
  const char* bar;
  const char* hint;  // nullptr: the status line is left alone
  bool addCancelHint;
};

// Forms whose bar and hint are fixed texts.
const FormText kForms[] = {
    {-10, "<F9=ENTER>  <Esc=Cancel>", "F9=ENTER Checking Account Balance.  Press ALT-H for HELP", false},
    {4, kRecordCancel, "F9=RECORD Transaction.", true},
    {5, kRecordCancel, "F9=RECORD data file path.", true},
    {50, kRecordCancel, "F9=RECORD data file path.", true},
    {6, kRecordCancel, "F1=PRINT to Envelope  F5=PRINT to Label  F9=RECORD item.", true},
    {8, kRecordCancel, "F9=RECORD name and address.", true},
    {9, "<F9=COMPUTE>  <Esc=Cancel>", "F9=COMPUTE accumulation schedule.", true},
    {11, kRecordCancel, "F9=RECORD budget amounts.", true},
    {12, "<F9=COMPUTE>  <Esc=Cancel>", "F9=COMPUTE amortization schedule.", true},
    {15, "<F9=BACKUP>  <Esc=Cancel>", "F9=BACKUP data file.", true},
    {16, "<F9=RECORD>  <Esc=DEFAULT>", "F9=RECORD date.", false},
    {17, kRecordCancel, "F1=VIEW new colors  F5=DEFAULT colors  F9=RECORD.", true},
    {18, "<F5=TAX>  <F9=SEQUENCE>  <Esc=Cancel>", "F5=SEARCH for Tax items   F9=SEARCH for sequence.", true},
    {19, "<F9=PRINT>  <Esc=Cancel>", "F9=PRINT CHECK.", true},
    {20, "<F5=OVERVIEW>  <F9=CREATE FILE>  <Esc=Cancel>", "F5=GET AN OVERVIEW OF FINORAMA  F9=CREATE Data File.",
     false},
    {21, kRecordCancel, "F9=ENABLE/DISABLE check writing.", true},
    {22, kRecordCancel, "F9=RECORD file.", true},
    {23, "<F9=VIEW MONTH>  <Esc=Cancel>", "F9=VIEW NEW MONTH.", true},
    {24, "<F9=ENTER>  <Esc=Cancel>", "F9=CALCULATE  + add, - subtract, * multiply, / divide.", true},
    {25, kRecordCancel, "F9=RECORD Filing Status and exemptions.", true},
    {26, kRecordCancel, "F9=RECORD Taxable amounts.", true},
    {27, kRecordCancel, "F3=ACCOUNTS  F9=RECORD Tax ID Codes  ", true},
    {28, kRecordCancel, "F9=RECORD Bar Graph Parameters. ", true},
    {29, "<F9=TRANSFER>  <Esc=Cancel>", "F9=TRANSFER data file for a new year.", true},
    {30, "<F9=ENTER>  <Esc=Cancel>", "F9=TRANSFER to new period.", true},
    {32, kRecordCancel, "F9=ENTER Group number (1 to 5) to add or modify.", true},
    {33, kRecordCancel, "F9=RECORD Group name and codes.", true},
    {35, "<F9=RETRY>  <Esc=Cancel>", nullptr, false},
    {36, "<F9=RETRY>  <Esc=Cancel>", nullptr, false},
    {38, "<F9=NEW MONTH>  <Esc=Cancel>", nullptr, false},
    {39, "<F9=NEW YEAR>  <Esc=Cancel>", nullptr, false},
    {41, "<F9=CREATE>  <Esc=Cancel>", nullptr, false},
    {51, "<F9=CREATE>  <Esc=Cancel>", nullptr, false},
    {42, "<F5=TO DATE>  <F9=YEAR END>  <Esc=Cancel>", nullptr, false},
    {44, "<F9=DELETE>  <Esc=Cancel>", nullptr, false},
    {46, "<F9=ADD>  <Esc=Cancel>", nullptr, false},
    {48, "<F9=PRINT>  <Esc=Cancel>", nullptr, false},
    {49, "<F9=PRINT>  <Esc=Cancel>", nullptr, false},
    {52, kRecordCancel, "F9=RECORD", true},
    {53, kRecordCancel, "F9=ENTER Loan number (1 to 8) to add or modify.", true},
    {54, "<F9=RECORD>  <F5=COMPUTE>  <Esc=Cancel>", "F9=RECORD  F5=COMPUTE with new Payment Number.", true},
    {60, "<F9=REBUILD>  <Esc=Cancel>", nullptr, false},
    {61, "<F9=READ>  <Esc=Cancel>", "F3=ACCOUNTS  F9=READ the statement.", true},
    {62, kRecordCancel, "F3=ACCOUNTS  F9=RECORD the line's memo and account.", true},
    {63, kRecordCancel, "F9=RECORD the columns of the statement.", true},
    {64, "<F9=MONTH FIRST>  <Esc=DAY FIRST>", nullptr, false},
};

bool IsMessageForm(int form) {
  for (int m : {13, 14, 37, 40, 43, 45, 47, 55, 56})
    if (form == m) return true;
  return false;
}

const FormText* Find(int form) {
  for (const FormText& f : kForms)
    if (f.form == form) return &f;
  return nullptr;
}

std::string MoneyTrimmed(double v) { return TrimLeft(FormatMoney(v)); }

}  // namespace

std::string ButtonBar(int form, int editingExisting) {
  if (form == 2) return editingExisting ? "<F9=MODIFY>  <Esc=Cancel>" : "<F9=CREATE>  <Esc=Cancel>";
  if (form == 3 || form == 7 || form == 34) return kRecordCancel;
  if (IsMessageForm(form)) return "<Esc=Continue>";
  const FormText* f = Find(form);
  return f ? f->bar : "";
}

std::string FormStatusHint(Ui& ui, int form, const std::vector<std::string>& labels,
                           const std::vector<std::string>& values) {
  const LedgerState& st = ui.state;
  auto month = [&] {
    return st.WorkingMonth >= 1 && st.WorkingMonth <= 12 ? MonthNames[static_cast<size_t>(st.WorkingMonth)]
                                                          : std::string();
  };
  switch (form) {
    case 2:
      return std::string(ui.EditingExisting ? "F9:MODIFY account." : "F9=CREATE an account.") + kCancelHint;
    case 3:
      return ui.EditingExisting ? std::string("F1=Source/Paid To   F3=ACCOUNTS.  F9=RECORD Modify ") + kCancelHint
                                : "F1=Source/Paid To  F3=ACCOUNTS  F4=MEMORIZE  F5=INSERT  F6=UNPAID  F9=RECORD";
    case 7:
      return "F9=RECORD payment reminder.     Total Bills due in " + month() + " is " +
             MoneyTrimmed(ui.Tools().BillsDueTotal(st));
    case 34: {
      double total = 0;
      for (const std::string& v : values) total += ParseNumber(v);
      double amount = labels.empty() || labels[0].size() < 30 ? 0 : ParseNumber(labels[0].substr(29));
      return "F9=RECORD Group  F5:TOTAL $ " + MoneyTrimmed(total) + "  DIFFERENCE $ " + MoneyTrimmed(amount - total);
    }
    default:
      break;
  }
  const FormText* f = Find(form);
  if (!f || !f->hint) return "";
  return std::string(f->hint) + (f->addCancelHint ? kCancelHint : "");
}

int FirstSelectedButton(int form) { return form == 18 ? 2 : 1; }

}  // namespace fin
