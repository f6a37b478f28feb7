#include "app/game_loop.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "app/automation.h"
#include "app/automation_script.h"
#include "app/engine_modules.h"
#include "app/input_recorder.h"
#include "app/save_report_file.h"
#include "app/window_session.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/app_services.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/file_io.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/assets.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_manager.h"
#include "engine/window/display_check.h"

namespace hc::app {

namespace {

extern "C" void OnQuitSignal(int) { RequestQuit(); }

// Ctrl-C and SIGTERM ask for a clean quit (prefs flushed) instead of killing the process.
class QuitOnSignals {
 public:
  QuitOnSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt_);
    sigaction(SIGTERM, &action, &previousTerm_);
  }
  ~QuitOnSignals() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
  }
  QuitOnSignals(const QuitOnSignals&) = delete;
  QuitOnSignals& operator=(const QuitOnSignals&) = delete;

 private:
  struct sigaction previousInt_ {};
  struct sigaction previousTerm_ {};
};

// The preferences file is open for the run and closed (flushed) before the data folder's lock
// goes, so that no write of this run lands after another game took the folder.
class PrefsSession {
 public:
  explicit PrefsSession(const std::filesystem::path& file) { Prefs::Open(file); }
  ~PrefsSession() { Prefs::Close(); }
  PrefsSession(const PrefsSession&) = delete;
  PrefsSession& operator=(const PrefsSession&) = delete;
};

std::string BuildListNames() {
  std::string names;
  for (const auto& s : BuildList::Scenes()) names += (names.empty() ? "" : ", ") + s;
  return names;
}

// Two classes registered under one name is a fault in the build: say so before anything runs.
std::string RegisterGameTypesOf(const GameSetup& setup) {
  try {
    if (setup.registerGameTypes) setup.registerGameTypes();
  } catch (const std::logic_error& e) {
    return std::string("registering the game's types: ") + e.what();
  }
  return {};
}

}  // namespace

