// Starts a program and times, from just before its fork, when its first top-level window
// is mapped (MapNotify on the root window) and when that window shows the green ground
// &H00008000 at its bottom-left corner, that is, when it has been painted. Prints
//   pid=<pid> window=<id> mapped_ms=<ms> painted_ms=<ms>
// on one flushed line, then waits for the program, prints the CPU time all its threads
// used, those that had ended included,
//   cpu_ms=<ms>
// and exits with its status. The program dies with this helper.
//
// Usage: window_wait <timeout-ms> <program> [args...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The window may vanish between an event and a request about it; that is no reason to end.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

pid_t spawn(char** argv) {
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) {
      _exit(127);
    }
    execvp(argv[0], argv);
    std::perror(argv[0]);
    _exit(127);
  }
  return pid;
}

bool ended(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid;
}

// The next event, or false once the deadline has passed or the program has ended.
bool nextEvent(Display* display, XEvent& event, Clock::time_point deadline, pid_t pid) {
  while (!XPending(display)) {
    if (Clock::now() >= deadline || ended(pid)) {
      return false;
    }
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, 10);
  }
  XNextEvent(display, &event);
  return true;
}

long windowPid(Display* display, Window window) {
  const Atom property = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr) {
    if (format == 32 && count == 1) {
      pid = *reinterpret_cast<long*>(data);
    }
    XFree(data);
  }
  return pid;
}

// Read through the root window, which is valid wherever the program's window stands.
bool showsGreenCorner(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
    return false;
  }
  Window child = None;
  int left = 0;
  int top = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
  XImage* image = XGetImage(display, DefaultRootWindow(display), left + 2,
                            top + attributes.height - 3, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) {
    return false;
  }
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return ((pixel >> 16) & 0xFF) == 0 && ((pixel >> 8) & 0xFF) == 128 && (pixel & 0xFF) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <timeout-ms> <program> [args...]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 2;
  }
  XSetErrorHandler(ignoreErrors);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const auto deadline = Clock::now() + std::chrono::milliseconds(std::atol(argv[1]));
  const Clock::time_point start = Clock::now();
  const pid_t pid = spawn(argv + 2);
  if (pid < 0) {
    std::perror("fork");
    return 2;
  }

  Window window = None;
  double mapped = -1;
  XEvent event;
  while (window == None && nextEvent(display, event, deadline, pid)) {
    if (event.type == MapNotify && !event.xmap.override_redirect &&
        windowPid(display, event.xmap.window) == pid) {
      mapped = millisecondsSince(start);
      window = event.xmap.window;
    }
  }
  double painted = -1;
  while (window != None && Clock::now() < deadline) {
    if (showsGreenCorner(display, window)) {
      painted = millisecondsSince(start);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  XCloseDisplay(display);

  if (painted < 0) {
    std::fprintf(stderr, "%s: no painted window of %s within the timeout\n", argv[0], argv[2]);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return 1;
  }
  std::printf("pid=%d window=%lu mapped_ms=%.1f painted_ms=%.1f\n", static_cast<int>(pid), window,
              mapped, painted);
  std::fflush(stdout);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto ms = [](const timeval& t) {
    return 1e3 * static_cast<double>(t.tv_sec) + 1e-3 * static_cast<double>(t.tv_usec);
  };
  std::printf("cpu_ms=%.3f\n", ms(usage.ru_utime) + ms(usage.ru_stime));
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
