// The kill test: plays the game on one data folder, kills it with SIGKILL at random moments and
// at the moments a save is under way, and after every kill checks each file the game keeps
// against the last save the game reported as finished (--save-report).
//
// usage: save_torture --game PATH --work DIR [--kills N] [--seed N] [--cycles N] [--longest-wait SECONDS]
// Exit 0 when no kill left a torn file or lost a saved coin or unlock.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <thread>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/mission/level_data.h"
#include "tools/torture/game_process.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

struct Options {
  fs::path game;
  fs::path work;
  int kills = 20;
  std::uint64_t seed = 1;
  int cycles = 40;  // mode rounds in the play script: more than any kill waits for
  double longestWait = 12;  // seconds before a kill at a random moment, at most
};

// Where a kill is aimed.
enum class Aim { RandomMoment, TemporaryFileAppears, PrefsCommitWritten };
const char* AimName(Aim aim) {
  switch (aim) {
    case Aim::RandomMoment: return "random moment";
    case Aim::TemporaryFileAppears: return "temporary file appears";
    case Aim::PrefsCommitWritten: return "preferences commit written";
  }
  return "";
}

// What the game last reported as saved: coins from the preferences, progress per file.
struct LastSaves {
  // Stays empty until a preferences save has been reported; Check then skips the coin comparison.
  std::optional<std::int64_t> coins;
  // Keyed by bare file name, the same form Check gets from the folder's entries.
  std::map<std::string, LevelData> progress;
};

// torn and lost count kills, not single problems, and one kill can add to both. A failed last run
// also adds to torn.
struct Tally {
  int kills = 0;
  int insideSave = 0;
  int torn = 0;
  int lost = 0;
  int finishedBeforeKill = 0;
  int temporariesLeft = 0;
};

constexpr const char* kUsage =
    "save_torture --game PATH --work DIR [--kills N] [--seed N] [--cycles N] [--longest-wait SECONDS]";

Options Parse(int argc, char** argv) {
  Options o;
  torture::ReadOptions(argc, argv, kUsage,
                       {{"--game", [&](const std::string& v) { o.game = v; }},
                        {"--work", [&](const std::string& v) { o.work = v; }},
                        {"--kills", [&](const std::string& v) { o.kills = std::stoi(v); }},
                        {"--seed", [&](const std::string& v) { o.seed = std::stoull(v); }},
                        {"--cycles", [&](const std::string& v) { o.cycles = std::stoi(v); }},
                        {"--longest-wait", [&](const std::string& v) { o.longestWait = std::stod(v); }}});
  if (o.game.empty() || o.work.empty()) torture::Refuse(kUsage, "--game and --work are needed");
  // The negated comparison also refuses NaN, which std::stod accepts.
  if (o.kills < 1 || o.cycles < 1 || !(o.longestWait > 0.1))
    torture::Refuse(kUsage, "--kills, --cycles and --longest-wait must be positive");
  return o;
}

// Rounds of the city missions from the menu: each level is won at once, its coins paid and its
// progress recorded by the next-level button, so that saves follow each other closely.
Json PlayScript(int cycles) {
  Json steps = Json::array();
  steps.push_back({{"frames", 2}});
  steps.push_back({{"click", "Canvas/Modes/CityButton"}});
  for (int cycle = 0; cycle < cycles; ++cycle) {
    // The city button is clicked once, before the loop. Later rounds rely on the third NextLevel
    // leading back to the level selection, and this step waits for that.
    steps.push_back({{"until", {{"scene", "3_LevelSelection"}}}, {"timeout", 30}});
    steps.push_back({{"frames", 2}});
    steps.push_back({{"click", "Canvas/LevelList/Content/1"}});
    steps.push_back({{"until", {{"scene", "1_CityMissions"}}}, {"timeout", 60}});
    for (int level = 0; level < 3; ++level) {
      // Waiting for the level number keeps LevelUP from being called while the previous level is
      // still current.
      steps.push_back({{"until", {{"field", {{"type", "GameHandler"}, {"name", "levelNo"}}}, {"value", level}}},
                       {"timeout", 60}});
      steps.push_back({{"frames", 3}});
      steps.push_back({{"call", {{"type", "GameHandler"}, {"op", "LevelUP"}, {"arg", 0.0}}}});
      steps.push_back({{"until", {{"active", "Result/Success"}, {"value", true}}}, {"timeout", 10}});
      steps.push_back({{"call", {{"type", "GameHandler"}, {"op", "NextLevel"}, {"arg", 0}}}});
      steps.push_back({{"frames", 2}});
    }
  }
  return Json{{"scene", "5_MainScene"}, {"steps", steps}};
}

