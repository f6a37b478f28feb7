/*
 * Splits marked-up text into runs of one style each. The parser collects characters into a current
 * run, and a tag that takes effect ends that run and changes the style for what follows. Opening
 * tags push the earlier style on a stack and closing tags restore it, so tags must nest. Whatever
 * is not a valid tag stays in the text as written.
 */
#include "engine/uidraw/rich_text.h"

#include <charconv>
#include <optional>
#include <utility>

namespace hc {

namespace {

enum class Tag { Bold, Italic, Color, Size };

struct Open {
  Tag tag;
  StyledRun style;  // the style before the tag
};

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Takes a lower-case name or # with 3, 4, 6 or 8 hex digits. Anything else gives nullopt, and the
// tag is then shown as text.
std::optional<Vec4> ParseColor(std::string_view v) {
  static const std::pair<std::string_view, Vec4> kNamed[] = {
      {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}},
      {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},
      {"lime", {0, 1, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.65f, 0, 1}},
      {"cyan", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"purple", {0.5f, 0, 0.5f, 1}},
      {"brown", {0.65f, 0.16f, 0.16f, 1}},
  };
  if (v.empty()) return std::nullopt;
  if (v[0] != '#') {
    for (const auto& [name, c] : kNamed)
      if (name == v) return c;
    return std::nullopt;
  }
  std::string_view hex = v.substr(1);
  const bool shortForm = hex.size() == 3 || hex.size() == 4;
  if (!shortForm && hex.size() != 6 && hex.size() != 8) return std::nullopt;
  const std::size_t width = shortForm ? 1 : 2;
  // Starts at 1 so that alpha stays opaque when only three channels are given.
  Vec4 out{1.0f};
  for (std::size_t i = 0; i * width < hex.size(); ++i) {
    int value = 0;
    for (std::size_t k = 0; k < width; ++k) {
      auto d = HexDigit(hex[i * width + k]);
      if (!d) return std::nullopt;
      value = value * 16 + *d;
    }
    // A single digit stands for itself doubled: 8 means 88, which is 8 * 17 = 136 of 255, and f
    // gives 255.
    out[static_cast<int>(i)] =
        shortForm ? static_cast<float>(value * 17) / 255.0f : static_cast<float>(value) / 255.0f;
  }
  return out;
}

std::optional<float> ParseSize(std::string_view v) {
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The whole string must be a positive integer: "20px" stops before the end, and "0" and "-4"
  // fail the last test.
  if (ec != std::errc() || end != v.data() + v.size() || n <= 0) return std::nullopt;
  return static_cast<float>(n);
}

// Good for one Run: the finished runs are moved out, and the style and open tags are not reset.
class Parser {
 public:
  Parser(const Vec4& color, float size) {
    current_ = StyledRun{{}, color, FontStyle::Regular, size};
  }

  std::vector<StyledRun> Run(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '<') {
        std::size_t close = text.find('>', i + 1);
        // When there is no '>' or the tag is refused, only the '<' is taken as text and scanning
        // goes on right after it. In "<<b>x" the first '<' is therefore shown and "<b>" still
        // works.
        if (close != std::string_view::npos && Apply(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      current_.text += text[i++];
    }
    // Flushes the text after the last tag. Tags still open here simply hold to the end of the
    // text.
    Cut();
    return std::move(runs_);
  }

 private:
  // Whether `body` (between the brackets) was a tag that took effect.
  bool Apply(std::string_view body) {
    if (!body.empty() && body[0] == '/') return Close(body.substr(1));
    std::string_view name = body, value;
    if (auto eq = body.find('='); eq != std::string_view::npos) {
      name = body.substr(0, eq);
      value = body.substr(eq + 1);
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    }
    StyledRun next = current_;
    Tag tag;
    if (name == "b" && value.empty()) {
      tag = Tag::Bold;
      next.style = FontStyle::Bold;
    } else if (name == "i" && value.empty()) {
      tag = Tag::Italic;
    } else if (name == "color") {
      auto c = ParseColor(value);
      if (!c) return false;
      tag = Tag::Color;
      next.color = *c;
    } else if (name == "size") {
      auto s = ParseSize(value);
      if (!s) return false;
      tag = Tag::Size;
      next.size = *s;
    } else {
      return false;
    }
    // Must come before the push and the style change: the text so far keeps its old style, and the
    // saved style carries no text.
    Cut();
    open_.push_back({tag, current_});
    current_.color = next.color;
    current_.style = next.style;
    current_.size = next.size;
    return true;
  }

  bool Close(std::string_view name) {
    Tag tag;
    if (name == "b")
      tag = Tag::Bold;
    else if (name == "i")
      tag = Tag::Italic;
    else if (name == "color")
      tag = Tag::Color;
    else if (name == "size")
      tag = Tag::Size;
    else
      return false;
    // Only the innermost open tag can be closed. In "<b><color=red>x</b>" the "</b>" does not
    // match color, so it is shown as text and both tags stay in force.
    if (open_.empty() || open_.back().tag != tag) return false;
    Cut();
    StyledRun before = open_.back().style;
    open_.pop_back();
    current_.color = before.color;
    current_.style = before.style;
    current_.size = before.size;
    return true;
  }

  // Ends the run so far; the next one starts in the current style.
  void Cut() {
    // Adjacent tags produce no empty runs: "<b><size=20>x" yields a single run.
    if (current_.text.empty()) return;
    runs_.push_back(current_);
    current_.text.clear();
  }

  StyledRun current_;
  std::vector<Open> open_;
  std::vector<StyledRun> runs_;
};

}  // namespace

std::vector<StyledRun> ParseRichText(std::string_view text, const Vec4& color, float size,
                                     bool richText) {
  // Without rich text the whole string is one run, with any markup left visible.
  if (!richText) {
    if (text.empty()) return {};
    return {StyledRun{std::string(text), color, FontStyle::Regular, size}};
  }
  return Parser(color, size).Run(text);
}

}  // namespace hc
