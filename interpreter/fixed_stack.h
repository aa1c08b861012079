// A stack of at most N records held in place, with no heap storage. A record is
// made only when it is pushed: the stacks of an expression are made afresh for
// every expression a run evaluates, and filling all their entries first would
// cost more than most expressions.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <type_traits>

namespace interp {

template <class T, std::size_t N>
class FixedStack {
  // Records are dropped without being destroyed.
  static_assert(std::is_trivially_destructible_v<T>);

 public:
  FixedStack() {}  // leaves every record unmade
  FixedStack(const FixedStack&) = delete;
  FixedStack& operator=(const FixedStack&) = delete;

  static constexpr std::size_t Capacity() { return N; }
  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  bool Full() const { return size_ == N; }

  // Pushes a copy of `record`; the stack must not be full.
  T& Push(const T& record) { return *std::construct_at(Records() + size_++, record); }
  // Pushes a default-initialised record (not zero-filled first: only the
  // fields' own initialisers run); the stack must not be full.
  T& PushDefault() { return *::new (static_cast<void*>(Records() + size_++)) T; }
  void Pop(std::size_t count = 1) { size_ -= count; }
  void Clear() { size_ = 0; }

  // The record `depth` entries below the top (0 is the top).
  T& Top(std::size_t depth = 0) { return Records()[size_ - 1 - depth]; }
  const T& Top(std::size_t depth = 0) const { return Records()[size_ - 1 - depth]; }
  T& operator[](std::size_t k) { return Records()[k]; }
  std::span<const T> Items() const { return {Records(), size_}; }

 private:
  T* Records() { return std::launder(reinterpret_cast<T*>(bytes_)); }
  const T* Records() const { return std::launder(reinterpret_cast<const T*>(bytes_)); }

  alignas(T) std::byte bytes_[N * sizeof(T)];
  std::size_t size_ = 0;
};

}  // namespace interp
