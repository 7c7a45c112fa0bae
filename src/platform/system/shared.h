#pragma once

#include <mutex>
#include <utility>

namespace quor {

// A value that several threads write and read, always whole.
template <class T>
class Shared {
 public:
  Shared& operator=(T value) {
    const std::scoped_lock lock(mutex_);
    value_ = std::move(value);
    return *this;
  }

  T get() const {
    const std::scoped_lock lock(mutex_);
    return value_;
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

}  // namespace quor
