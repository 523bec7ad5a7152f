// peak-memory REPORT PROGRAM [ARG...]: runs PROGRAM as its child and, when it has ended, writes
// the child's peak resident set as the kernel counts it (wait4's ru_maxrss, in KiB) to the file
// REPORT; its own exit status is the child's (128 + n when signal n ended it).
//
// The kernel's count for a child starts from the memory of the process it was forked from, so
// a program forked straight from the benchmark's Python would be charged Python's pages. This
// launcher is linked statically and holds almost nothing when it forks.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: peak-memory REPORT PROGRAM [ARG...]\n", stderr);
    return 2;
  }
  const pid_t child = fork();
  if (child < 0) {
    std::perror("peak-memory: fork");
    return 127;
  }
  if (child == 0) {
    execv(argv[2], argv + 2);
    std::perror("peak-memory: exec");
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::perror("peak-memory: wait4");
      return 127;
    }
  }
  if (std::FILE* report = std::fopen(argv[1], "w")) {
    std::fprintf(report, "%ld\n", usage.ru_maxrss);
    std::fclose(report);
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
