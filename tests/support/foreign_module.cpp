// A shared object that is no zone plug-in, with a constructor that leaves a
// mark: whether it ran shows whether the object was loaded.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

__attribute__((constructor)) static void leave_mark() {
  if (const char* mark = std::getenv("RAVIX_TEST_MARK")) {
    const int fd = ::open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
  }
}

extern "C" __attribute__((visibility("default"))) int ravix_tz_something_else(void) { return 1; }
