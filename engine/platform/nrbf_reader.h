#pragma once

#include <string_view>

#include "engine/platform/nrbf_object_model.h"
#include "engine/platform/status.h"

namespace hc::nrbf {

inline constexpr int kMaxNesting = 32;

// Reads one MS-NRBF stream, from its SerializationHeaderRecord to its MessageEnd, into objects by
// id. Bytes after MessageEnd are not looked at. Every reference must name an object of the
// stream, defined before or after it. Fails with the byte offset and reason on anything malformed
// or outside what is supported (BinaryArray, method calls); the message starts "byte N: ".
//
// Untrusted input is fine: counts are checked against the bytes left before anything is
// allocated, the total number of values is bounded by the input's size, and inline objects nest
// at most kMaxNesting deep.
Result<Graph> Read(std::string_view bytes);

}  // namespace hc::nrbf
