#pragma once
// What emscripten 3.1.6's libc++ lacks of the standard library the code
// uses, included before every source of the browser build: floating-point
// to_chars and from_chars, and make_unique_for_overwrite. Each is built on
// what the C library does exactly (printf's and strtod's correct rounding),
// not an approximation.
#if defined(__EMSCRIPTEN__) && defined(__cplusplus)

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

namespace std {

// The shortest scientific form that reads back as the same double, as the
// standard's to_chars gives; other formats are not used by the library.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
  char buf[40];
  int n = 0;
  if (fmt == chars_format::scientific) {
    for (int digits = 0; digits <= 17; ++digits) {
      n = std::snprintf(buf, sizeof buf, "%.*e", digits, value);
      if (std::strtod(buf, nullptr) == value) break;
    }
    // printf writes at least two exponent digits ("1e+05"); to_chars writes
    // the sign always and at least two digits too, which is the same form.
  } else {
    n = std::snprintf(buf, sizeof buf, "%.17g", value);
  }
  if (n < 0 || last - first < n) return {last, errc::value_too_large};
  std::memcpy(first, buf, static_cast<size_t>(n));
  return {first + n, errc{}};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  // strtod needs a terminated string and accepts more than from_chars
  // (leading blanks, a plus sign, hexadecimal, "inf"): those are refused
  // before it sees them.
  if (first == last || !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '-' || *first == '.'))
    return {first, errc::invalid_argument};
  const std::string text(first, last);
  // Only the decimal part is read ("0x1" reads as 0, as from_chars does).
  const size_t plain = text.find_first_not_of("0123456789.eE+-");
  const std::string decimal = text.substr(0, plain);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(decimal.c_str(), &end);
  if (end == decimal.c_str()) return {first, errc::invalid_argument};
  const char* ptr = first + (end - decimal.c_str());
  if (errno == ERANGE) return {ptr, errc::result_out_of_range};
  value = v;
  return {ptr, errc{}};
}

template <class T>
  requires is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t n) {
  return unique_ptr<T>(new remove_extent_t<T>[n]);
}

template <class T>
  requires(!is_array_v<T>)
unique_ptr<T> make_unique_for_overwrite() {
  return unique_ptr<T>(new T);
}

}  // namespace std

#endif
