#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace hc::tween {

// A text split into the characters a typing effect reveals one by one. A character is one whole
// UTF-8 sequence; with rich text, markup tags ("<b>", "</b>", "<color=#ff0>") are not characters:
// they take no room and are never cut.
class TypedText {
 public:
  TypedText(std::string text, bool richText);

  const std::string& text() const { return text_; }
  int visibleCount() const { return static_cast<int>(starts_.size()); }

  // The first `shown` characters, with every tag that comes before the next one; the whole text
  // once `shown` reaches visibleCount().
  std::string Prefix(int shown) const;
  // The whole text, with each digit from character `settled` on replaced by roll().
  std::string Scrambled(int settled, const std::function<char()>& roll) const;

 private:
  std::string text_;
  // Byte offset and length of each character, in order.
  std::vector<std::size_t> starts_;
  std::vector<std::size_t> sizes_;
};

}  // namespace hc::tween
