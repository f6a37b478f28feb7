/*
 * Parses the program's arguments by way of a table. Each row of Options pairs a name with an Apply
 * closure that writes one member of CommandLine; ParseCommandLine finds the row, works out the
 * value and runs the closure. A closure returns nothing on success, or words for what it wanted,
 * which the parser puts into its error. The first bad argument ends the parse. Usage is written by
 * hand, so a new option or a changed limit must be entered there as well.
 */
#include "app/command_line.h"

#include <charconv>
#include <functional>
#include <limits>
#include <string_view>

#include <fmt/format.h>

namespace hc::app {

namespace {

constexpr int kMaxFps = 1000;
constexpr int kMaxWindowSide = 16384;

// A whole number in [low, high], the whole text consumed.
template <class T>
std::optional<T> ParseNumber(std::string_view text, T low, T high) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "60fps" reads 60 but ends early
  // and is refused. Empty text and numbers too large for T come back as an error code.
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

// Stores a value into the options; returns what the value should have been when it is refused.
using Apply = std::function<std::optional<std::string>(CommandLine&, const std::string&)>;

struct Option {
  std::string_view name;
  bool takesValue;
  Apply apply;
};

// The limits have the member's own type, and the member is written only after the check, so a
// refused number leaves it untouched.
template <class T>
Apply Number(T CommandLine::*member, T low, T high) {
  return [member, low, high](CommandLine& c, const std::string& v) -> std::optional<std::string> {
    auto n = ParseNumber<T>(v, low, high);
    if (!n) return fmt::format("a whole number from {} to {}", low, high);
    c.*member = *n;
    return std::nullopt;
  };
}

// For options where leaving them out differs from giving 0: "--frames 0" sets the member to 0,
// while no option leaves it without a value.
template <class T>
Apply OptionalNumber(std::optional<T> CommandLine::*member, T low, T high) {
  return [member, low, high](CommandLine& c, const std::string& v) -> std::optional<std::string> {
    auto n = ParseNumber<T>(v, low, high);
    if (!n) return fmt::format("a whole number from {} to {}", low, high);
    c.*member = *n;
    return std::nullopt;
  };
}

template <class T>
Apply Text(T CommandLine::*member) {
  return [member](CommandLine& c, const std::string& v) -> std::optional<std::string> {
    // An empty value can arrive as "--scene=" or as an empty argument.
    if (v.empty()) return "a non-empty value";
    c.*member = v;
    return std::nullopt;
  };
}

Apply Flag(bool CommandLine::*member) {
  // The text is ignored: the parser has already refused any value given to a flag.
  return [member](CommandLine& c, const std::string&) -> std::optional<std::string> {
    c.*member = true;
    return std::nullopt;
  };
}

const std::vector<Option>& Options() {
  // Built once and kept for the whole run, so the pointers that FindOption hands out stay valid.
  static const std::vector<Option> options = {
      {"--headless", false, Flag(&CommandLine::headless)},
      {"--data-dir", true, Text(&CommandLine::dataDir)},
      {"--seed", true,
       OptionalNumber<std::uint64_t>(&CommandLine::seed, 0, std::numeric_limits<std::uint64_t>::max())},
      {"--scene", true, Text(&CommandLine::scene)},
      {"--fps", true, Number(&CommandLine::fps, 1, kMaxFps)},
      {"--script", true, Text(&CommandLine::script)},
      {"--save-report", true, Text(&CommandLine::saveReport)},
      {"--record", true, Text(&CommandLine::record)},
      {"--width", true, Number(&CommandLine::width, 1, kMaxWindowSide)},
      {"--height", true, Number(&CommandLine::height, 1, kMaxWindowSide)},
      {"--fullscreen", false, Flag(&CommandLine::fullscreen)},
      {"--frames", true,
       OptionalNumber<std::int64_t>(&CommandLine::frames, 0, std::numeric_limits<std::int64_t>::max())},
      {"--help", false, Flag(&CommandLine::help)},
  };
  return options;
}

const Option* FindOption(std::string_view name) {
  for (const auto& o : Options())
    if (o.name == name) return &o;
  return nullptr;
}

}  // namespace

Result<CommandLine> ParseCommandLine(const std::vector<std::string>& args) {
  using R = Result<CommandLine>;
  CommandLine out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string name = arg;
    std::optional<std::string> inlineValue;
    // Splits at the first "=" only, so "--record=a=b" gives the value "a=b". An argument without
    // the leading "--" is kept whole.
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    const Option* option = FindOption(name);
    if (!option) {
      if (!arg.starts_with("-")) return R::Failure(fmt::format("unexpected argument \"{}\"", arg));
      return R::Failure(fmt::format("unknown option \"{}\"", name));
    }
    std::string value;
    if (option->takesValue) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size()) {
        // Advancing i consumes the value, so the loop does not read it again as an option.
        value = args[++i];
      } else {
        return R::Failure(fmt::format("{} needs a value", name));
      }
    } else if (inlineValue) {
      return R::Failure(fmt::format("{} takes no value (got \"{}\")", name, *inlineValue));
    }
    // Values are stored as they are met, so the last of a repeated option wins. "--fps 0" fails
    // with: --fps: "0" is not a whole number from 1 to 1000.
    if (auto wanted = option->apply(out, value))
      return R::Failure(fmt::format("{}: \"{}\" is not {}", name, value, *wanted));
  }
  return out;
}

std::string Usage() {
  return R"(usage: herocity [options]
  --headless          run without a window or audio device
  --data-dir DIR      the data folder (default: $XDG_DATA_HOME/herocity, else
                      ~/.local/share/herocity)
  --seed N            seed of the game's random generator
  --scene NAME        the first scene (default: the script's scene, else build position 0)
  --fps N             frame rate of the headless loop, 1 to 1000 (default 60); runs with a
                      script or a frame limit step through their frames as fast as they can
  --frames N          stop after N frames
  --script FILE       run an automation script; exit 0 only if every expectation held
  --save-report FILE  append a JSON line to FILE after every save that reached the disk
  --record FILE       write the run's input to FILE as a script that replays the run (with
                      the same --seed on the same data); frames then run at a fixed time
  --width W           window width in pixels (default 1280)
  --height H          window height in pixels (default 720)
  --fullscreen        fullscreen window
  --help              this text
Exit codes: 0 success, 1 a failed expectation or a failure to start, 2 a bad command line or
a malformed script.
)";
}

}  // namespace hc::app
