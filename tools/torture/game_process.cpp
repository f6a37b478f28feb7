/*
 * Reads command lines through a caller's table of handlers and runs a program as a child process
 * with its output in a file. ReadOptions passes mistakes to Refuse, which ends the process, so
 * parsing never goes on past one. StartGame returns the child's pid in the parent, and waiting for
 * that child is left to the caller.
 */
#include "tools/torture/game_process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>

namespace torture {

void Refuse(const std::string& usage, const std::string& why) {
  std::cerr << why << "\nusage: " << usage << "\n";
  std::exit(2);
}

void ReadOptions(int argc, char** argv, const std::string& usage,
                 const std::map<std::string, std::function<void(const std::string&)>>& handlers) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    auto handler = handlers.find(name);
    if (handler == handlers.end()) Refuse(usage, "unknown option " + name);
    if (i + 1 >= argc) Refuse(usage, name + " needs a value");
    const std::string value = argv[++i];
    try {
      handler->second(value);
    } catch (const std::exception&) {
      Refuse(usage, name + ": \"" + value + "\" is not a number");
    }
  }
}

pid_t StartGame(const std::filesystem::path& game, const std::vector<std::string>& args,
                const std::filesystem::path& output) {
  pid_t pid = ::fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(1);
  }
  if (pid > 0) return pid;
  int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (out >= 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(game.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  ::execv(game.c_str(), argv.data());
  // Reached only when execv failed. _exit skips the exit handlers and stream buffers copied from
  // the parent, which would otherwise run or be written twice.
  std::perror("exec");
  ::_exit(127);
}

}  // namespace torture
