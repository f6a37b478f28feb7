#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "kits/analytics/main_thread_queue.h"

namespace hc::analytics {

template <typename T>
class TaskSource;

// The result of work that finishes later, perhaps on another thread.
template <typename T>
class Task {
 public:
  bool IsCompleted() const {
    std::lock_guard lock(state_->mutex);
    return state_->result.has_value();
  }
  // The result; only valid once IsCompleted().
  T Result() const {
    std::lock_guard lock(state_->mutex);
    return *state_->result;
  }

  // Runs `continuation` with the result on the main thread, in the first engine frame that
  // begins after the task completed: never inside the call, never on the worker. Continuations
  // run in the order they were added. Call from the main thread while an engine exists: the
  // continuation belongs to that engine and never runs if the engine ends first.
  void ContinueWithOnMainThread(std::function<void(T)> continuation) const {
    Continuation c{MainThreadQueue::Current(), std::move(continuation)};
    std::lock_guard lock(state_->mutex);
    if (state_->result) {
      Deliver(std::move(c), *state_->result);
    } else {
      state_->continuations.push_back(std::move(c));
    }
  }

 private:
  friend class TaskSource<T>;
  struct Continuation {
    std::shared_ptr<MainThreadQueue::Inbox> inbox;
    std::function<void(T)> run;
  };
  struct State {
    std::mutex mutex;
    std::optional<T> result;
    std::vector<Continuation> continuations;
  };

  explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

  static void Deliver(Continuation continuation, T result) {
    continuation.inbox->Post([run = std::move(continuation.run), result = std::move(result)] {
      run(result);
    });
  }

  std::shared_ptr<State> state_;
};

// The producing side of a Task.
template <typename T>
class TaskSource {
 public:
  TaskSource() : state_(std::make_shared<typename Task<T>::State>()) {}

  Task<T> task() const { return Task<T>(state_); }

  // From any thread; only the first result counts.
  void SetResult(T result) {
    // Posted under the lock, so that a continuation added meanwhile cannot overtake these.
    std::lock_guard lock(state_->mutex);
    if (state_->result) return;
    state_->result = result;
    for (auto& continuation : state_->continuations) {
      Task<T>::Deliver(std::move(continuation), result);
    }
    state_->continuations.clear();
  }

 private:
  std::shared_ptr<typename Task<T>::State> state_;
};

}  // namespace hc::analytics
