#pragma once

// Runs the real herocity executable of this build with a script from tests/app/scripts/, its
// output going to a file, for the tests that look at what a whole run did.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace hc::app {

// Runs herocity on `data` (its data folder) with the script and the extra options; returns its
// exit code (-1 when it could not start or did not exit) and keeps what it said in `output`.
inline int RunHerocity(const std::filesystem::path& data, const std::string& script,
                       const std::vector<std::string>& options, std::string& output) {
  const std::string program = HC_BINARY_DIR "/app/herocity";
  const std::string scriptPath = HC_SOURCE_DIR "/tests/app/scripts/" + script;
  const std::string logPath = (data / "output.txt").string();
  std::vector<std::string> args = {program, "--data-dir", data.string(), "--script", scriptPath};
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(spawned);
    return -1;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream log(logPath);
  std::stringstream text;
  text << log.rdbuf();
  output = text.str();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace hc::app
