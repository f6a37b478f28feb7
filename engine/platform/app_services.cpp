#include "engine/platform/app_services.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/platform/log.h"

extern char** environ;

namespace hc {
namespace {

std::mutex mutex;
std::string urlOpener = "xdg-open";                       // guarded by mutex
std::string applicationIdentifier = "com.herocity.game";  // guarded by mutex
std::atomic<bool> quitRequested{false};
std::atomic<int> sleepTimeout{SleepTimeout::SystemSetting};
std::atomic<FullscreenWish> fullscreenWish{FullscreenWish::Unchanged};

// The opener may outlive the call by a long time (it can wait for the browser), so a detached
// thread waits for it instead of the main loop.
void Reap(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

void ReapInBackground(pid_t child) {
  try {
    std::thread(Reap, child).detach();
  } catch (const std::system_error&) {
    Reap(child);  // no thread to spare: waiting here is better than leaving a zombie
  }
}

// The opener gets a clean signal state: an ignored SIGPIPE or a blocked signal of the game
// would otherwise carry over through exec.
bool PrepareAttributes(posix_spawnattr_t& attributes) {
  if (posix_spawnattr_init(&attributes) != 0) return false;
  sigset_t none;
  sigset_t defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  return true;
}

}  // namespace

bool OpenURL(std::string_view url) {
  std::string program = UrlOpener();
  std::string address(url);
  // An address starting with '-' would reach the opener as an option.
  if (address.empty() || address.front() == '-') {
    log::EngineError(fmt::format("OpenURL: refused the address \"{}\"", address));
    return false;
  }
  posix_spawnattr_t attributes;
  if (!PrepareAttributes(attributes)) {
    log::EngineError(fmt::format("OpenURL: cannot prepare to start {}", program));
    return false;
  }
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t child = 0;
  int error = posix_spawnp(&child, program.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    log::EngineError(fmt::format("OpenURL: cannot start {} for {}: {}", program, address,
                                 std::generic_category().message(error)));
    return false;
  }
  ReapInBackground(child);
  return true;
}

void SetUrlOpener(std::string_view program) {
  std::lock_guard lock(mutex);
  urlOpener = program;
}

std::string UrlOpener() {
  std::lock_guard lock(mutex);
  return urlOpener;
}

std::string ApplicationIdentifier() {
  std::lock_guard lock(mutex);
  return applicationIdentifier;
}

void SetApplicationIdentifier(std::string_view identifier) {
  std::lock_guard lock(mutex);
  applicationIdentifier = identifier;
}

void RequestQuit() { quitRequested.store(true); }

bool QuitRequested() { return quitRequested.load(); }

void SetSleepTimeout(int value) { sleepTimeout.store(value); }

int SleepTimeout() { return sleepTimeout.load(); }

void SetFullscreenWish(FullscreenWish wish) { fullscreenWish.store(wish); }
FullscreenWish FullscreenWanted() { return fullscreenWish.load(); }

}  // namespace hc
