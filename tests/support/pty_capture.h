#pragma once
// A pseudo-terminal for running the terminal backend without a real one:
// the backend writes to the slave side, a thread collects every byte that
// comes out of the master side, and tests type by writing to the master.

#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace fin::testing {

class PtyCapture {
 public:
  explicit PtyCapture(int rows = 25, int cols = 80) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty failed");
    in_ = fdopen(dup(slave_), "r");
    out_ = fdopen(dup(slave_), "w");
    reader_ = std::thread([this] { Drain(); });
  }
  ~PtyCapture() {
    stop_ = true;
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    ::close(slave_);
    reader_.join();
    ::close(master_);
  }
  PtyCapture(const PtyCapture&) = delete;
  PtyCapture& operator=(const PtyCapture&) = delete;

  FILE* In() const { return in_; }
  FILE* Out() const { return out_; }
  int Slave() const { return slave_; }
  int Master() const { return master_; }

  // Types bytes as if from the keyboard.
  void Type(const std::string& bytes) {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      throw std::runtime_error("pty write failed");
  }
  void Resize(int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &ws);
  }
  // Waits until nothing more has arrived for a moment; returns everything since the last Take.
  std::string Take() {
    using namespace std::chrono;
    auto deadline = steady_clock::now() + seconds(3);
    size_t last = Size();
    for (;;) {
      std::this_thread::sleep_for(milliseconds(40));
      size_t now = Size();
      if (now == last || steady_clock::now() > deadline) break;
      last = now;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    std::string out = bytes_.substr(taken_);
    taken_ = bytes_.size();
    return out;
  }

 private:
  size_t Size() {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_.size();
  }
  void Drain() {
    char buf[4096];
    for (;;) {
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) {
        if (stop_) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      std::lock_guard<std::mutex> lock(mutex_);
      bytes_.append(buf, static_cast<size_t>(n));
    }
  }

  int master_ = -1, slave_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string bytes_;
  size_t taken_ = 0;
};

}  // namespace fin::testing
