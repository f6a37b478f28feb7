#include "engine/scene/assets.h"

#include "engine/platform/file_io.h"

namespace hc {

namespace {
std::filesystem::path& RootSlot() {
  static std::filesystem::path root = "assets";
  return root;
}

// Line and column of a byte offset, for error messages people can act on.
std::string Place(const std::string& text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
}  // namespace

void Assets::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }
const std::filesystem::path& Assets::Root() { return RootSlot(); }
std::filesystem::path Assets::PathOf(const std::string& relative) { return RootSlot() / relative; }

bool Assets::IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos;
}

Result<nlohmann::json> ParseJson(const std::string& text, const std::string& source) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    // Keep nlohmann's description, drop its own position prefix in favour of line/column.
    auto colon = what.rfind(": ");
    std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    return Result<nlohmann::json>::Failure(source + ": malformed JSON at " + Place(text, e.byte > 0 ? e.byte - 1 : 0) +
                                           ": " + reason);
  }
}

Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& path) {
  auto text = ReadTextFile(path);
  if (!text) return Result<nlohmann::json>::Failure(text.Error());
  return ParseJson(text.Value(), path.string());
}

}  // namespace hc
