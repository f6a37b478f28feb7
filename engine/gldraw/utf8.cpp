/*
 * Decodes text byte by byte into code points, resuming one byte after a bad lead or a broken
 * sequence.
 */
#include "engine/gldraw/utf8.h"

namespace hc {

namespace {
// How many continuation bytes follow a lead byte; -1 for a byte that cannot start a sequence.
int ContinuationCount(unsigned char lead) {
  if (lead < 0x80) return 0;
  if ((lead >> 5) == 0x6) return 1;
  if ((lead >> 4) == 0xE) return 2;
  if ((lead >> 3) == 0x1E) return 3;
  return -1;
}
}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  constexpr char32_t kReplacement = 0xFFFD;
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    int extra = ContinuationCount(lead);
    // A sequence cut off by the end of the text fails here, before any byte past it is read.
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
    // The mask keeps the lead's payload bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t cp = extra > 0 ? lead & (0x3F >> extra) : lead;
    for (int k = 1; ok && k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      ok = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace hc
