#include "engine/platform/json_file.h"

#include <optional>
#include <vector>

#include "engine/platform/file_io.h"

namespace hc {

namespace {

using Json = nlohmann::json;

// Line and column of a byte offset, for error messages people can act on.
std::string Place(std::string_view text, std::size_t offset) {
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

// Where the first container deeper than `depth` opens; the parser does not say, so the text
// is scanned again (only after a failure).
std::size_t OffsetPastDepth(std::string_view text, int depth) {
  int open = 0;
  bool inString = false, escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++open > depth) return i;
    } else if (c == '}' || c == ']') {
      --open;
    }
  }
  return text.size();
}

// nlohmann's messages start "[json.exception.parse_error.101] parse error at line 1, column 5: ";
// the place is given our own way, so only the description is kept.
std::string Description(const std::string& what) {
  std::string reason = what;
  if (auto bracket = reason.find("] "); reason.rfind("[json.exception.", 0) == 0 && bracket != std::string::npos)
    reason = reason.substr(bracket + 2);
  if (reason.rfind("parse error", 0) == 0) {
    if (auto colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
  }
  return reason;
}

// Builds the document like nlohmann's own parser, but stops at the nesting limit and keeps
// the failure instead of throwing it.
class DocumentBuilder {
 public:
  bool null() { return Add(nullptr); }
  bool boolean(bool v) { return Add(v); }
  bool number_integer(Json::number_integer_t v) { return Add(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Add(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Add(v); }
  bool string(Json::string_t& v) { return Add(std::move(v)); }
  bool binary(Json::binary_t& v) { return Add(Json::binary(std::move(v))); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool key(Json::string_t& k) {
    Json& object = *open_.back();
    if (object.contains(k)) {
      duplicate_ = k;
      return false;
    }
    member_ = &object[k];
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& e) {
    if (e.id == 406) {
      // A number beyond a double's range: point at its first digit.
      offset_ = position >= lastToken.size() ? position - lastToken.size() : 0;
      reason_ = "the number " + lastToken + " is beyond the range of a double";
    } else {
      offset_ = position > 0 ? position - 1 : 0;
      reason_ = Description(e.what());
    }
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  const std::optional<std::string>& duplicate() const { return duplicate_; }
  // The path of the innermost open container ("objects[2].components[0]"); found by searching
  // the parents, which is only done after a failure.
  std::string OpenPlace() const {
    std::string place;
    for (std::size_t i = 1; i < open_.size(); ++i) {
      const Json& parent = *open_[i - 1];
      if (parent.is_array()) {
        place += "[" + std::to_string(parent.size() - 1) + "]";
        continue;
      }
      for (auto it = parent.begin(); it != parent.end(); ++it) {
        if (&it.value() == open_[i]) {
          place += (place.empty() ? "" : ".") + it.key();
          break;
        }
      }
    }
    return place;
  }
  std::size_t offset() const { return offset_; }
  const std::string& reason() const { return reason_; }
  Json& document() { return document_; }

 private:
  Json* Insert(Json value) {
    if (open_.empty()) {
      document_ = std::move(value);
      return &document_;
    }
    Json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    *member_ = std::move(value);
    return member_;
  }
  bool Add(Json value) {
    Insert(std::move(value));
    return true;
  }
  bool Open(Json container) {
    if (open_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
      tooDeep_ = true;
      return false;
    }
    open_.push_back(Insert(std::move(container)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  Json document_;
  std::vector<Json*> open_;  // the containers being filled, outermost first
  Json* member_ = nullptr;   // the object member whose key was read last
  bool tooDeep_ = false;
  std::optional<std::string> duplicate_;  // a key given twice in one object
  std::size_t offset_ = 0;
  std::string reason_;
};

}  // namespace

Result<Json> ParseJson(std::string_view text, const std::string& source) {
  DocumentBuilder builder;
  if (Json::sax_parse(text.begin(), text.end(), &builder)) return std::move(builder.document());
  if (builder.tooDeep()) {
    return Result<Json>::Failure(source + ": malformed JSON at " + Place(text, OffsetPastDepth(text, kMaxJsonDepth)) +
                                 ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  }
  if (builder.duplicate()) {
    std::string place = builder.OpenPlace();
    return Result<Json>::Failure(source + (place.empty() ? "" : " at " + place) + ": the key \"" +
                                 *builder.duplicate() + "\" is given twice");
  }
  return Result<Json>::Failure(source + ": malformed JSON at " + Place(text, builder.offset()) + ": " +
                               builder.reason());
}

Result<Json> ReadJsonFile(const std::filesystem::path& path, std::size_t maxBytes) {
  auto text = ReadTextFile(path, maxBytes);
  if (!text) return Result<Json>::Failure(text.Error());
  return ParseJson(text.Value(), path.string());
}

}  // namespace hc