// Both marks are needed: ".a.dat.tmp-1" matches, while "a.dat" and ".a.dat" do not.
bool IsTemporary(const std::string& name) { return name.size() > 1 && name[0] == '.' && name.find(".tmp-") != std::string::npos; }

std::vector<std::string> Temporaries(const fs::path& folder) {
  std::vector<std::string> found;
  // With an error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (IsTemporary(entry.path().filename().string())) found.push_back(entry.path().filename().string());
  return found;
}

// Waits until `pid` ends by itself (true) or the aim is reached or the delay has passed, then
// kills it (false).
bool RunUntilKill(pid_t pid, Aim aim, double delaySeconds, int watch, std::mt19937_64& random) {
  using Clock = std::chrono::steady_clock;
  // A steady clock keeps the delay right when the system time is changed.
  const auto deadline = Clock::now() + std::chrono::duration<double>(delaySeconds);
  while (Clock::now() < deadline) {
    int status = 0;
    // WNOHANG returns 0 while the game still runs. A match means the child has been reaped here,
    // so it must not be waited for again.
    if (::waitpid(pid, &status, WNOHANG) == pid) return true;
    pollfd p{watch, POLLIN, 0};
    // The 5 ms limit bounds how long an exit or the deadline can go unnoticed while the folder is
    // quiet.
    if (::poll(&p, 1, 5) <= 0) continue;
    // The buffer is read through inotify_event pointers below, so it needs their alignment.
    alignas(inotify_event) char buffer[4096];
    ssize_t length = ::read(watch, buffer, sizeof buffer);
    bool hit = false;
    // One read can return several events of different lengths. If the read fails, length is
    // negative and the loop does not run.
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      std::string name = event->len ? event->name : "";
      // A random-moment kill matches neither test: its events are read and dropped until the
      // deadline.
      if (aim == Aim::TemporaryFileAppears && (event->mask & IN_CREATE) && IsTemporary(name)) hit = true;
      // In write-ahead mode SQLite writes a commit to the -wal file first, so a change there shows
      // a commit under way.
      if (aim == Aim::PrefsCommitWritten && (event->mask & IN_MODIFY) && name == "prefs.sqlite-wal") hit = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    if (hit) {
      // Somewhere inside the write that just began.
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(random)));
      break;
    }
  }
  ::kill(pid, SIGKILL);
  // After this wait the game can no longer write, so the caller sees the files in their final
  // state. A game that ended just before the signal still counts as killed.
  int status = 0;
  ::waitpid(pid, &status, 0);
  return false;
}

std::optional<std::string> Bytes(const std::string& hex) {
  if (hex.size() % 2) return std::nullopt;
  std::string bytes;
  // The even length checked above keeps each pair whole: "4a6f" becomes the two bytes 0x4a and
  // 0x6f.
  for (std::size_t i = 0; i < hex.size(); i += 2) bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// Reads the report lines written so far; a progress line that does not decode is itself a fault.
LastSaves ReadReports(const fs::path& report, std::vector<std::string>& problems) {
  LastSaves last;
  std::ifstream in(report);
  std::string line;
  while (std::getline(in, line)) {
    // With exceptions turned off, a broken line gives a discarded value and reading goes on with
    // the next one.
    Json saved = Json::parse(line, nullptr, false);
    if (saved.is_discarded()) {
      problems.push_back("the save report has a broken line: " + line.substr(0, 80));
      continue;
    }
    const std::string file = saved.value("file", "");
    if (file == "prefs.sqlite" && saved.contains("prefs")) {
      const Json& prefs = saved["prefs"];
      // A save without the key counts as 0 coins, just as CoinsOnDisk counts a missing row, so the
      // two can be compared.
      last.coins = prefs.contains("Coins") ? prefs["Coins"].get<std::int64_t>() : 0;
    } else if (file.ends_with(".dat") && saved.contains("hex")) {
      auto bytes = Bytes(saved["hex"].get<std::string>());
      auto data = bytes ? DecodeLevelData(*bytes) : hc::Result<LevelData>::Failure("not hex");
      // A later report for the same file replaces the earlier one, which leaves the newest.
      if (data) last.progress[file] = data.Value();
      else problems.push_back("the reported save of " + file + " does not decode: " + data.Error());
    }
  }
  return last;
}

// "ok", or what SQLite found.
std::string IntegrityOf(const fs::path& file) {
  sqlite3* db = nullptr;
  // Write access lets SQLite recover a log that the kill left behind. Without the create flag a
  // missing file is an error, not a new empty database.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. It carries the message, which is
    // copied before the close, and it must be closed as well.
    std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return "cannot open: " + why;
  }
  std::string result;
  sqlite3_exec(
      db, "PRAGMA integrity_check",
      [](void* out, int, char** values, char**) {
        // Called once per result row, so several findings are joined with "; ". Returning anything
        // but 0 would stop the query.
        auto& text = *static_cast<std::string*>(out);
        text += (text.empty() ? "" : "; ") + std::string(values[0] ? values[0] : "null");
        return 0;
      },
      &result, nullptr);
  sqlite3_close(db);
  // A query that fails before giving a row leaves the text empty. That must not pass for "ok", so
  // it gets a text of its own.
  return result.empty() ? "no answer" : result;
}

