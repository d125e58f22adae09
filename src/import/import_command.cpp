/*
 * Runs the command-line statement import: it parses the arguments, reads the statement file, locks
 * the data directory and loads the month of the directory's last date, then reads the statement as
 * OFX, QIF or CSV, by option or by guess. Each proposed line is listed on the standard output. Any
 * line that cannot be placed stops the run with status 4 unless --skip-unplaced is given, and
 * --dry-run stops before recording. The `recorded` flag goes to Finish and to the error handlers,
 * so every later message says correctly whether the lines reached disk.
 */
#include "import/import_command.h"

#include <cmath>
#include <ctime>
#include <new>

#include "base/feedback.h"
#include "base/money.h"
#include "base/text.h"
#include "import/csv_reader.h"
#include "import/ofx_reader.h"
#include "import/qif_reader.h"
#include "import/statement_file.h"
#include "import/statement_import.h"
#include "ledger/posting.h"
#include "model/accounts.h"
#include "platform/cp437.h"
#include "store/data_store.h"
#include "store/directory_lock.h"
#include "store/file_system.h"

namespace fin {

namespace {

// "MM-DD-YYYY HH:MM" of the local time now, for the history of actions.
std::string LocalTimeText() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char text[32];
  // The 16 characters of this format fit the 32-byte buffer, so strftime has room for the whole
  // text.
  std::strftime(text, sizeof text, "%m-%d-%Y %H:%M", &t);
  return text;
}

constexpr const char* kUsage =
    "usage: finorama import --data DIR --account CODE [--format ofx|qif|csv] [--dates mdy|dmy]\n"
    "                       [--dry-run] [--skip-unplaced] FILE\n";

// The status, once what was printed has reached the standard output; when it
// could not, the error output says so, and whether the lines were recorded.
int Finish(int status, bool recorded, std::ostream& out, std::ostream& err) {
  out.flush();
  // A failed stream, whether from the listing or from this flush, is how a closed or full standard
  // output shows up; the given status is returned only when the stream is good.
  if (out) return status;
  err << "finorama import: the listing could not be written to the standard output"
      << (recorded ? "; the lines were recorded.\n" : "; nothing was recorded.\n");
  // A success becomes 1 so the caller sees that the listing was lost; a nonzero status such as 4
  // is kept.
  return status == 0 ? 1 : status;
}

// A Speaker whose Tone ignores every call; RecordImport is handed one of these.
struct NoSpeaker : Speaker {
  void Tone(int, double) override {}
};

// One review line as text: date, memo, amount, counterpart and its name, mark.
std::string ListLine(const LedgerState& st, const ImportLine& l) {
  const StatementLine& s = l.source;
  char date[16] = "          ";
  // Ten blanks keep the column width when there is no month. The modulo keeps each field to its
  // width so the text fits the buffer: month 3, day 7, year 12345 prints 03-07-2345.
  if (s.month > 0) std::snprintf(date, sizeof date, "%02d-%02d-%04d", s.month % 100, s.day % 100, s.year % 10000);
  std::string name;
  if (const Account* a = AccountByCode(st, l.counterpart)) name = a->Name;
  // The first case that holds wins. A block reason outranks a match, and a check conflict or
  // duplicate reads as skipped only when the line is not kept. A kept line with none of these gets
  // no mark.
  std::string mark = !l.blocked.empty() ? "cannot be recorded: " + l.blocked
                     : l.match ? "matches " + l.matchText
                     : !l.checkConflict.empty() && !l.keep ? "check number used by " + l.checkConflict + ", skipped"
                     : l.duplicate && !l.keep ? "duplicate, skipped"
                     : l.duplicate ? "duplicate, kept"
                     : !l.keep ? "skipped" : "";
  return std::string(date) + " " + Pad(l.memo, 24) + " " + FormatMoney(s.amount) + "  " + Pad(l.counterpart, 2) + " " +
         Pad(TrimRight(name), 24) + (mark.empty() ? "" : "  " + mark);
}

}  // namespace

