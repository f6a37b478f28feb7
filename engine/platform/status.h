#pragma once

#include <optional>
#include <string>
#include <utility>

namespace hc {

// The outcome of an operation that returns nothing: ok, or a message saying what failed, where,
// and what was kept.
class Status {
 public:
  Status() = default;
  static Status Failure(std::string message) { return Status(std::move(message)); }

  bool Ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& Message() const { return message_; }

 private:
  explicit Status(std::string message) : ok_(false), message_(std::move(message)) {}

  bool ok_ = true;
  std::string message_;
};

// A value, or the message of the failure that kept it from being produced.
template <typename T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  static Result Failure(std::string error) { return Result(Tag{}, std::move(error)); }

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return value_.has_value(); }
  const std::string& Error() const { return error_; }

  // Only valid when Ok().
  const T& Value() const& { return *value_; }
  T& Value() & { return *value_; }
  T&& Value() && { return std::move(*value_); }

 private:
  struct Tag {};
  Result(Tag, std::string error) : error_(std::move(error)) {}

  std::optional<T> value_;
  std::string error_;
};

}  // namespace hc
