#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// What the kill and soak tests share: their command line and starting the game under test.
namespace torture {

// Reads "--name value" pairs into the handlers by name; an unknown name, a missing value or a
// handler that throws prints the usage and exits with status 2.
void ReadOptions(int argc, char** argv, const std::string& usage,
                 const std::map<std::string, std::function<void(const std::string&)>>& handlers);
[[noreturn]] void Refuse(const std::string& usage, const std::string& why);

// Starts `game` with `args` in a child process whose output is appended to `output`.
pid_t StartGame(const std::filesystem::path& game, const std::vector<std::string>& args,
                const std::filesystem::path& output);

}  // namespace torture