StatementFormat GuessStatementFormat(const std::string& path, std::string_view bytes) {
  std::string lower = Lower(path);
  auto ends = [&](const char* e) {
    std::string x = e;
    return lower.size() >= x.size() && lower.compare(lower.size() - x.size(), x.size(), x) == 0;
  };
  // The extension is checked first, case-blind, so a file named .csv is read as CSV whatever it
  // holds. The bytes are looked at only without a known extension, and anything that is neither
  // OFX nor has "!TYPE:" in its first 64 bytes (upper-cased, so "!Type:" counts) falls to CSV.
  if (ends(".ofx") || ends(".qfx")) return StatementFormat::Ofx;
  if (ends(".qif")) return StatementFormat::Qif;
  if (ends(".csv")) return StatementFormat::Csv;
  if (LooksLikeOfx(bytes)) return StatementFormat::Ofx;
  if (Upper(bytes.substr(0, 64)).find("!TYPE:") != std::string::npos) return StatementFormat::Qif;
  return StatementFormat::Csv;
}

int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string dir, code, format, dates, file;
  bool dryRun = false, skipUnplaced = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      out << kUsage;
      return Finish(0, false, out, err);
    }
    // A word taken by one of the valued options goes no further.
    if (OptionValue(args, i, "--data", dir) || OptionValue(args, i, "--account", code) ||
        OptionValue(args, i, "--format", format) || OptionValue(args, i, "--dates", dates))
      continue;
    if (a == "--dry-run") dryRun = true;
    else if (a == "--skip-unplaced") skipUnplaced = true;
    else if (file.empty() && !a.empty() && a[0] != '-') file = a;
    else {
      err << "finorama import: unknown argument \"" << a << "\"\n" << kUsage;
      return 2;
    }
  }
  // Only the first problem found is reported. The format and the date order are checked only when
  // given; empty means guess the format, or leave the QIF date order unset.
  std::string wrong = dir.empty()    ? "no data directory (--data DIR)"
                      : code.empty() ? "no account (--account CODE)"
                      : file.empty() ? "no statement file"
                      : !format.empty() && format != "ofx" && format != "qif" && format != "csv"
                          ? "the format \"" + format + "\" is not ofx, qif or csv"
                      : !dates.empty() && dates != "mdy" && dates != "dmy"
                          ? "the date order \"" + dates + "\" is not mdy or dmy"
                          : "";
  if (!wrong.empty()) {
    err << "finorama import: " << wrong << ".\n" << kUsage;
    return 2;
  }
  // Stored settings keep two-character account codes, as DecodeImportSettings requires, so the
  // code is brought to that padded upper-case form before any lookup.
  code = Upper(Pad(code, 2));

  // Whether the lines are on disk: a failure after that must not say otherwise.
  bool recorded = false;
  auto after = [&] { return recorded ? " (the lines were recorded)" : ""; };
  try {
    // The statement is read before the directory is locked, so an unreadable file fails without
    // touching the data.
    const std::string bytes = ReadStatementFile(RealFileSystem(), file);

    DirectoryLock lock;
    if (!lock.Acquire(dir)) {
      err << "finorama import: the data directory " << dir << " is in use by another copy of the program.\n";
      return 1;
    }
    LedgerState st;
    st.DataPath = dir;
    st.DataOpen = 1;
    DataStore ds(st, "", RealFileSystem(), SilentFeedback());
    ds.RecoverJournal();
    st.TodayDate = ds.ReadLastDate();
    const int year = LedgerYear(st);
    // The month comes from the first two characters only when the date text is exactly 10 long.
    // Otherwise it is 0, which the next check rejects, as it rejects a year of 0 or a month
    // outside 1 to 12.
    const int month = st.TodayDate.size() == 10 ? std::atoi(st.TodayDate.substr(0, 2).c_str()) : 0;
    if (year == 0 || month < 1 || month > 12) {
      err << "finorama import: the directory " << dir << " holds no data: LAST.DAT has no date.\n";
      return 1;
    }
    st.CurrentMonth = st.WorkingMonth = month;
    ds.SetBatching(true);
    ds.LoadMonthData();
    ds.ReadDataSet(DataSet::Remind);
    ds.ReadDataSet(DataSet::Taxid);
    st.LastCheckNumber = ds.LastCheckScan();

    AccountRef ref = FindAccount(st, code);
    // Only a bank account or a credit card can take a statement. A wrong code exits with 2, like a
    // command-line mistake.
    if (!ref.IsAccount() || (ref.type != kBankAccount && ref.type != kCreditCard)) {
      err << "finorama import: " << Cp437ToUtf8(code) << " is not a Bank Account or a Credit Card of " << dir << ".\n";
      return 2;
    }
    ImportSettings settings = LoadImportSettings(ds);

    StatementFormat kind = format == "ofx"   ? StatementFormat::Ofx
                           : format == "qif" ? StatementFormat::Qif
                           : format == "csv" ? StatementFormat::Csv
                                             : GuessStatementFormat(file, bytes);
    Statement statement;
    if (kind == StatementFormat::Ofx) {
      statement = ReadOfx(bytes, file);
    } else if (kind == StatementFormat::Qif) {
      QifDates order;
      // Without --dates the reader's default order stays. When the reader sets `ambiguous`, the
      // warning is printed but the import goes on.
      if (dates == "mdy") order.slashOrder = DateOrder::MonthDayYear;
      if (dates == "dmy") order.slashOrder = DateOrder::DayMonthYear;
      statement = ReadQif(bytes, file, order);
      if (order.ambiguous) err << "finorama import: the dates of " << file << " may be month/day or day/month; give --dates mdy or --dates dmy.\n";
    } else {
      // A CSV file carries no column layout of its own, so a mapping must already be stored under
      // this padded code.
      auto m = settings.csvMappings.find(code);
      if (m == settings.csvMappings.end()) {
        err << "finorama import: no CSV columns are stored for " << Cp437ToUtf8(code)
            << "; import a CSV statement into it once from the File menu's \"Import statement...\".\n";
        return 1;
      }
      statement = ReadCsv(bytes, m->second, file);
    }
    // An OFX id already tied to a different entry account stops the import. An id not yet known is
    // accepted, and it is tied to `code` only after the unplaced and dry-run exits.
    if (!statement.accountId.empty()) {
      auto known = settings.accountIds.find(statement.accountId);
      if (known != settings.accountIds.end() && known->second != code) {
        err << "finorama import: the statement's account " << statement.accountId << " was imported into "
            << Cp437ToUtf8(known->second) << " before, not " << Cp437ToUtf8(code) << ".\n";
        return 1;
      }
    }

    YearTransactions history = ReadYearTransactions(st, ds);
    std::vector<ImportLine> lines = ProposeImport(st, settings, history, code, statement);
    int unplaced = 0;
    for (const ImportLine& l : lines) {
      out << Cp437ToUtf8(ListLine(st, l)) << "\n";
      // A line is unplaced when it is blocked and either would be kept or came with a read
      // problem. A blocked line the proposal already drops is not counted.
      if (!l.blocked.empty() && (l.keep || !l.source.problem.empty())) ++unplaced;
    }
    if (unplaced > 0 && !skipUnplaced) {
      err << "finorama import: " << unplaced << (unplaced == 1 ? " line" : " lines")
          << " could not be placed; nothing was recorded (--skip-unplaced records the others).\n";
      // Status 4 still goes through Finish, so a lost listing is reported too.
      return Finish(4, false, out, err);
    }
    if (dryRun) {
      out << "Dry run: nothing was recorded.\n";
      return Finish(0, false, out, err);
    }
    if (!statement.accountId.empty()) settings.accountIds[statement.accountId] = code;
    NoSpeaker speaker;
    // The import is one action of the year's history: the program's Ctrl-Z
    // takes it back.
    ds.KeepHistory(LocalTimeText);
    ds.NameAction("import " + BaseOf(file) + " into " + code);
    try {
      // `recorded` turns true only after SaveChangedData and Checkpoint both return, so a throw
      // from either still reports that nothing was recorded.
      ImportOutcome outcome = RecordImport(st, ds, speaker, code, lines, settings, statement.balanceDate);
      ds.SaveChangedData();
      ds.Checkpoint();
      recorded = true;
      for (const std::string& s : DescribeOutcome(outcome, st, code, statement)) out << Cp437ToUtf8(s) << "\n";
    } catch (...) {
      // Unsaved changes are dropped and the exception goes on to the handlers below. Only AppError
      // and bad_alloc are caught there; anything else leaves RunImport.
      ds.DiscardUnsaved();
      throw;
    }
    return Finish(0, true, out, err);
  } catch (const AppError& e) {
    err << "finorama import: " << Cp437ToUtf8(e.what()) << after() << "\n";
    return 1;
  } catch (const std::bad_alloc&) {
    // Without recording, this message says so outright; the AppError message adds nothing in that
    // case.
    err << "finorama import: out of memory" << (recorded ? after() : "; nothing was recorded") << ".\n";
    return 1;
  }
}

}  // namespace fin
