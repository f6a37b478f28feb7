#include "kits/tween/typed_text.h"

#include <cctype>

namespace hc::tween {

namespace {

// Length of the tag starting at `at`, or 0 when the '<' there is plain text ("a < b").
std::size_t TagLength(const std::string& s, std::size_t at) {
  if (s[at] != '<' || at + 1 >= s.size()) return 0;
  const unsigned char first = static_cast<unsigned char>(s[at + 1]);
  if (!(std::isalpha(first) || first == '/' || first == '#')) return 0;
  for (std::size_t i = at + 1; i < s.size(); ++i) {
    if (s[i] == '>') return i - at + 1;
    if (s[i] == '<' || s[i] == '\n') return 0;
  }
  return 0;
}

// Bytes in the UTF-8 sequence led by `lead`; a stray continuation byte counts alone.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

TypedText::TypedText(std::string text, bool richText) : text_(std::move(text)) {
  std::size_t i = 0;
  while (i < text_.size()) {
    if (richText) {
      if (std::size_t tag = TagLength(text_, i)) {
        i += tag;
        continue;
      }
    }
    std::size_t n = SequenceLength(static_cast<unsigned char>(text_[i]));
    if (i + n > text_.size()) n = text_.size() - i;
    starts_.push_back(i);
    sizes_.push_back(n);
    i += n;
  }
}

std::string TypedText::Prefix(int shown) const {
  if (shown >= visibleCount()) return text_;
  if (shown < 0) shown = 0;
  return text_.substr(0, starts_[static_cast<std::size_t>(shown)]);
}

std::string TypedText::Scrambled(int settled, const std::function<char()>& roll) const {
  std::string out = text_;
  for (std::size_t k = settled < 0 ? 0 : static_cast<std::size_t>(settled); k < starts_.size();
       ++k) {
    char& c = out[starts_[k]];
    if (sizes_[k] == 1 && std::isdigit(static_cast<unsigned char>(c))) c = roll();
  }
  return out;
}

}  // namespace hc::tween
