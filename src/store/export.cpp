/*
 * Reads one year of a data directory and writes it to standard output as CSV or as a journal.
 * LAST.DAT's date gives the year and the last run's month, and then each month's account and
 * transaction files are read. RunExport takes the directory lock first. When it gets the lock, it
 * reads the journal through so that its file images stand in for the bytes on disk. When another
 * copy holds the lock and a journal is present, it refuses to run. For the journal format,
 * JournalDisagreements must come back empty before anything is written.
 */
#include "store/export.h"

#include <algorithm>

#include "base/dates.h"
#include "base/error.h"
#include "base/text.h"
#include "store/file_names.h"
#include "store/directory_lock.h"
#include "store/file_problems.h"
#include "store/journal.h"
#include "store/year_files.h"

namespace fin {

namespace {

constexpr const char* kExportUsage = "usage: finorama export --data DIR [--format csv|journal]\n";

// Disagreements shown before the rest are only counted.
constexpr size_t kDisagreementsShown = 20;

struct LastRun {
  int month = 0;
  int year = 0;
};

// The month and year of the last run's date MM-DD-YYYY; year 0 when the text is no date.
LastRun LastRunOf(const std::string& date) {
  // Tests that the `n` characters from `at` are ASCII digits.
  auto digits = [&](size_t at, size_t n) {
    for (size_t i = at; i < at + n; ++i)
      if (date[i] < '0' || date[i] > '9') return false;
    return true;
  };
  // The size test comes first, so `digits` never indexes past the end. For example, "03-15-1994"
  // passes, while "3-15-1994" fails on its size and returns year 0.
  if (date.size() != 10 || !digits(0, 2) || date[2] != '-' || !digits(3, 2) || date[5] != '-' || !digits(6, 4)) return {};
  const DateParts parts = SplitDate(date);
  // A well-formed text with an impossible month, such as "13-01-1994", also yields year 0.
  if (parts.month < 1 || parts.month > 12) return {};
  return {parts.month, parts.year};
}

}  // namespace

ExportData ReadExportData(FileSystem& fs, const std::string& dataDir,
                          const std::map<std::string, std::string>* images) {
  CheckDirectory(fs, dataDir, "data directory");
  // Resolves the name without regard to case, then prefers the journal's image of that path over
  // the file on disk. A file that is absent from both reads as empty bytes.
  auto image = [&](const std::string& name, size_t length) {
    const std::string path = ResolveFile(fs, dataDir, name);
    if (images) {
      if (auto found = images->find(path); found != images->end()) return RecordImage(found->second, length);
    }
    return RecordImage(fs.Read(path).value_or(std::string()), length);
  };
  ExportData data;
  // A missing or empty LAST.DAT reads as text that is no date, so it ends in the error below.
  LastRun last = LastRunOf(image(kLastFile, kLastRecord).Get(1));
  data.year = last.year;
  data.lastMonth = last.month;
  if (data.year == 0)
    throw AppError(err::kFileNotFound, "The directory " + dataDir + " holds no data: LAST.DAT has no date.");
  // One collector serves all 24 decodes. Decoding goes on past damage, and only the first problem
  // noted is thrown, after every month is read.
  FileProblems problems;
  for (int m = 1; m <= 12; ++m) {
    std::string accounts = MonthFileName(m, kAccountSuffix);
    std::string transactions = MonthFileName(m, kTransactionSuffix);
    // Months are indexed 1 to 12, and slot 0 is left unused.
    ExportMonth& month = data.months[static_cast<size_t>(m)];
    month.accounts = DecodeAccountFile(image(accounts, kMonthRecord), accounts, problems);
    month.transactions = DecodeTransactionFile(image(transactions, kMonthRecord), transactions, problems);
  }
  problems.ThrowIfAny();
  return data;
}

int RunExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string dir;
  std::string format = "csv";
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Any word that neither option takes ends the run with exit code 2.
    if (OptionValue(args, i, "--data", dir) || OptionValue(args, i, "--format", format)) continue;
    err << "finorama export: unknown argument \"" << a << "\"\n" << kExportUsage;
    return 2;
  }
  // The format defaults to csv, so only a missing --data or an unknown format reaches this usage
  // error.
  if (dir.empty() || (format != "csv" && format != "journal")) {
    err << kExportUsage;
    return 2;
  }
  try {
    FileSystem& fs = RealFileSystem();
    DirectoryLock lock;
    std::map<std::string, std::string> images;
    // Without the lock and without a journal, the images map stays empty and every file is read
    // from disk.
    if (lock.Acquire(dir)) {
      images = Journal::ReadThrough(fs, dir);
    } else if (Journal::Present(fs, dir)) {
      // The copy that has it open may be writing: its files are not to be read now.
      err << "finorama export: the data directory " << dir << " is in use by another copy of the program, and its "
          << "journal " << kJournalFile << " holds changes not yet in its files; export it once that copy has saved.\n";
      return 1;
    }
    ExportData data = ReadExportData(fs, dir, &images);
    if (format == "journal") {
      // A journal that would give other balances than the files is not written.
      std::vector<std::string> disagreements = JournalDisagreements(data);
      if (!disagreements.empty()) {
        err << "finorama export: the journal would not agree with the account files of " << dir << ":\n";
        // At most 20 lines are shown. For 25 disagreements, 20 are listed and then "and 5 more".
        for (size_t i = 0; i < std::min(disagreements.size(), kDisagreementsShown); ++i)
          err << "  " << disagreements[i] << "\n";
        if (disagreements.size() > kDisagreementsShown)
          err << "  and " << disagreements.size() - kDisagreementsShown << " more\n";
        return 3;
      }
    }
    // Output starts only after every check has passed, so a refused or failed run writes nothing
    // to `out`.
    out << (format == "csv" ? ExportCsv(data) : ExportJournal(data));
    out.flush();
    // A stream that failed while writing or flushing gives exit code 1.
    return out ? 0 : 1;
  } catch (const AppError& e) {
    // Only AppError becomes exit code 1 here, and any other exception propagates.
    err << "finorama export: " << e.what() << " (error " << e.Code() << ")\n";
    return 1;
  }
}

}  // namespace fin
