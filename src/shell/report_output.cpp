#include "shell/report_output.h"

#include <vector>

#include "base/dates.h"
#include "base/error.h"
#include "base/text.h"
#include "model/form_numbers.h"
#include "platform/keys.h"
#include "platform/pdf_pages.h"
#include "reports/report_pages.h"
#include "shell/app.h"
#include "shell/transfer.h"
#include "store/atomic_store.h"
#include "ui/form.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace fin {

namespace {

// Where the lines go: the printer, or a file opened here and closed however
// the output ends.
class Destination {
 public:
  virtual ~Destination() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Close() = 0;
};

class PrinterDestination : public Destination {
 public:
  explicit PrinterDestination(Printer& printer) : printer_(printer) {}
  void Write(std::string_view bytes) override { printer_.Write(bytes); }
  void Close() override { printer_.Close(); }

 private:
  Printer& printer_;
};

// A .PRN file and its .PDF form, the pages as printing makes them: the lines
// are collected and both files are written whole at the end, atomically, so a
// failed write never leaves a half file and F9 simply writes them again (an
// existing file of the name is replaced only then).
class FileDestination : public Destination {
 public:
  FileDestination(FileSystem& fs, std::string path, std::string pdfPath)
      : fs_(fs), path_(std::move(path)), pdfPath_(std::move(pdfPath)) {}
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  void Close() override {
    WriteFileAtomically(fs_, path_, bytes_);
    WriteFileAtomically(fs_, pdfPath_, PrinterStreamPdf(JobKind::Report, bytes_));
  }

 private:
  FileSystem& fs_;
  std::string path_;
  std::string pdfPath_;
  std::string bytes_;
};

// Looks at the keyboard without waiting: true when Esc was pressed. The first
// other key typed meanwhile is kept for the program to read later; the
// keyboard is looked at all the same, so that an Esc after it still ends the
// output (further keys typed during the output are not kept).
bool EscPressed(App& app) {
  std::string key = app.platform.keyboard.ReadKey(0);
  if (key == keys::kEsc) return true;
  if (!key.empty() && app.ui.PendingKey.empty()) app.ui.PendingKey = key;
  return false;
}

void SendPages(App& app, Destination& out, const std::vector<OutputLine>& pages) {
  for (size_t i = 0; i < pages.size(); ++i) {
    const OutputLine& line = pages[i];
    app.Retry([&] { out.Write(line.text + "\r\n"); });
    if (line.reportLine && i + 1 < pages.size() && EscPressed(app)) {
      // Esc: this was the last line; the closing form feed still goes out.
      app.Retry([&] { out.Write(pages.back().text + "\r\n"); });
      return;
    }
  }
}

}  // namespace

std::string ReportFileName(std::string_view typed) {
  std::string name = Trim(typed);
  if (name.empty() || name == "." || name == "..") return "";
  for (unsigned char c : name) {
    if (c < 32 || c == 127) return "";
    for (char bad : std::string_view("/\\:*?\"<>|"))
      if (c == static_cast<unsigned char>(bad)) return "";
  }
  return name + ".PRN";
}

void OutputReport(App& app, int item) {
  Ui& ui = app.ui;
  LedgerState& st = app.st;
  // The heading lives on screen row 2 only: read it before any window covers it.
  std::string headerRow = ui.Screen().Text(2);
  std::string month =
      st.WorkingMonth >= 1 && st.WorkingMonth <= 12 ? MonthNames[static_cast<size_t>(st.WorkingMonth)] : "";
  const std::string year = Trim(DateTextsOf(st.TodayDate).year);
  std::vector<OutputLine> pages = ReportPages(st, headerRow, PrintedTitle(st.ReportKind, month, year));

  if (item == 12) {
    std::vector<std::string> labels{"Enter a file name :", "(do NOT include a file extension)"};
    std::vector<std::string> values{std::string(11, ' '), ""};
    std::string key;
    std::string name;
    for (;;) {
      RunForm(ui, labels, values, key, kReportFileForm);
      if (key == keys::kEsc || ui.MenuKeyPressed != MenuExit::None) return;
      name = ReportFileName(values[0]);
      if (!name.empty()) break;
      ui.ErrorBeep();
      ui.Alert("Please type a file name of letters and digits, without a path.", kMessageForm);
    }
    const std::string base = app.reportDir + "/" + name.substr(0, name.size() - 4);
    FileDestination file(app.fs, base + ".PRN", base + ".PDF");
    ui.ShowStatusLine("Outputting Data to " + name + ".  Press 'Esc' to cancel. . .");
    app.platform.console.Flush();
    SendPages(app, file, pages);
    app.Retry([&] { file.Close(); });
    const std::string said = "The report was written to ", also = " and .PDF.";
    ui.ShowStatusLine(said + PathForMessage(base + ".PRN", 78 - said.size() - also.size()) + also);
    Pause(ui, 2);
    return;
  }

  if (Confirm(ui, "Print when ready. . .", "PRINT", kPrintWhenReadyForm) == 0) return;
  ui.ShowStatusLine("Printing.  Press 'Esc' to cancel. . .");
  app.platform.console.Flush();
  PrinterDestination printer(app.platform.printer);
  app.platform.printer.StartJob(JobKind::Report);
  app.Retry([&] { printer.Write(kPrinterCharTable); });
  SendPages(app, printer, pages);
  app.Retry([&] { printer.Close(); });
}

}  // namespace fin
