#pragma once
// A vector that keeps its first N elements inside the object.
//
// A value holds one or two attributes and an element's text one or two typed
// sub-ranges; evaluators copy elements all the time, and with a heap block
// behind each of those lists the copies were mostly calls to malloc and free.
// Only what the element model and the matchers need is here: append, erase,
// truncate, iterate, compare.

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <utility>

namespace ravix::model {

template <class T, size_t N>
class SmallVec {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  SmallVec() noexcept = default;
  SmallVec(std::initializer_list<T> init) { append(init.begin(), init.end()); }
  SmallVec(const SmallVec& other) { copy_from(other); }
  SmallVec(SmallVec&& other) noexcept { take(other); }
  SmallVec& operator=(const SmallVec& other) {
    if (this != &other) {
      clear();
      copy_from(other);
    }
    return *this;
  }
  SmallVec& operator=(SmallVec&& other) noexcept {
    if (this != &other) {
      clear();
      release_heap();
      take(other);
    }
    return *this;
  }
  ~SmallVec() {
    clear();
    release_heap();
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T& front() { return data_[0]; }
  const T& front() const { return data_[0]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size_ == capacity_) {
      // The arguments may refer to an element of this vector: build the new
      // one before the storage moves.
      T value(std::forward<Args>(args)...);
      grow(size_ + 1);
      return *::new (static_cast<void*>(data_ + size_++)) T(std::move(value));
    }
    return *::new (static_cast<void*>(data_ + size_++)) T(std::forward<Args>(args)...);
  }
  void push_back(const T& value) { emplace_back(value); }
  void push_back(T&& value) { emplace_back(std::move(value)); }

  template <class It>
  void append(It first, It last) {
    grow(size_ + static_cast<size_t>(std::distance(first, last)));
    for (; first != last; ++first) ::new (static_cast<void*>(data_ + size_++)) T(*first);
  }

  T* erase(const T* pos) {
    T* at = data_ + (pos - data_);
    std::move(at + 1, end(), at);
    data_[--size_].~T();
    return at;
  }

  // Drops the elements from `n` on.
  void truncate(size_t n) {
    if (n >= size_) return;
    std::destroy(begin() + n, end());
    size_ = static_cast<uint32_t>(n);
  }

  void clear() {
    std::destroy(begin(), end());
    size_ = 0;
  }

  friend bool operator==(const SmallVec& a, const SmallVec& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  T* inline_data() { return std::launder(reinterpret_cast<T*>(inline_)); }
  bool is_inline() const { return data_ == reinterpret_cast<const T*>(inline_); }

  void grow(size_t needed) {
    if (needed <= capacity_) return;
    const size_t capacity = std::max(needed, size_t{capacity_} * 2);
    T* fresh = static_cast<T*>(::operator new(capacity * sizeof(T)));
    std::uninitialized_move(begin(), end(), fresh);
    std::destroy(begin(), end());
    release_heap();
    data_ = fresh;
    capacity_ = static_cast<uint32_t>(capacity);
  }

  void release_heap() {
    if (!is_inline()) ::operator delete(data_);
    data_ = inline_data();
    capacity_ = N;
  }

  // Plain bytes (attributes, sub-ranges) are copied by the whole inline
  // buffer, a fixed size the compiler turns into a few moves, instead of
  // one by one.
  static constexpr bool kPlainBytes = std::is_trivially_copyable_v<T>;

  // Appends the other's elements to an empty vector.
  void copy_from(const SmallVec& other) {
    if constexpr (kPlainBytes) {
      if (other.is_inline() && is_inline()) {
        std::memcpy(inline_, other.inline_, sizeof(inline_));
        size_ = other.size_;
        return;
      }
    }
    append(other.begin(), other.end());
  }

  // Takes the other's elements; the other is left empty and inline.
  void take(SmallVec& other) noexcept {
    if (other.is_inline()) {
      if constexpr (kPlainBytes) {
        // The whole buffer, used or not, in one fixed-size copy; the unused
        // bytes are never read, but GCC may warn that they are unset.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
        std::memcpy(inline_, other.inline_, sizeof(inline_));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        size_ = other.size_;
        other.size_ = 0;
        return;
      }
      std::uninitialized_move(other.begin(), other.end(), data_);
      size_ = other.size_;
      other.clear();
      return;
    }
    data_ = other.data_;
    size_ = other.size_;
    capacity_ = other.capacity_;
    other.data_ = other.inline_data();
    other.size_ = 0;
    other.capacity_ = N;
  }

  alignas(T) unsigned char inline_[N * sizeof(T)];
  T* data_ = reinterpret_cast<T*>(inline_);
  // Counts of 32 bits keep the vector, and the element text that holds one,
  // a word smaller.
  uint32_t size_ = 0;
  uint32_t capacity_ = N;
};

}  // namespace ravix::model
