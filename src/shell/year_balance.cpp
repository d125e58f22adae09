/*
 * Reads a data directory's year of month files when it opens and checks their balances against the
 * transactions. ReadYearAtOpen loads the year and takes the last check number from it; if a read
 * fails it closes the directory and releases its lock. OfferBalanceRebuild takes that loaded year
 * and the same lastMonth. When any balance disagrees it lists the mismatches and asks. A confirmed
 * rebuild makes a safety copy before storing anything, then reloads the working month.
 */
#include "shell/year_balance.h"

#include <algorithm>

#include "model/form_numbers.h"
#include "shell/app.h"
#include "shell/transfer.h"
#include "store/safety_copy.h"
#include "ui/prompts.h"

namespace fin {

namespace {

// Passed to MismatchRows as its row limit for the mismatches listed in the rebuild question.
constexpr size_t kNamedRows = 8;

}  // namespace

YearMonths ReadYearAtOpen(App& app, int lastMonth) {
  LedgerState& st = app.st;
  // Both months are clamped to 0-12, so an out-of-range month cannot index past the year's slots.
  // A 0 reads no months.
  int current = std::clamp(st.CurrentMonth, 0, 12);
  int accountMonths = std::clamp(lastMonth, 0, 12);
  try {
    YearMonths year =
        app.Retry([&] { return ReadYearMonths(app.ds, accountMonths, std::max(accountMonths, current)); });
    int highest = 0;
    // Only months up to the current one count. With current 3 and lastMonth 5, months 4 and 5 are
    // read but their check numbers are ignored.
    for (int m = 1; m <= current; ++m)
      highest = std::max(highest, HighestCheckNumber(year[static_cast<size_t>(m)].transactions));
    st.LastCheckNumber = highest;
    return year;
  } catch (const AppError& e) {
    // Nothing of a damaged year is loaded, so nothing can be saved over it.
    st.DataOpen = 0;
    app.lock.Release();
    throw AppError(e.Code(), std::string(e.what()) + "  The data file " + st.DataPath + " was not opened.");
  }
}

void OfferBalanceRebuild(App& app, const YearMonths& year, int lastMonth) {
  std::vector<BalanceMismatch> wrong = CheckYear(year, lastMonth);
  if (wrong.empty()) return;
  std::vector<std::string> message{"The balances of this data file do not agree with its transactions:"};
  for (std::string& row : MismatchRows(wrong, kNamedRows)) message.push_back(std::move(row));
  message.push_back("");
  message.push_back("Rebuild the balances from the transaction files?  A backup copy of");
  message.push_back("the data file is made first.");
  int rebuild = Confirm(app.ui, message, "REBUILD", kRebuildForm);
  // Clears any menu exit key the dialog left, so it does not end the caller's menu as well.
  app.ui.MenuKeyPressed = MenuExit::None;
  if (rebuild == 0) return;

  DateTime now = app.platform.clock.Now();
  std::string stamp = SafetyCopyStamp(now.year, now.month, now.day);
  // The copy comes before RebuildYear and StoreRebuiltYear, so nothing is stored unless the copy
  // step returned.
  std::string copy = app.Retry([&] { return MakeSafetyCopy(app.fs, app.st.DataPath, stamp, kSafetyCopiesKept); });
  YearMonths rebuilt = RebuildYear(year, lastMonth);
  app.Retry([&] { StoreRebuiltYear(app.ds, rebuilt, lastMonth); });
  app.LoadMonth();
  Confirm(app.ui,
          std::vector<std::string>{"The balances were rebuilt from the transaction files.",
                                   "The data file as it was is kept in", PathForMessage(copy, 66)},
          "!", kNoticeForm);
  app.ui.MenuKeyPressed = MenuExit::None;
}

}  // namespace fin