int RunGame(const CommandLine& options, const GameSetup& setup, std::ostream& out, std::ostream& err) {
  auto fail = [&err](int code, const std::string& message) {
    err << "herocity: " << message << std::endl;
    return code;
  };

  Assets::SetRoot(setup.assetsDir);
  if (std::string error; !BuildList::Load(&error)) return fail(kExitFailure, error);

  std::optional<Script> script;
  if (!options.script.empty()) {
    auto loaded = LoadScript(options.script);
    if (!loaded) return fail(kExitUsage, loaded.Error());
    script = std::move(loaded).Value();
  }

  std::string first = options.scene;
  if (first.empty() && script) first = script->scene;
  if (first.empty()) {
    auto name = BuildList::NameAt(0);
    if (!name) return fail(kExitFailure, fmt::format("the build list {} is empty", Assets::PathOf("build.json").string()));
    first = *name;
  }
  if (!BuildList::IndexOf(first)) {
    std::string from = !options.scene.empty() ? "--scene" : script->source + ": scene";
    return fail(kExitUsage, fmt::format("{}: \"{}\" is not in the build list ({})", from, first, BuildListNames()));
  }

  if (Status prepared = DataFolder::Prepare(options.dataDir); !prepared)
    return fail(kExitFailure, prepared.Message());
  auto folderLock = DataFolderLock::Acquire(DataFolder::Path());
  if (!folderLock) return fail(kExitFailure, folderLock.Error());
  // With the folder held, any temporary in it is left over from a game killed while saving.
  if (std::size_t removed = RemoveStaleTemporaries(DataFolder::Path()); removed > 0) {
    log::Info(fmt::format("removed {} temporary files left by an interrupted save in {}", removed,
                          DataFolder::Path().string()));
  }
  // Declared before the preferences so that their last flush, at the end of the run, is reported.
  std::optional<SaveReportFile> saveReport;
  if (!options.saveReport.empty()) {
    auto opened = SaveReportFile::Open(options.saveReport);
    if (!opened) return fail(kExitFailure, opened.Error());
    saveReport.emplace(std::move(opened).Value());
  }
  PrefsSession prefs(DataFolder::Path() / "prefs.sqlite");
  if (options.seed) Random::InitState(*options.seed);

  Engine engine(options.headless);
  auto modules = InstallEngineModules(engine);
  if (std::string error = RegisterGameTypesOf(setup); !error.empty()) {
    engine.NotifyQuit();
    return fail(kExitFailure, error);
  }
  Input::Current().SetScreenSize(options.width, options.height);
  std::unique_ptr<WindowSession> window;
  if (!options.headless) {
    auto opened = WindowSession::Open({options.width, options.height, options.fullscreen}, engine,
                                      modules->input, modules->adOverlay);
    if (!opened) {
      engine.NotifyQuit();
      std::string message = opened.Error();
      if (!MissingDisplayReason().empty())
        message += "\nfor example: xvfb-run -a make play, or SDL_VIDEODRIVER=offscreen herocity --script FILE";
      return fail(kExitFailure, message);
    }
    window = std::move(opened).Value();
  }

  // The scene loader has already reported why on the error log.
  if (!SceneManager::LoadSceneNow(first).empty()) {
    engine.NotifyQuit();
    return fail(kExitFailure, fmt::format("the first scene \"{}\" could not be opened; nothing ran", first));
  }

  QuitOnSignals quitOnSignals;
  std::optional<InputRecorder> recorder;
  if (!options.record.empty()) recorder.emplace(Input::Current(), first);
  // A window shows frames at the display's rate. Scripts and frame limits run on a fixed frame
  // time so that runs repeat; a player's frames take the real time between them.
  const float frameSeconds = 1.0f / static_cast<float>(window ? window->refreshRate() : options.fps);
  const bool fixedFrames = script || options.frames || !options.record.empty();
  const bool paced = !window && !fixedFrames;
  const auto frameDuration = std::chrono::duration<double>(frameSeconds);
  auto nextFrame = std::chrono::steady_clock::now();
  auto lastFrame = nextFrame;
  std::int64_t framesRun = 0;
  auto frameTime = [&] {
    if (!window || fixedFrames) return frameSeconds;
    auto now = std::chrono::steady_clock::now();
    // The first frame, and one after a stall (a window being dragged), count as one display frame.
    float real = framesRun ? std::chrono::duration<float>(now - lastFrame).count() : frameSeconds;
    lastFrame = now;
    return real > 0.0f && real < 0.25f ? real : frameSeconds;
  };
  auto runFrame = [&](std::string* whyStopped) {
    if (QuitRequested()) {
      *whyStopped = "the game was asked to quit";
      return false;
    }
    if (options.frames && framesRun >= *options.frames) {
      *whyStopped = fmt::format("the frame limit of {} frames was reached", *options.frames);
      return false;
    }
    if (paced) {
      // A frame that ran long moves the schedule on rather than bursting to catch up.
      nextFrame = std::max(nextFrame + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameDuration),
                           std::chrono::steady_clock::now());
      std::this_thread::sleep_until(nextFrame);
    }
    if (window) {
      window->ApplySleepTimeout();
      window->ApplyFullscreenWish();
    }
    engine.Frame(frameTime());
    ++framesRun;
    if (recorder) recorder->FrameRan();
    return true;
  };

  int code = kExitSuccess;
  if (script) {
    AutomationHost host{modules->scriptedInput, Input::Current(), frameSeconds, runFrame};
    if (window) host.screenshot = [&window](const std::filesystem::path& file) { return window->Screenshot(file); };
    code = RunScript(*script, host, out).Ok() ? kExitSuccess : kExitFailure;
  } else {
    std::string whyStopped;
    while (runFrame(&whyStopped)) {
    }
  }
  if (recorder) {
    if (Status written = recorder->Finish(options.record); !written) {
      err << "herocity: " << written.Message() << std::endl;
      code = kExitFailure;
    }
  }
  engine.NotifyQuit();
  return code;
}

}  // namespace hc::app
