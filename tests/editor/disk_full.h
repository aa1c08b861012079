// Makes every file write beyond a few bytes fail, as on a full disk, for as long
// as it lives (the process's file size limit; the signal it raises is ignored).
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace ed::test {

class DiskFull {
 public:
  explicit DiskFull(rlim_t bytesLeft = 4) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    savedSignal_ = signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytesLeft, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~DiskFull() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, savedSignal_);
  }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;

 private:
  rlimit saved_{};
  sighandler_t savedSignal_ = SIG_DFL;
};

}  // namespace ed::test