// Keeps three cases apart: no value when the database cannot be read, 0 when it has no coins row,
// otherwise the stored number. Check calls the first torn and compares the other two with the
// report.
std::optional<std::int64_t> CoinsOnDisk(const fs::path& file) {
  sqlite3* db = nullptr;
  std::optional<std::int64_t> coins;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Coins'", -1, &select, nullptr) == SQLITE_OK) {
      int row = sqlite3_step(select);
      if (row == SQLITE_ROW) coins = sqlite3_column_int64(select, 0);
      else if (row == SQLITE_DONE) coins = 0;
    }
    // The statement must be finalized before its connection is closed. Both calls accept null, so
    // the failure paths need no branch.
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return coins;
}

// This count and StarSum reduce progress to two numbers, so Check can tell a step back from a step
// forward.
int Unlocked(const LevelData& data) {
  int count = 0;
  for (bool unlocked : data.getLevels()) count += unlocked ? 1 : 0;
  return count;
}
int StarSum(const LevelData& data) {
  int sum = 0;
  for (int stars : data.getStars()) sum += stars;
  return sum;
}

// newerThanReported is no failure: it tells main that a save had reached the disk before its
// report did.
struct Verdict {
  bool torn = false;
  bool lost = false;
  bool newerThanReported = false;
  std::vector<std::string> notes;
};

// Checks every file of the data folder after a kill.
Verdict Check(const fs::path& data, const LastSaves& last) {
  Verdict v;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(data, error)) {
    const std::string name = entry.path().filename().string();
    // A file set aside is taken as proof of damage even if its replacement reads well. The folder
    // is kept between kills, so while the file stays there it counts again.
    if (name.find(".damaged") != std::string::npos) {
      v.torn = true;
      v.notes.push_back("the game set " + name + " aside as damaged");
    }
    // Matching the end of the name leaves out the -wal and -shm files, which are not databases of
    // their own.
    if (name.ends_with(".sqlite")) {
      std::string integrity = IntegrityOf(entry.path());
      if (integrity != "ok") {
        v.torn = true;
        v.notes.push_back(name + ": " + integrity);
      }
    }
    // Temporaries may be half written after a kill, so their content is not judged here; main
    // counts them instead.
    if (name.ends_with(".dat") && !IsTemporary(name)) {
      auto read = LoadLevelData(entry.path());
      if (!read) {
        v.torn = true;
        v.notes.push_back(read.Error());
        continue;
      }
      auto reported = last.progress.find(name);
      // Without a report there is nothing to compare with, and a file that loads is enough.
      if (reported == last.progress.end()) continue;
      const LevelData& disk = read.Value();
      // Falling behind in either number is a loss. If 4 levels and 9 stars were reported, 4 and 8
      // on disk is lost, while 5 and 9 is merely newer.
      if (Unlocked(disk) < Unlocked(reported->second) || StarSum(disk) < StarSum(reported->second)) {
        v.lost = true;
        v.notes.push_back(name + ": " + std::to_string(Unlocked(disk)) + " levels unlocked on disk, " +
                          std::to_string(Unlocked(reported->second)) + " in the last reported save");
      } else if (!(disk == reported->second)) {
        v.newerThanReported = true;
      }
    }
  }
  const fs::path prefs = data / "prefs.sqlite";
  if (last.coins && fs::exists(prefs)) {
    auto coins = CoinsOnDisk(prefs);
    if (!coins) {
      v.torn = true;
      v.notes.push_back("the coins cannot be read from prefs.sqlite");
    } else if (*coins < *last.coins) {
      v.lost = true;
      v.notes.push_back("prefs.sqlite holds " + std::to_string(*coins) + " coins, the last reported save " +
                        std::to_string(*last.coins));
    } else if (*coins > *last.coins) {
      v.newerThanReported = true;
    }
  }
  return v;
}

}  // namespace

