#pragma once
// A disk that fills up: while an object of this class exists, no file of
// this process can grow beyond the given size, and writing beyond it fails
// (EFBIG) instead of raising SIGXFSZ. Works for root too, unlike permissions.

#include <signal.h>
#include <sys/resource.h>

namespace test_support {

class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    ok_ = ::getrlimit(RLIMIT_FSIZE, &saved_) == 0;
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    ok_ = ok_ && ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  // Whether the limit is in force.
  bool Ok() const { return ok_; }

 private:
  rlimit saved_{};
  sighandler_t oldHandler_ = SIG_DFL;
  bool ok_ = false;
};

}  // namespace test_support
