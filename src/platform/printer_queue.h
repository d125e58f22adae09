#pragma once
// LPT1 as a printer queue. The bytes of a job are collected and handed over
// when the job ends (Close): by default to the CUPS command `lp -o raw`; the
// environment variable FINORAMA_PRINTER can name instead
//   |command      a command of the user's that reads the job on its input
//   file:/path    a file the job's bytes are appended to
//   name          a CUPS printer, given to lp as its destination
// Without lp and without a setting the printer does not respond.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"

namespace fin {

struct PrinterTarget {
  enum Kind { None, Lp, Command, File } kind = None;
  std::string path;         // lp's path, or the file
  std::string command;      // the user's command line
  std::string destination;  // lp's printer, empty for the default one
};

// The target a setting names; `lpPath` is where lp was found (empty: nowhere).
PrinterTarget ChoosePrinter(const char* setting, const std::string& lpPath);
// The path of an executable program found on PATH, or empty.
std::string FindProgram(std::string_view name);

class QueuePrinter : public Printer {
 public:
  // Reads FINORAMA_PRINTER and looks for lp at the start of every job.
  QueuePrinter() = default;
  // Always prints to `target` (for tests).
  explicit QueuePrinter(PrinterTarget target) : fixed_(true), target_(std::move(target)) {}

  // Throws AppError (device) when there is no printer to send to.
  void Write(std::string_view bytes) override;
  // Hands the job over. Throws AppError (device fault) when the command fails
  // or the file cannot be written; the job is kept, so calling Close again
  // retries it, while a Write instead starts a new job.
  void Close() override;
  void SetSendingWatch(std::function<bool()> watch) override { watch_ = std::move(watch); }

 private:
  void Send();
  // Runs `args` with the job on its standard input: its exit status, -1 when
  // it could not be run, or 0 once the watch stopped the waiting.
  int Run(const std::vector<std::string>& args);
  // Collects the commands that were left to finish on their own.
  void ReapLeftCommands();

  bool fixed_ = false;
  PrinterTarget target_;
  std::string job_;
  bool started_ = false;
  bool failed_ = false;
  std::function<bool()> watch_;
  std::vector<int> left_;  // process ids of commands no longer waited for
};

}  // namespace fin
