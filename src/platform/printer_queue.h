#pragma once
// LPT1 as a printer queue. The bytes of a job are collected and handed over
// when the job ends (Close). By default the job is drawn as PDF pages (the
// paper of its kind: see printed_pages.h) and given to the default CUPS queue
// with `lp`, so that any printer CUPS knows prints it. The environment
// variable FINORAMA_PRINTER can name instead
//   name          a CUPS printer, given to lp as its destination (PDF)
//   pdf:DIR       a directory each job is saved in as a new PDF file
//                 (report-001.pdf, check-001.pdf, envelope-..., labels-...,
//                 graph-...)
//   pdf:FILE.pdf  a PDF file each job replaces
//   raw: or raw:name  the printer's own bytes (Epson ESC/P), unconverted, to
//                 the default CUPS queue or to the named one (`lp -o raw`),
//                 for a dot-matrix printer
//   |command      a command of the user's that reads the job's bytes on its input
//   file:/path    a file the job's bytes are appended to
// Without lp and without a setting the printer does not respond.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"

namespace fin {

struct PrinterTarget {
  enum Kind { None, Lp, Command, File, Pdf } kind = None;
  std::string path;         // lp's path, the file, or the PDF file or directory
  std::string command;      // the user's command line
  std::string destination;  // lp's printer, empty for the default one
  bool raw = false;         // Lp: the bytes as they are instead of PDF pages
  bool directory = false;   // Pdf: `path` is a directory
};

// The target a setting names; `lpPath` is where lp was found (empty: nowhere).
PrinterTarget ChoosePrinter(const char* setting, const std::string& lpPath);
// The path of an executable program found on PATH, or empty.
std::string FindProgram(std::string_view name);

// The directory PDF files are saved in when a FINORAMA_PRINTER setting names
// one (pdf:DIR, or the directory of pdf:FILE.pdf); pictures are saved there
// too. Empty when printing goes elsewhere.
std::string PdfDirectory(const char* setting);

class QueuePrinter : public Printer {
 public:
  // Reads FINORAMA_PRINTER and looks for lp at the start of every job.
  QueuePrinter() = default;
  // Always prints to `target` (for tests).
  explicit QueuePrinter(PrinterTarget target) : fixed_(true), target_(std::move(target)) {}

  void StartJob(JobKind kind) override { nextKind_ = kind; }
  // Throws AppError (device) when there is no printer to send to.
  void Write(std::string_view bytes) override;
  // Hands the job over. Throws AppError (device fault) when the command fails
  // or the file cannot be written; the job is kept, so calling Close again
  // retries it, while a Write instead starts a new job.
  void Close() override;
  void SetSendingWatch(std::function<bool()> watch) override { watch_ = std::move(watch); }
  void SetSavedNotice(std::function<void(const std::string& path)> notice) override { notice_ = std::move(notice); }

 private:
  void Send();
  void SavePdf(const std::string& pdf);
  // Runs `args` with `input` on its standard input: its exit status, -1 when
  // it could not be run, or 0 once the watch stopped the waiting.
  int Run(const std::vector<std::string>& args, std::string_view input);
  // Collects the commands that were left to finish on their own.
  void ReapLeftCommands();

  bool fixed_ = false;
  PrinterTarget target_;
  std::string job_;
  JobKind nextKind_ = JobKind::Report;
  JobKind kind_ = JobKind::Report;
  int nextLabel_ = 0;  // the place on the label sheet of the next label
  bool started_ = false;
  bool failed_ = false;
  std::function<bool()> watch_;
  std::function<void(const std::string&)> notice_;
  std::vector<int> left_;  // process ids of commands no longer waited for
};

}  // namespace fin
