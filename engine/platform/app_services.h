#pragma once

#include <string>
#include <string_view>

// What the game asks of the app around it: opening web addresses, its identifier, quitting, the
// screen's sleep time-out and full screen.
namespace hc {

// Values of the sleep time-out besides a number of seconds.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

// Starts the desktop's opener with `url` as its single argument, never through a shell, and
// reaps it in the background. Returns whether it could be started; the reason is logged if not.
bool OpenURL(std::string_view url);
// The program OpenURL starts, looked up on PATH; "xdg-open" unless set.
void SetUrlOpener(std::string_view program);
std::string UrlOpener();

// "com.herocity.game" unless set.
std::string ApplicationIdentifier();
void SetApplicationIdentifier(std::string_view identifier);

// Asks the main loop to end after the current frame. Safe from a signal handler.
void RequestQuit();
bool QuitRequested();

// Seconds of inactivity before the screen may sleep, or one of the SleepTimeout values; the
// window layer applies it.
void SetSleepTimeout(int value);
int SleepTimeout();

// Full screen or windowed, as the player last chose; the window layer applies a change between
// frames. Nothing asked yet: the window stays as it opened.
enum class FullscreenWish { Unchanged, Windowed, Fullscreen };
void SetFullscreenWish(FullscreenWish wish);
FullscreenWish FullscreenWanted();

}  // namespace hc
