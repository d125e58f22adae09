/*
 * Collects a print job's bytes and, when the job is closed, hands them to the target the
 * FINORAMA_PRINTER setting names: PDF pages drawn from the bytes, saved as a file or queued with
 * lp, or the bytes as they are, appended to a file, piped to a shell command or queued with lp -o
 * raw. ChoosePrinter turns the setting into a PrinterTarget, read at the first Write of each job
 * unless the target is fixed. Commands go through Run, which feeds the job from an unlinked
 * temporary file and may stop waiting when the watch says so, leaving the process to be reaped by
 * a later Run. Failures are thrown as AppError with device codes, and Label jobs carry the sheet
 * position from one job to the next.
 */
#include "platform/printer_queue.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/error.h"
#include "platform/pdf_pages.h"
#include "platform/printed_pages.h"

namespace fin {
namespace {

// Strips only spaces and tabs from both ends; an empty or all-blank string gives an empty one.
std::string Trimmed(std::string_view s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

[[noreturn]] void Fail(const std::string& what) { throw AppError(err::kDeviceFault, what); }

// Loops because write may take only part of the bytes; a write interrupted by a signal is retried,
// and any other error throws with `what` as its prefix.
void WriteAll(int fd, std::string_view bytes, const std::string& what) {
  const char* p = bytes.data();
  size_t n = bytes.size();
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      Fail(what + ": " + std::strerror(errno));
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

// O_APPEND keeps earlier jobs in the file. A failed write closes the descriptor before the error
// goes on, and a failing close is reported too, since written data can still be lost there.
void AppendToFile(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) Fail("printer file " + path + ": " + std::strerror(errno));
  try {
    WriteAll(fd, bytes, "printer file " + path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) Fail("printer file " + path + ": " + std::strerror(errno));
}

// An unnamed file holding `bytes`, read from its start: a job's bytes for a
// command, which then has all of them whether or not the program waits.
int JobFile(std::string_view bytes) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/finorama-print-XXXXXX";
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) Fail(std::string("printer job file: ") + std::strerror(errno));
  ::unlink(pattern.c_str());
  // The name was removed right after creation, so the file disappears once the last descriptor on
  // it closes, the command's copy included.
  try {
    WriteAll(fd, bytes, "printer job file");
  } catch (...) {
    ::close(fd);
    throw;
  }
  // Rewound so the command reads from the first byte; Run later reads this shared position to see
  // how far the command got.
  if (::lseek(fd, 0, SEEK_SET) != 0) {
    int e = errno;
    ::close(fd);
    Fail(std::string("printer job file: ") + std::strerror(e));
  }
  return fd;
}

// The name a job of the kind goes by: in a PDF file's name and lp's title.
std::string JobName(JobKind kind) {
  switch (kind) {
    case JobKind::Report: return "report";
    case JobKind::Graph: return "graph";
    case JobKind::Check: return "check";
    case JobKind::Envelope: return "envelope";
    case JobKind::Label: return "labels";
  }
  return "report";
}

std::string Lower(std::string s) {
  // The cast to unsigned char keeps bytes above 127 in range for tolower.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// How long a command may take before the watch is asked: a command that
// finishes at once leaves the keyboard alone.
constexpr long kUnwatchedNanoseconds = 200'000'000;
// Naps of 10 ms: a command is polled 20 times before the watch is first asked.
constexpr long kPollNanoseconds = 10'000'000;

}  // namespace

std::string FindProgram(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path && *path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // `<=` lets a trailing colon yield a last, empty entry, which like any empty entry means the
  // current directory: "/usr/bin:" tries /usr/bin, then ".". Only a regular, executable file
  // counts, so a directory of that name is passed over.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (dir.empty()) dir = ".";
    std::string candidate = dir + "/" + std::string(name);
    struct stat st;
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
    start = end + 1;
  }
  return {};
}

PrinterTarget ChoosePrinter(const char* setting, const std::string& lpPath) {
  PrinterTarget t;
  std::string s = Trimmed(setting ? setting : "");
  // No setting: lp's default queue with PDF pages, or None when lp was not found.
  if (s.empty()) {
    if (!lpPath.empty()) {
      t.kind = PrinterTarget::Lp;
      t.path = lpPath;
    }
    return t;
  }
  if (s[0] == '|') {
    t.command = Trimmed(std::string_view(s).substr(1));
    if (!t.command.empty()) t.kind = PrinterTarget::Command;
    return t;
  }
  // rfind from position 0 can only match at the start, so this is a prefix test.
  if (s.rfind("file:", 0) == 0) {
    t.path = s.substr(5);
    if (!t.path.empty()) t.kind = PrinterTarget::File;
    return t;
  }
  if (s.rfind("pdf:", 0) == 0) {
    t.path = Trimmed(std::string_view(s).substr(4));
    if (t.path.empty()) return t;
    t.kind = PrinterTarget::Pdf;
    // A name ending in .pdf is the file; anything else is a directory.
    t.directory = !(t.path.size() > 4 && Lower(t.path.substr(t.path.size() - 4)) == ".pdf");
    while (t.directory && t.path.size() > 1 && t.path.back() == '/') t.path.pop_back();
    return t;
  }
  // After "raw:" the rest is treated like any other name: a CUPS destination, or the default queue
  // when empty, usable only when lp was found.
  if (s.rfind("raw:", 0) == 0) {
    t.raw = true;
    s = Trimmed(std::string_view(s).substr(4));
  }
  if (!lpPath.empty()) {
    t.kind = PrinterTarget::Lp;
    t.path = lpPath;
    t.destination = s;
  }
  return t;
}

std::string PdfDirectory(const char* setting) {
  PrinterTarget t = ChoosePrinter(setting, "");
  if (t.kind != PrinterTarget::Pdf) return {};
  if (t.directory) return t.path;
  size_t slash = t.path.rfind('/');
  // "pdf:a.pdf" gives ".", "pdf:/a.pdf" gives "/", "pdf:x/a.pdf" gives "x".
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : t.path.substr(0, slash);
}

void QueuePrinter::Write(std::string_view bytes) {
  // failed_ stays true only after a Close whose Send threw, so a Write after such a Close drops
  // the kept job.
  if (failed_) {
    // The last job failed and was given up: this is a new one.
    job_.clear();
    failed_ = false;
    started_ = false;
  }
  if (!started_) {
    // The target is read once per job, at its first Write, so a changed environment takes effect
    // with the next job.
    if (!fixed_) target_ = ChoosePrinter(std::getenv("FINORAMA_PRINTER"), FindProgram("lp"));
    if (target_.kind == PrinterTarget::None)
      throw AppError(err::kDeviceTimeout,
                     "No printer was found: install the lp command of CUPS, or set FINORAMA_PRINTER to a "
                     "printer's name, to pdf:DIRECTORY to save PDF files, or to raw:NAME for an ESC/P printer.");
    started_ = true;
    // The kind given by the last StartJob is fixed for the job here; a StartJob during the job
    // affects only the next one.
    kind_ = nextKind_;
  }
  job_.append(bytes);
}

int QueuePrinter::Run(const std::vector<std::string>& args, std::string_view job) {
  ReapLeftCommands();
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The job goes through a file, not a pipe, so the command gets all of it even when the program
  // stops waiting, and the file position shows how much it read.
  int input = JobFile(job);
  pid_t pid = ::fork();
  if (pid < 0) {
    int e = errno;
    ::close(input);
    Fail(std::string("printer command: ") + std::strerror(e));
  }
  if (pid == 0) {
    // Only async-signal-safe calls until exec.
    ::dup2(input, 0);
    // Its output thrown away: it must not write over the screen.
    int null = ::open("/dev/null", O_WRONLY);
    // Without /dev/null the command keeps the program's own output streams.
    if (null >= 0) {
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    ::signal(SIGPIPE, SIG_DFL);
    // Ignored signals and the blocked mask survive exec, so SIGPIPE is reset and every signal
    // unblocked for the command.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // The command's input shares its read position with `input`: once the
  // command ended, that position tells whether it took the whole job.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{input};
  int status = 0;
  long waited = 0;
  for (;;) {
    // With a watch, waitpid does not block, so the loop can nap and ask the watch; without one it
    // blocks until the command ends.
    pid_t done = ::waitpid(pid, &status, watch_ ? WNOHANG : 0);
    if (done == pid) break;
    if (done < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    // For the first 200 ms the loop only naps in 10 ms steps; after that it asks the watch on each
    // turn instead of napping.
    if (waited < kUnwatchedNanoseconds) {
      timespec nap{0, kPollNanoseconds};
      ::nanosleep(&nap, nullptr);
      waited += kPollNanoseconds;
      continue;
    }
    bool keepWaiting = true;
    try {
      keepWaiting = watch_();
    } catch (...) {
      // The process is remembered before the exception leaves, so a later Run reaps it.
      left_.push_back(pid);
      throw;
    }
    if (!keepWaiting) {
      // The command has the whole job; it finishes without the program.
      left_.push_back(pid);
      return 0;
    }
  }
  if (::lseek(input, 0, SEEK_CUR) < static_cast<off_t>(job.size())) return -1;  // not all of the job was taken
  // A command ended by a signal gives -1; one whose execv failed exits with 127; Send treats
  // either as a failure.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void QueuePrinter::ReapLeftCommands() {
  std::vector<int> running;
  for (int pid : left_) {
    int status = 0;
    // waitpid gives 0 for a child still running; ended ones are reaped by this call and dropped.
    if (::waitpid(pid, &status, WNOHANG) == 0) running.push_back(pid);
  }
  left_ = std::move(running);
}

void QueuePrinter::Close() {
  if (!started_) return;
  // Set before Send so that if Send throws it stays true, keeping started_ and job_ for another
  // Close while the next Write starts afresh; on success every flag resets and the next job
  // defaults to Report.
  failed_ = true;
  Send();
  failed_ = false;
  started_ = false;
  job_.clear();
  nextKind_ = JobKind::Report;
}

void QueuePrinter::SavePdf(const std::string& pdf) {
  if (!target_.directory) {
    // Written beside the file and renamed over it: never half a document.
    std::string temporary = target_.path + ".part";
    ::unlink(temporary.c_str());
    // The .part file is removed first so a leftover from an earlier try is not appended to.
    try {
      AppendToFile(temporary, pdf);
    } catch (...) {
      ::unlink(temporary.c_str());
      throw;
    }
    // rename replaces the target in one step, so a reader sees either the old file or the new one.
    if (::rename(temporary.c_str(), target_.path.c_str()) != 0) {
      int e = errno;
      ::unlink(temporary.c_str());
      Fail("printer file " + target_.path + ": " + std::strerror(e));
    }
    if (notice_) notice_(target_.path);
    return;
  }
  // The first free name of the kind: a file is never written over.
  for (int n = 1; n < 100000; ++n) {
    char number[16];
    // "-%03d" gives report-001.pdf up to -999, then more digits, such as report-1000.pdf.
    std::snprintf(number, sizeof number, "-%03d.pdf", n);
    std::string path = target_.path + "/" + JobName(kind_) + number;
    // O_EXCL makes the open fail with EEXIST on a taken name instead of writing over it, even when
    // another process takes that name meanwhile.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) Fail("printer directory " + target_.path + ": " + std::strerror(errno));
    try {
      WriteAll(fd, pdf, "printer file " + path);
    } catch (...) {
      ::close(fd);
      ::unlink(path.c_str());
      throw;
    }
    if (::close(fd) != 0) {
      int e = errno;
      ::unlink(path.c_str());
      Fail("printer file " + path + ": " + std::strerror(e));
    }
    if (notice_) notice_(path);
    return;
  }
  // Reached once all 99999 names are taken.
  Fail("printer directory " + target_.path + " is full");
}

void QueuePrinter::Send() {
  // An empty job sends nothing: no file is written and lp is not run.
  if (job_.empty()) return;
  // PDF pages for a pdf: target and for lp unless raw; files, commands and raw lp get the bytes as
  // written.
  const bool pages = target_.kind == PrinterTarget::Pdf || (target_.kind == PrinterTarget::Lp && !target_.raw);
  if (pages) {
    std::string pdf = PrinterStreamPdf(kind_, job_, nextLabel_);
    if (target_.kind == PrinterTarget::Pdf) {
      SavePdf(pdf);
    } else {
      std::vector<std::string> args{target_.path, "-s", "-t", "FINORAMA " + JobName(kind_), "-o",
                                    "document-format=application/pdf"};
      if (!target_.destination.empty()) {
        args.push_back("-d");
        args.push_back(target_.destination);
      }
      if (Run(args, pdf) != 0) Fail("lp could not queue the print job");
    }
    // Advanced only after a successful hand-over, wrapping around the 30-label sheet: starting at
    // 25 with 8 labels used gives 33 % 30 = 3 on the next sheet.
    if (kind_ == JobKind::Label)
      nextLabel_ = (nextLabel_ + LayOutPages(kind_, job_, nextLabel_).labelsUsed) % kLabelsPerSheet;
    return;
  }
  switch (target_.kind) {
    case PrinterTarget::File:
      AppendToFile(target_.path, job_);
      return;
    case PrinterTarget::Command: {
      // The setting's text goes to the shell, so pipes and arguments in it work; execv needs a
      // path, hence /bin/sh.
      int status = Run({"/bin/sh", "-c", target_.command}, job_);
      if (status != 0) Fail("printer command failed: " + target_.command);
      return;
    }
    case PrinterTarget::Lp: {
      std::vector<std::string> args{target_.path, "-s", "-o", "raw"};
      if (!target_.destination.empty()) {
        args.push_back("-d");
        args.push_back(target_.destination);
      }
      int status = Run(args, job_);
      if (status != 0) Fail("lp could not queue the print job");
      return;
    }
    case PrinterTarget::Pdf:
    case PrinterTarget::None:
      throw AppError(err::kDeviceTimeout, "printer does not respond");
  }
}

}  // namespace fin
