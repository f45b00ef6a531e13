#pragma once
// The vocabulary: a downloaded file for the user's language, if any, in front
// of the built-in English file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "locale/strings_parser.h"

namespace ravix::locale {

// The built-in English vocabulary, embedded at build time.
std::string_view builtin_en_strings();

// Splits at every comma, without trimming ("a, b," -> "a", " b", "").
std::vector<std::string> split_variants(std::string_view value);

class Localizer {
 public:
  // The vocabulary of the user's language is `locale_text` when given (a
  // download held in memory), else the file at `locale_path`.
  explicit Localizer(const std::optional<std::string>& locale_path,
                     const std::optional<std::string>& locale_text = std::nullopt);

  // Locale value first, then the built-in one.
  std::optional<std::string> get(std::string_view key) const;
  // Locale variants followed by built-in variants.
  std::vector<std::string> variants(std::string_view key) const;

  const StringsParser& builtin() const { return builtin_; }
  const StringsParser& locale() const { return locale_; }

 private:
  void load_file(const std::string& path);

  StringsParser builtin_;
  StringsParser locale_;
};

}  // namespace ravix::locale
