#include "shell/undo_commands.h"

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "model/form_numbers.h"
#include "print/mailing_list.h"
#include "shell/app.h"
#include "shell/commands.h"
#include "store/undo_history.h"
#include "ui/menu_bar.h"
#include "ui/prompts.h"
#include "ui/report_heading.h"
#include "ui/screen.h"

namespace fin {

namespace {

// The tables read again from the files the step changed, and the list on
// screen built again from them.
void ReloadAfterStep(App& app) {
  LedgerState& st = app.st;
  app.LoadMonth();
  app.Read(DataSet::Person);
  app.Read(DataSet::Remind);
  app.Read(DataSet::Mlist);
  app.Read(DataSet::Taxid);
  app.Retry([&] { st.LastCheckNumber = app.ds.LastCheckScan(); });
  ReportKindNumber kind = st.ReportKind;
  Command producer;
  // A search is not asked again; a list without a producer is emptied rather
  // than left showing what may be gone.
  if (kind != kSearchResults && kind != kCostBudgets && ProducerOfKind(kind, producer)) {
    st.ReportKind = kBanner;
    app.RunCommand(producer);
  } else if (kind == kMailingList) {
    ShowMailingList(app.ui);
  } else if (kind != kBanner) {
    StartReport(app.ui, kBanner);
  }
}

// Undoes (or redoes) `count` actions as one action: staged, committed with
// F9 offered on a failing disk, and the tables read again.
void Step(App& app, bool undo, size_t count) {
  if (app.st.DataOpen != 1) {
    app.Help(20);
    return;
  }
  DataStore::HistoryStep step =
      app.Retry([&] { return undo ? app.ds.StageUndo(count) : app.ds.StageRedo(count); });
  if (!step.staged) {
    app.ui.Alert(step.message, kMessageForm);
    return;
  }
  app.CommitAtKeyWait();
  ReloadAfterStep(app);
  if (app.ds.HasUnsavedChanges()) return;  // the status line says what was not saved
  app.ui.ShowStatusLine((undo ? "Undone: " : "Redone: ") + step.what);
  Pause(app.ui, 1);
}

// " 12-13 10:42  delete Rent 500.00, 04-01      DecDAY.DAT DecBUD.DAT"
std::string HistoryLine(const UndoEntry& e) {
  constexpr size_t kWhat = 34, kLine = 72;
  std::string when = e.when.size() >= 16 ? e.when.substr(0, 5) + " " + e.when.substr(11, 5) : Pad(e.when, 11);
  std::string what = (e.undone ? "(undone) " : "") + e.what;
  if (what.size() > kWhat) what = what.substr(0, kWhat - 3) + "...";
  std::string files;
  for (const UndoFileChange& f : e.files) files += (files.empty() ? "" : " ") + f.name;
  std::string line = " " + when + "  " + Pad(what, kWhat) + "  " + files;
  return line.size() > kLine ? line.substr(0, kLine - 3) + "..." : line;
}

}  // namespace

void UndoLastAction(App& app) { Step(app, true, 1); }
void RedoLastAction(App& app) { Step(app, false, 1); }

UndoMenuNames UndoMenuTexts(App& app) {
  UndoMenuNames names;
  if (app.st.DataOpen != 1) return names;
  std::vector<UndoEntry> entries;
  try {
    entries = app.ds.History();
  } catch (const AppError&) {
    return names;  // the menu names nothing; choosing the item tells the failure
  }
  if (auto last = LastDone(entries)) names.undo = entries[*last].what;
  if (auto next = FirstUndone(entries)) names.redo = entries[*next].what;
  return names;
}

void UndoHistoryList(App& app) {
  if (app.st.DataOpen != 1) {
    app.Help(20);
    return;
  }
  std::vector<UndoEntry> entries = app.Retry([&] { return app.ds.History(); });
  if (entries.empty()) {
    app.ui.Alert("No action has been recorded in this data file yet.", kMessageForm);
    return;
  }
  // Newest first.
  std::vector<std::string> items;
  for (size_t i = entries.size(); i-- > 0;) items.push_back(HistoryLine(entries[i]));
  int selection = 1;
  ShowMenuUnderTitle(app.ui, 1, items, selection);
  if (selection < 1 || app.ui.MenuKeyPressed != MenuExit::None) return;
  const size_t chosen = entries.size() - static_cast<size_t>(selection);
  const UndoEntry& e = entries[chosen];
  if (!e.undone) {
    // Undo every action from the newest done back to the chosen one.
    size_t count = 0;
    for (size_t i = chosen; i < entries.size(); ++i) count += entries[i].undone ? 0 : 1;
    std::string question = count == 1 ? "Undo \"" + e.what + "\"?"
                                      : "Undo " + std::to_string(count) + " actions, back to before \"" + e.what + "\"?";
    if (Confirm(app.ui, question, "UNDO", kUndoForm) == 1) Step(app, true, count);
  } else {
    size_t first = FirstUndone(entries).value_or(chosen);
    size_t count = chosen - first + 1;
    std::string question = count == 1 ? "Redo \"" + e.what + "\"?"
                                      : "Redo " + std::to_string(count) + " actions, up to \"" + e.what + "\"?";
    if (Confirm(app.ui, question, "REDO", kRedoForm) == 1) Step(app, false, count);
  }
}

}  // namespace fin
