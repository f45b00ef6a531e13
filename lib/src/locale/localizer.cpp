#include "locale/localizer.h"

#include <cstdint>
#include <cstdio>
#include <memory>

#include "log/log.h"

namespace ravix::locale {

namespace {

constexpr std::string_view kLogTarget = "ravix::localizer";

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t lead = byte(i);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t n;
    uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      n = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      n = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + n > s.size()) return false;
    if (byte(i + 1) < low || byte(i + 1) > high) return false;
    for (size_t k = 2; k < n; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

void append_split(std::vector<std::string>& out, const std::string* value) {
  if (!value) return;
  for (std::string& piece : split_variants(*value)) out.push_back(std::move(piece));
}

}  // namespace

std::vector<std::string> split_variants(std::string_view value) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t comma = value.find(',', start);
    pieces.emplace_back(value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return pieces;
    start = comma + 1;
  }
}

Localizer::Localizer(const std::optional<std::string>& locale_path) {
  if (locale_path) load_file(*locale_path);
  builtin_.parse(builtin_en_strings());
}

void Localizer::load_file(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    log::error(kLogTarget, [&] { return "Failed to open localization file " + path; });
    return;
  }
  std::string text;
  char buffer[16384];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, got);
  // A directory opens fine and only fails here, on reading.
  if (std::ferror(file.get()) || !is_valid_utf8(text)) {
    log::error(kLogTarget, [&] { return "Failed to read localization file " + path; });
    return;
  }
  locale_.parse(text);
  log::debug(kLogTarget, [&] { return "Parsed loc file: " + path; });
}

std::optional<std::string> Localizer::get(std::string_view key) const {
  if (const std::string* value = locale_.get(key)) return *value;
  if (const std::string* value = builtin_.get(key)) return *value;
  return std::nullopt;
}

std::vector<std::string> Localizer::variants(std::string_view key) const {
  std::vector<std::string> words;
  append_split(words, locale_.get(key));
  append_split(words, builtin_.get(key));
  return words;
}

}  // namespace ravix::locale
