#pragma once

#include <string>
#include <string_view>

namespace hc {

// The code points of UTF-8 text; a malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace hc