// The data folder is emptied once, before the first run. After that each run starts on what the
// one before left, so the game must also cope with the traces of earlier kills.
int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  const fs::path data = o.work / "data";
  const fs::path script = o.work / "play.json";
  const fs::path report = o.work / "saves.jsonl";
  const fs::path output = o.work / "game-output.txt";
  std::error_code error;
  // Deletes everything in the work folder, so --work must name a folder that holds nothing else.
  fs::remove_all(o.work, error);
  fs::create_directories(data);
  // The unnamed stream is closed at the end of the statement, so the script is complete on disk
  // before a game reads it.
  std::ofstream(script) << PlayScript(o.cycles).dump(1) << "\n";

  // A fixed seed repeats the drawn delays, but not the exact moment in the game at which a kill
  // lands.
  std::mt19937_64 random(o.seed);
  Tally tally;
  std::map<Aim, int> aims;
  for (int attempt = 0; tally.kills < o.kills; ++attempt) {
    // The aims take turns. With 20 kills and no early end, that makes 7 random, 7 at temporary
    // files and 6 at commits.
    const Aim aim = static_cast<Aim>(attempt % 3);
    // Random moments spread over the first rounds of play, start-up included; aimed kills wait
    // for their moment a while longer.
    const double delay = aim == Aim::RandomMoment ? std::uniform_real_distribution<double>(0.05, o.longestWait)(random)
                                                  : std::uniform_real_distribution<double>(0.5, 2 * o.longestWait)(random);
    // The watch is set before the game starts so that its first writes are seen too. It covers
    // files directly in the data folder, not those in subfolders.
    int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(watch, data.c_str(), IN_CREATE | IN_MODIFY);
    pid_t pid = torture::StartGame(o.game,
                                   {"--headless", "--data-dir", data.string(), "--seed", std::to_string(o.seed),
                                    "--script", script.string(), "--save-report", report.string()},
                                   output);
    const bool finished = RunUntilKill(pid, aim, delay, watch, random);
    ::close(watch);
    if (finished) {
      ++tally.finishedBeforeKill;
      // Runs that end early are not kills, so a game that fails at start would keep this loop
      // going forever. With 20 kills wanted, the 21st early end gives up.
      if (tally.finishedBeforeKill > o.kills) {
        std::cerr << "save_torture: the game keeps ending before its kill; see " << output << "\n";
        return 1;
      }
      continue;
    }
    ++tally.kills;
    ++aims[aim];
    std::vector<std::string> problems;
    const LastSaves last = ReadReports(report, problems);
    const bool temporaryLeft = !Temporaries(data).empty();
    Verdict v = Check(data, last);
    v.notes.insert(v.notes.end(), problems.begin(), problems.end());
    // A broken report leaves nothing reliable to compare with, so it fails the test like a torn
    // file.
    if (!problems.empty()) v.torn = true;
    // Either sign shows that the kill fell after a save began and before its report. A kill inside
    // a save that left neither is not counted.
    if (temporaryLeft || v.newerThanReported) ++tally.insideSave;
    if (temporaryLeft) ++tally.temporariesLeft;
    if (v.torn) ++tally.torn;
    if (v.lost) ++tally.lost;
    for (const std::string& note : v.notes)
      std::cout << "kill " << tally.kills << " (" << AimName(aim) << ", " << delay << " s): " << note << "\n";
  }

  // One run to its end: it must start cleanly on what the last kill left and remove the
  // temporaries that kill left.
  {
    std::ofstream(o.work / "settle.json") << R"({"scene": "5_MainScene", "steps": [{"frames": 30}]})" << "\n";
    pid_t pid = torture::StartGame(
        o.game, {"--headless", "--data-dir", data.string(), "--script", (o.work / "settle.json").string()}, output);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A game ended by a signal has no exit status, so WIFEXITED must be tested first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::cout << "the run after the last kill failed (status " << status << ")\n";
      // Counting the failure as torn makes the whole test fail through the exit status below.
      ++tally.torn;
    }
  }
  // Counted after the settling run, so temporaries found here are ones the game's start did not
  // remove, and they fail the test too.
  const std::size_t leftAtEnd = Temporaries(data).size();
  std::size_t reports = 0;
  {
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) ++reports;
  }

  std::cout << "\n| kills | landed inside a save | torn | lost |\n|---:|---:|---:|---:|\n"
            << "| " << tally.kills << " | " << tally.insideSave << " | " << tally.torn << " | " << tally.lost << " |\n\n"
            << "aimed: " << aims[Aim::RandomMoment] << " at random moments, " << aims[Aim::TemporaryFileAppears]
            << " when a temporary file appeared, " << aims[Aim::PrefsCommitWritten]
            << " when a preferences commit was written; " << tally.temporariesLeft
            << " kills left a temporary file, " << leftAtEnd << " remain after the next start; " << reports
            << " saves reported; " << tally.finishedBeforeKill << " runs ended before their kill\n";
  return tally.torn == 0 && tally.lost == 0 && leftAtEnd == 0 ? 0 : 1;
}
