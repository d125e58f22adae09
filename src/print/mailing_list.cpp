#include "print/mailing_list.h"

#include <algorithm>

#include "base/text.h"
#include "ledger/editing_flag.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "print/address_pages.h"
#include "print/printer_job.h"
#include "ui/form.h"
#include "ui/prompts.h"
#include "ui/report_heading.h"
#include "ui/screen.h"

namespace fin {

namespace {

constexpr size_t kLineWidth = 30;
// Four address lines plus the rule that MailingListLines writes after each entry.
// MailingEntryOfLine depends on this count matching.
constexpr int kLinesPerEntry = 5;

// Clamped so a bad MailingCount can neither index past the table nor go negative. Every loop and
// bound here goes through it.
int Count(const LedgerState& st) { return std::clamp(st.MailingCount, 0, kMaxMailingEntries); }

AddressLines EntryLines(const LedgerState& st, int entry) {
  AddressLines lines;
  for (int i = 1; i <= 4; ++i) lines[static_cast<size_t>(i - 1)] = Pad(st.MailingEntries[entry][i], kLineWidth);
  return lines;
}

AddressLines Blank() {
  AddressLines lines;
  lines.fill(std::string(kLineWidth, ' '));
  return lines;
}

void PrintEnvelope(Ui& ui, const StepRunner& retry, const AddressLines& address) {
  if (Confirm(ui, "Insert envelope into printer. . .", "PRINT ADDRESS ON ENVELOPE", kPrintQuestionForm) != 1) return;
  const LedgerState& st = ui.state;
  AddressLines own;
  for (int i = 1; i <= 4; ++i) own[static_cast<size_t>(i - 1)] = st.NameAndAddress[i];
  // The return address is printed only for "Y" in either case. Any other flag passes nullptr and
  // prints the recipient alone.
  const bool withReturn = Upper(st.settings.ReturnAddressFlag) == "Y";
  PrintJob(ui.platform.printer, retry, JobKind::Envelope, EnvelopePage(withReturn ? &own : nullptr, address));
}

void PrintLabel(Ui& ui, const StepRunner& retry, const AddressLines& address) {
  if (Confirm(ui, "Insert label into printer. . .", "PRINT ADDRESS TO A LABEL", kPrintQuestionForm) != 1) return;
  PrintJob(ui.platform.printer, retry, JobKind::Label, LabelPage(address));
}

}  // namespace

std::vector<std::string> MailingListLines(const LedgerState& st) {
  std::vector<std::string> lines;
  for (int e = 1; e <= Count(st); ++e) {
    for (const std::string& line : EntryLines(st, e)) lines.push_back(line);
    lines.push_back(std::string(40, '-'));
  }
  return lines;
}

void ShowMailingList(Ui& ui) {
  ShowReportLines(ui, kMailingList, MailingListLines(ui.state));
}

int MailingEntryOfLine(const LedgerState& st, int line) {
  if (Count(st) == 0) return 0;
  return std::clamp(line / kLinesPerEntry + 1, 1, Count(st));
}

void RemoveMailingEntry(LedgerState& st, int entry) {
  const int count = Count(st);
  if (entry < 1 || entry > count) return;
  // Shifts each later entry up one place. With a count of 3 and entry 1 removed, 2 moves to 1 and
  // 3 moves to 2. Slot 3 keeps its contents but lies beyond the new count.
  for (int e = entry; e < count; ++e) st.MailingEntries[e] = st.MailingEntries[e + 1];
  st.MailingCount = count - 1;
  st.MailingChanged = true;
}

void MailingDialog(Ui& ui, DataStore& ds, const StepRunner& retry, MailingMode mode, int line) {
  LedgerState& st = ui.state;
  EditingFlag editing(ui, mode == MailingMode::New ? 0 : 1);
  ShowMailingList(ui);
  int entry = 0;
  if (mode != MailingMode::New) {
    entry = MailingEntryOfLine(st, line);
    // Edit and Delete end at once on an empty list.
    if (entry == 0) return;
  }
  if (mode == MailingMode::Delete) {
    RemoveMailingEntry(st, entry);
    st.ReportKind = kBanner;  // the list starts again from its top
    ShowMailingList(ui);
    return;
  }

  // What the form shows next: the entry being edited, a blank form for a new
  // address, or what was typed when an address was printed without recording.
  bool keepTyped = false;
  AddressLines typed;
  // Each pass shows the form once. In New mode recording does not leave the loop, so addresses can
  // be entered one after another.
  for (;;) {
    AddressLines shown;
    if (keepTyped) {
      shown = typed;
    } else if (mode == MailingMode::Edit) {
      shown = EntryLines(st, entry);
    } else {
      // The limit is checked before a blank form is offered, and again before adding, as the count
      // is re-read after the form.
      if (Count(st) >= kMaxMailingEntries) {
        Confirm(ui, "Maximum number of mailing list entries is 75.", "!", kMessageForm);
        return;
      }
      shown = Blank();
    }
    keepTyped = false;

    std::vector<std::string> labels{"Name : ", "Address : ", "", ""};
    std::vector<std::string> values(shown.begin(), shown.end());
    std::string key;
    RunForm(ui, labels, values, key, kMailingForm);
    if (key == keys::kEsc || ui.MenuKeyPressed != MenuExit::None) return;
    // Whatever key was pressed, the typed lines are kept so a print key can show them again on the
    // next pass.
    std::copy(values.begin(), values.end(), typed.begin());

    if (key == keys::F(9) || key == keys::F(6)) {
      if (mode == MailingMode::New) {
        // An all-blank form is refused with a beep and the form reappears, so no empty entry is
        // added.
        if (std::all_of(typed.begin(), typed.end(), [](const std::string& l) { return Trim(l).empty(); })) {
          // Nothing typed: no empty entry is added.
          ui.ErrorBeep();
          ShowMailingList(ui);
          continue;
        }
        if (Count(st) >= kMaxMailingEntries) {
          Confirm(ui, "Maximum number of mailing list entries is 75.", "!", kMessageForm);
          return;
        }
        // A new entry is appended at the end, which keeps the list in the order entries were
        // added.
        st.MailingCount = Count(st) + 1;
        entry = st.MailingCount;
      }
      for (int i = 1; i <= 4; ++i) st.MailingEntries[entry][i] = typed[static_cast<size_t>(i - 1)];
      st.MailingChanged = true;
      // Changed is raised for the store and cleared once retry returns, as the list has just been
      // written.
      retry([&] { ds.StoreDataSet(DataSet::Mlist); });
      st.MailingChanged = false;
    } else if (key == keys::F(1)) {
      PrintEnvelope(ui, retry, typed);
      // The next pass shows the typed lines instead of the stored entry or a blank form.
      keepTyped = true;
    } else if (key == keys::F(5)) {
      PrintLabel(ui, retry, typed);
      keepTyped = true;
    }
    // A menu key pressed during a print question ends the dialog.
    if (ui.MenuKeyPressed != MenuExit::None) return;
    ShowMailingList(ui);
  }
}

}  // namespace fin
