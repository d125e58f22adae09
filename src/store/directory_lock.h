#pragma once
// One writer per data directory: while a copy of the program has a data
// directory open it holds an advisory lock on it, so a second copy is told
// the directory is in use instead of overwriting the first one's files.

#include <string>

namespace fin {

class DirectoryLock {
 public:
  DirectoryLock() = default;
  ~DirectoryLock() { Release(); }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // Takes the lock on `dir` (releasing any lock held before). False when
  // another process holds it; a directory that cannot be opened counts as free
  // (the data operations report their own errors).
  bool Acquire(const std::string& dir);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace fin
