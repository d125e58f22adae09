// The statement's file and entry account asked in a form, the CSV columns
// asked once per account, then the review list in the main panel: a bar over
// the lines, the line's note on the panel's last row and the keys on the
// status line. F9 records every line that can be, as one action; Esc leaves
// recording nothing.

#include "shell/import_statement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/scope_guard.h"
#include "base/dates.h"
#include "base/text.h"
#include "import/csv_reader.h"
#include "import/import_command.h"
#include "import/ofx_reader.h"
#include "import/qif_reader.h"
#include "import/review_lines.h"
#include "import/statement_file.h"
#include "import/statement_import.h"
#include "import/statement_path.h"
#include "ledger/clearing.h"
#include "ledger/posting.h"
#include "ledger/transaction_entry.h"
#include "model/accounts.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "shell/app.h"
#include "ui/colours.h"
#include "ui/form.h"
#include "ui/line_editor.h"
#include "ui/prompts.h"
#include "ui/report_heading.h"
#include "ui/screen.h"

namespace fin {

namespace {

constexpr int kFirstRow = kListTopRow;
// The lines take the list panel's rows but its last, which holds the note of
// the line under the bar (rows 4-21 and 22 on a screen of 25 rows).
int LineRows(const Ui& ui) { return ListRows(ui) - 1; }
int NoteRow(const Ui& ui) { return ListBottomRow(ui); }
// The widest file field the form's 76 columns leave beside its labels; the
// path it holds is longer and scrolls within it.
constexpr int kFileFieldWidth = 54;
constexpr size_t kFilePathCapacity = 255;

const char kListHint[] = "F1=EDIT F3=ACCOUNTS F4=ALWAYS F5=SKIP/KEEP F6=MATCH F9=RECORD Esc=Cancel";

struct NoTones : Speaker {
  void Tone(int, double) override {}
};

bool IsEntryAccount(const LedgerState& st, const std::string& code) {
  int type = AccountTypeOfCode(st, code);
  return type == kBankAccount || type == kCreditCard;
}

std::string ImportAccountName(const LedgerState& st, const std::string& code) {
  const Account* a = AccountByCode(st, code);
  return a ? TrimRight(a->Name) : "";
}

// The CSV columns of `code`'s statements: the stored ones, else asked. False when the user left.
bool AskColumns(App& app, const std::string& bytes, const std::string& code, ImportSettings& settings) {
  Ui& ui = app.ui;
  CsvMapping m;
  auto stored = settings.csvMappings.find(code);
  if (stored != settings.csvMappings.end()) return true;
  // The first row helps the user count the columns.
  std::string first = bytes.substr(0, bytes.find_first_of("\r\n"));
  first = Pad(first.substr(0, 50), std::min<size_t>(first.size(), 50));
  for (char& c : first)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  std::vector<std::string> labels{" Columns of " + code + "'s statements: " + first,
                                  "Delimiter (T for tab) :",
                                  "Header row (Y/N) :",
                                  "Date column :",
                                  "Description column :",
                                  "Amount column :",
                                  "or Debit (money out) column :",
                                  "and Credit (money in) column :",
                                  "Check # column :",
                                  "Date order (MDY/DMY/YMD) :",
                                  "Decimal mark (. or ,) :",
                                  "Balance column :"};
  // The delimiter found in the file is offered; the user can still change it.
  const char found = DetectDelimiter(bytes);
  std::vector<std::string> values{"", found == '\t' ? "T" : std::string(1, found), "Y", "  ", "  ", "  ", "  ", "  ", "  ",
                                  "MDY", ".", "  "};
  std::string key;
  for (;;) {
    RunForm(ui, labels, values, key, kImportColumnsForm);
    if (key != keys::F(9)) return false;
    auto column = [&](size_t i) {
      std::string v = Trim(values[i]);
      return v.empty() || v.find_first_not_of("0123456789") != std::string::npos ? 0 : std::stoi(v);
    };
    std::string delimiter = Upper(Trim(values[1]));
    m.delimiter = delimiter == "T" ? '\t' : delimiter.empty() ? ',' : delimiter[0];
    m.header = Upper(Trim(values[2])) != "N";
    m.dateColumn = column(3);
    m.descriptionColumn = column(4);
    m.amountColumn = column(5);
    m.debitColumn = column(6);
    m.creditColumn = column(7);
    m.checkColumn = column(8);
    std::string order = Upper(Trim(values[9]));
    m.dates = order == "DMY" ? DateOrder::DayMonthYear : order == "YMD" ? DateOrder::YearMonthDay : DateOrder::MonthDayYear;
    m.decimalMark = Trim(values[10]).empty() ? '.' : Trim(values[10])[0];
    m.balanceColumn = column(11);
    std::string problem = MappingProblem(m);
    if (problem.empty() && order != "MDY" && order != "DMY" && order != "YMD") problem = "The date order is MDY, DMY or YMD.";
    if (problem.empty()) break;
    ui.Alert(problem, kMessage37Form);
  }
  settings.csvMappings[code] = m;
  return true;
}

// The account a statement goes into, and a warning when the statement says it
// is of the other kind (a card's statement into a bank account, or the reverse).
std::string IntoText(const LedgerState& st, const std::string& entry, const Statement& statement) {
  const int type = AccountTypeOfCode(st, entry);
  std::string text = " Into " + entry + " " + ImportAccountName(st, entry);
  if (statement.accountKind == StatementAccountKind::Card && type == kBankAccount)
    text += "  - a card statement into a Bank Account?";
  else if (statement.accountKind == StatementAccountKind::Bank && type == kCreditCard)
    text += "  - a bank statement into a Credit Card?";
  return text;
}

// The review list drawn on the main panel: rows from `top`, the bar on `at`.
void DrawReview(App& app, const std::vector<ImportLine>& lines, int top, int at, const std::string& into) {
  Ui& ui = app.ui;
  Colours main = MainColours(app.st.settings), bar = ReversedMainColours(app.st.settings);
  ui.Screen().Write(2, 1, Pad(" " + ReviewHeading(), 80), main.fg, main.bg);
  // The account's name sits in the panel's top border, as a title.
  ui.Screen().Write(kFirstRow - 1, 1, "\xC9" + std::string(78, '\xCD') + "\xBB", main.fg, main.bg);
  ui.Screen().Write(kFirstRow - 1, 3, TrimRight(into.substr(0, 74)) + " ", main.fg, main.bg);
  for (int r = 0; r < LineRows(ui); ++r) {
    int i = top + r;
    std::string text = i < static_cast<int>(lines.size()) ? ReviewRow(app.st, lines[static_cast<size_t>(i)]) : "";
    Colours c = i == at ? bar : main;
    ui.Screen().Write(kFirstRow + r, 2, Pad(text, kReportWidth), c.fg, c.bg);
  }
  std::string note = at < static_cast<int>(lines.size()) ? ReviewNote(lines[static_cast<size_t>(at)]) : "";
  ui.Screen().Write(NoteRow(ui), 2, Pad(" " + note, kReportWidth), main.fg, main.bg);
}

// F1: the line's memo and account in a small form; F3 there lists the accounts.
void EditLine(App& app, ImportLine& l) {
  std::vector<std::string> labels{" Statement line: " + Pad(l.source.payee.empty() ? l.memo : l.source.payee, 30),
                                  "Memo :", "Account :"};
  std::vector<std::string> values{"", Pad(l.memo, 24), Pad(l.counterpart, 2)};
  std::string key;
  RunForm(app.ui, labels, values, key, kImportLineForm);
  if (key != keys::F(9)) return;
  l.memo = TrimRight(values[1]);
  l.counterpart = Upper(Pad(Trim(values[2]), 2));
}

// F4: every line of the payee, now and in later statements, goes to the line's account.
void MakeRule(App& app, std::vector<ImportLine>& lines, size_t at, ImportSettings& settings) {
  ImportLine& l = lines[at];
  const std::string payee = Trim(l.source.payee).empty() ? l.source.memo : l.source.payee;
  if (Trim(payee).empty() || AccountTypeOfCode(app.st, l.counterpart) == 0) {
    app.ui.ErrorBeep();
    app.ui.Alert("Choose the line's account first (F3).", kMessage37Form);
    return;
  }
  std::string question = "Always post " + Trim(payee).substr(0, 30) + " to " + l.counterpart + " " +
                         ImportAccountName(app.st, l.counterpart) + "?";
  if (Confirm(app.ui, question, "ADD RULE", kAddToRemindersForm) != 1) return;
  settings.payeeRules[PayeeKey(payee)] = l.counterpart;
  for (ImportLine& other : lines) {
    const std::string p = Trim(other.source.payee).empty() ? other.source.memo : other.source.payee;
    if (PayeeKey(p) == PayeeKey(payee) && other.source.problem.empty()) other.counterpart = l.counterpart;
  }
}

// The review list. True when the user asked to record.
bool Review(App& app, std::vector<ImportLine>& lines, const std::string& entry, const YearTransactions& year,
            ImportSettings& settings, const std::string& into) {
  Ui& ui = app.ui;
  const int count = static_cast<int>(lines.size());
  int at = 0, top = 0;
  for (;;) {
    MarkImport(app.st, year, entry, lines);
    at = std::clamp(at, 0, std::max(0, count - 1));
    if (at < top) top = at;
    if (at >= top + LineRows(app.ui)) top = at - LineRows(app.ui) + 1;
    DrawReview(app, lines, top, at, into);
    ui.ShowStatusLine(kListHint);
    std::string key = WaitForKey(ui, kImportLineForm);
    if (keys::MenuKeyIndex(key) != 0) {
      ui.MenuKeyPressed = MenuExit::MenuKey;
      ui.MenuKeyText = key;
      return false;
    }
    ImportLine& l = lines[static_cast<size_t>(at)];
    if (key == keys::kEsc) return false;
    if (key == keys::kUp) at -= 1;
    else if (key == keys::kDown) at += 1;
    else if (key == keys::kPgUp) at -= LineRows(app.ui);
    else if (key == keys::kPgDn) at += LineRows(app.ui);
    else if (key == keys::kWheelUp) at -= 3;
    else if (key == keys::kWheelDown) at += 3;
    else if (key == keys::kHome) at = 0;
    else if (key == keys::kEnd) at = count - 1;
    else if (key == keys::F(1) || key == keys::kEnter) {
      if (l.source.problem.empty() && l.shares.empty()) EditLine(app, l);
      else ui.ErrorBeep();
    } else if (key == keys::F(3)) {
      if (!l.source.problem.empty() || !l.shares.empty()) {
        ui.ErrorBeep();
        continue;
      }
      std::string code = AccountPickList(ui);
      if (!code.empty()) l.counterpart = code;
    } else if (key == keys::F(4)) {
      MakeRule(app, lines, static_cast<size_t>(at), settings);
    } else if (key == keys::F(5)) {
      // A match becomes a new transaction; a new line is kept or skipped.
      if (!l.source.problem.empty()) ui.ErrorBeep();
      else if (l.match) {
        l.match = {};
        l.matchText.clear();
        l.keep = true;
      } else {
        l.keep = !l.keep;
      }
    } else if (key == keys::F(6)) {
      if (l.candidates.empty() || l.duplicate) ui.ErrorBeep();
      else NextCandidate(year, lines, static_cast<size_t>(at));
    } else if (key == keys::F(9)) {
      MarkImport(app.st, year, entry, lines);
      if (std::none_of(lines.begin(), lines.end(), WillRecord)) {
        ui.ErrorBeep();
        ui.Alert("No line of the statement can be recorded.", kMessage37Form);
        continue;
      }
      return true;
    }
  }
}

// The panel's top border without the review's title, and its rows blank:
// the scroll of a list leaves the rows past its end as they were, and none of
// the review's rows may stay under a shorter list.
void ClearReview(App& app) {
  ClearMainList(app.ui);
  Colours main = MainColours(app.st.settings);
  app.ui.Screen().Write(kFirstRow - 1, 1, "\xC9" + std::string(78, '\xCD') + "\xBB", main.fg, main.bg);
}

// The list the main panel showed, back as it was.
void RestoreMainList(App& app) {
  DrawListHeading(app.ui, app.st.ReportKind);
  ClearReview(app);
  ScrollMainList(app.ui, "");
}

// F2 in the file form: the statement files of the folder typed so far, to
// pick from; the full path of the one chosen, or empty.
std::string PickStatementFile(App& app, const std::string& typed, const std::string& lastFolder) {
  Ui& ui = app.ui;
  std::string folder;
  std::vector<std::string> names;
  try {
    folder = ListingFolder(app.fs, typed, lastFolder, app.startDir, std::getenv("HOME"));
    if (folder.empty() || app.fs.Kind(folder) != PathKind::Directory) {
      ui.Alert("The folder " + (folder.empty() ? Trim(typed) : folder) + " was not found.", kMessage37Form);
      return "";
    }
    names = StatementFilesIn(app.fs, folder);
  } catch (const AppError& e) {
    ui.Alert(e.what(), kMessage37Form);
    return "";
  }
  if (names.empty()) {
    ui.Alert("No statement file (OFX, QFX, QIF or CSV) is in " + folder + ".", kMessage37Form);
    return "";
  }
  const int chosen = NamePickList(ui, " Statements ", names);
  if (chosen == 0) return "";
  std::string path = folder + (folder.back() == '/' ? "" : "/") + names[static_cast<size_t>(chosen - 1)];
  if (path.size() > kFilePathCapacity) {
    ui.Alert("The path of " + names[static_cast<size_t>(chosen - 1)] + " is longer than " +
                 std::to_string(kFilePathCapacity) + " characters.",
             kMessage37Form);
    return "";
  }
  return path;
}

}  // namespace

void ImportStatement(App& app) {
  Ui& ui = app.ui;
  LedgerState& st = app.st;
  app.SaveChanged();
  ImportSettings settings;
  app.Retry([&] { settings = LoadImportSettings(app.ds); });

  std::vector<std::string> labels{" Import a bank or card statement (OFX, QFX, QIF or CSV)", "File :", "Account code :",
                                  "Days apart to match :"};
  std::string entry = Pad(st.settings.MainCheckingCode, 2);
  // The folder of the last statement is offered again.
  std::string offered = settings.lastFolder.empty() ? "" : settings.lastFolder + "/";
  if (offered.size() > kFilePathCapacity) offered.clear();
  std::vector<std::string> values{"", Pad(offered, kFilePathCapacity), entry,
                                  Pad(std::to_string(settings.dateWindow), 2)};
  std::string key;
  std::string path, bytes;
  Statement statement;
  FormExtras file;
  file.shownWidths[2] = kFileFieldWidth;
  file.lists.push_back({2, keys::F(2), [&](const std::string& typed) {
                          return PickStatementFile(app, typed, settings.lastFolder);
                        }});
  for (;;) {
    RunForm(ui, labels, values, key, kImportFileForm, {}, file);
    if (key != keys::F(9)) return;
    path = ResolveStatementPath(values[1], app.startDir, std::getenv("HOME"));
    entry = Upper(Pad(Trim(values[2]), 2));
    if (path.empty() || path.back() == '/') {
      ui.ErrorBeep();
      continue;
    }
    const std::string window = Trim(values[3]);
    if (window.empty() || window.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(window) > kLargestDateWindow) {
      ui.Alert("The days within which a line matches a typed transaction are 0 to " +
                   std::to_string(kLargestDateWindow) + ".",
               kMessage37Form);
      continue;
    }
    settings.dateWindow = std::stoi(window);
    if (!IsEntryAccount(st, entry)) {
      ui.Alert("The account '" + entry + "' is not a Bank Account or a Credit Card.", kMessage37Form);
      continue;
    }
    try {
      StatementFormat kind;
      {
        // A long statement shows how far its reading has come.
        ui.ShowBusyLabel(1);
        ScopeGuard idle([&] { ui.ShowBusyLabel(0); });
        ui.ShowStatusLine("Reading " + path + " . . .");
        bytes = ReadStatementFile(app.fs, path);
        kind = GuessStatementFormat(path, bytes);
        if (kind == StatementFormat::Ofx)
          statement = ReadOfx(bytes, path, [&](int percent) {
            ui.ShowStatusLine("Reading " + path + " . . . " + std::to_string(percent) + "%");
          });
      }
      if (kind == StatementFormat::Ofx) {
        // Read above.
      } else if (kind == StatementFormat::Qif) {
        QifDates dates;
        statement = ReadQif(bytes, path, dates);
        if (dates.ambiguous) {
          // Asked, never guessed: 03/04/2026 is March 4 or April 3.
          ui.NoticeBeep();
          std::vector<std::string> question{"Are the file's dates month first, as in 12/31/2026,",
                                            "or day first, as in 31/12/2026?"};
          std::vector<std::string> answer(question.size());
          std::string key;
          RunForm(ui, question, answer, key, kImportDatesForm);
          if (ui.MenuKeyPressed != MenuExit::None) return;
          if (key != keys::F(9) && key != keys::F(5)) continue;  // Esc: back to the file's form
          dates.slashOrder = key == keys::F(9) ? DateOrder::MonthDayYear : DateOrder::DayMonthYear;
          statement = ReadQif(bytes, path, dates);
        }
      } else {
        if (!AskColumns(app, bytes, entry, settings)) return;
        statement = ReadCsv(bytes, settings.csvMappings[entry], path);
      }
    } catch (const StatementError& e) {
      ui.Alert(e.what(), kMessage37Form);
      continue;
    }
    if (!statement.accountId.empty()) {
      auto known = settings.accountIds.find(statement.accountId);
      if (known != settings.accountIds.end() && known->second != entry) {
        ui.Alert("This statement's account was imported into " + known->second + " before.", kMessage37Form);
        values[2] = known->second;
        continue;
      }
    }
    break;
  }

  ui.ShowStatusLine("Comparing the statement's " + std::to_string(statement.lines.size()) +
                    " lines with the year . . .");
  YearTransactions year;
  app.Retry([&] { year = ReadYearTransactions(st, app.ds); });
  std::vector<ImportLine> lines = ProposeImport(st, settings, year, entry, statement);
  bool record = Review(app, lines, entry, year, settings, IntoText(st, entry, statement));
  if (!record) {
    RestoreMainList(app);
    return;
  }
  if (!statement.accountId.empty()) settings.accountIds[statement.accountId] = entry;
  settings.lastFolder = FolderOf(path);
  // Every change is staged and committed as one action at the next key wait;
  // should any step fail, the error handler drops them all.
  NoTones quiet;
  ui.ShowStatusLine("Recording the statement's lines . . .");
  ImportOutcome outcome = RecordImport(st, app.ds, quiet, entry, lines, settings, statement.balanceDate);
  ClearReview(app);
  ShowTransactionList(ui, app.ds);
  std::vector<std::string> told = DescribeOutcome(outcome, st, entry, statement);
  const double bank = StatementBalanceAsAccount(st, entry, statement.balance);
  const double account = outcome.asOfKnown ? outcome.balanceAsOf : outcome.balanceAfter;
  if (!statement.hasBalance || std::abs(account - bank) < 0.005) {
    Confirm(ui, told, "!", kMessage37Form);
    return;
  }
  // A difference: the clearing list, the statement's balance beside the bank balance.
  told.push_back("F9 reconciles " + entry + " with the statement's balance.");
  if (Confirm(ui, told, "RECONCILE", kImportReconcileForm) != 1) return;
  // The month of the statement's balance is the one whose marks it tells.
  const DateParts asOf = SplitDate(statement.balanceDate);
  if (IsDateText(statement.balanceDate) && asOf.year == LedgerYear(st) && asOf.month <= st.CurrentMonth &&
      asOf.month != st.WorkingMonth) {
    app.SaveChanged();
    st.WorkingMonth = asOf.month;
    app.LoadMonth();
    ShowClockLine(ui);
  }
  ReconcileWithStatement(ui, app.ds, entry, bank);
}

}  // namespace fin
