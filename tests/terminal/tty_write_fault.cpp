// Preloaded into a program under test (LD_PRELOAD) to make its writes to the terminal fail:
// when the file named by PK_TTY_WRITE_FAULT exists, it holds a count n; the file is removed and
// the next n writes to a terminal fail with EIO, as a terminal that cannot take them would.
// Test code only: it is built for the real-terminal journeys and never linked into a program.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

using WriteFunction = ssize_t (*)(int, const void*, size_t);

int failures_left = 0;

WriteFunction RealWrite() {
  static const auto real = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
  return real;
}

void ArmFromTrigger() {
  const char* trigger = std::getenv("PK_TTY_WRITE_FAULT");
  if (trigger == nullptr || access(trigger, F_OK) != 0) return;
  if (FILE* in = std::fopen(trigger, "r")) {
    if (std::fscanf(in, "%d", &failures_left) != 1) failures_left = 1;
    std::fclose(in);
  }
  unlink(trigger);
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  if (isatty(fd)) {
    if (failures_left == 0) ArmFromTrigger();
    if (failures_left > 0) {
      --failures_left;
      errno = EIO;
      return -1;
    }
  }
  return RealWrite()(fd, data, size);
}
