#include "platform/printer_queue.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/error.h"

namespace fin {
namespace {

std::string Trimmed(std::string_view s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

[[noreturn]] void Fail(const std::string& what) { throw AppError(err::kDeviceFault, what); }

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

// Runs `argv` with `input` on its standard input, its output thrown away (it
// must not write over the screen); returns its exit status, or -1.
int RunWithInput(const std::vector<std::string>& args, std::string_view input) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) Fail(std::string("printer pipe: ") + std::strerror(errno));
  pid_t pid = ::fork();
  if (pid < 0) {
    int e = errno;
    ::close(fds[0]);
    ::close(fds[1]);
    Fail(std::string("printer command: ") + std::strerror(e));
  }
  if (pid == 0) {
    // Only async-signal-safe calls until exec.
    ::dup2(fds[0], 0);
    int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    ::signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(fds[0]);
  // A command that stops reading must not kill the program with SIGPIPE.
  sigset_t pipeSet, oldSet;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipeSet, &oldSet);
  const char* p = input.data();
  size_t n = input.size();
  while (n > 0) {
    ssize_t w = ::write(fds[1], p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      break;  // EPIPE: the command ended; its status tells
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  ::close(fds[1]);
  sigset_t pending;
  sigpending(&pending);
  if (sigismember(&pending, SIGPIPE)) {
    timespec zero{0, 0};
    sigtimedwait(&pipeSet, nullptr, &zero);
  }
  ::pthread_sigmask(SIG_SETMASK, &oldSet, nullptr);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (n > 0) return -1;  // not all of the job was taken
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string FindProgram(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path && *path ? path : "/usr/bin:/bin";
  size_t start = 0;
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
  if (s.rfind("file:", 0) == 0) {
    t.path = s.substr(5);
    if (!t.path.empty()) t.kind = PrinterTarget::File;
    return t;
  }
  if (!lpPath.empty()) {
    t.kind = PrinterTarget::Lp;
    t.path = lpPath;
    t.destination = s;
  }
  return t;
}

void QueuePrinter::Write(std::string_view bytes) {
  if (failed_) {
    // The last job failed and was given up: this is a new one.
    job_.clear();
    failed_ = false;
    started_ = false;
  }
  if (!started_) {
    if (!fixed_) target_ = ChoosePrinter(std::getenv("FINORAMA_PRINTER"), FindProgram("lp"));
    if (target_.kind == PrinterTarget::None)
      throw AppError(err::kDeviceTimeout,
                     "No printer was found: set FINORAMA_PRINTER to a printer's name, to |COMMAND or to "
                     "file:NAME, or install the lp command.");
    started_ = true;
  }
  job_.append(bytes);
}

void QueuePrinter::Close() {
  if (!started_) return;
  failed_ = true;
  Send();
  failed_ = false;
  started_ = false;
  job_.clear();
}

void QueuePrinter::Send() {
  if (job_.empty()) return;
  switch (target_.kind) {
    case PrinterTarget::File:
      AppendToFile(target_.path, job_);
      return;
    case PrinterTarget::Command: {
      int status = RunWithInput({"/bin/sh", "-c", target_.command}, job_);
      if (status != 0) Fail("printer command failed: " + target_.command);
      return;
    }
    case PrinterTarget::Lp: {
      std::vector<std::string> args{target_.path, "-s", "-o", "raw"};
      if (!target_.destination.empty()) {
        args.push_back("-d");
        args.push_back(target_.destination);
      }
      int status = RunWithInput(args, job_);
      if (status != 0) Fail("lp could not queue the print job");
      return;
    }
    case PrinterTarget::None:
      throw AppError(err::kDeviceTimeout, "printer does not respond");
  }
}

}  // namespace fin
