#include "currency/currency_mention.h"

#include <algorithm>

#include "text/phrase_detector.h"

namespace ravix::currency {

namespace {

constexpr std::string_view kVariantsSuffix = ".variants";

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_letter(char c) { return is_upper(c) || (c >= 'a' && c <= 'z'); }
bool is_word_byte(char c) { return is_letter(c) || (c >= '0' && c <= '9'); }

// "EUR.variants" gives "EUR"; any other key nothing.
std::string_view code_of(std::string_view key) {
  if (key.size() != 3 + kVariantsSuffix.size() || !key.ends_with(kVariantsSuffix)) return {};
  std::string_view code = key.substr(0, 3);
  return std::all_of(code.begin(), code.end(), is_upper) ? code : std::string_view{};
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

CurrencyMention::CurrencyMention(const locale::Localizer& localizer) {
  auto collect = [&](std::string_view key, std::string_view value) {
    std::string_view code = code_of(key);
    if (code.empty()) return;
    add(code);
    for (const std::string& word : locale::split_variants(value)) add(word);
  };
  localizer.builtin().table().for_each(collect);
  localizer.locale().table().for_each(collect);
  std::sort(words_.begin(), words_.end());
  words_.erase(std::unique(words_.begin(), words_.end()), words_.end());
}

CurrencyMention::CurrencyMention(std::vector<std::string> words) {
  for (const std::string& word : words) add(word);
}

void CurrencyMention::add(std::string_view word) {
  word = trim(word);
  if (!word.empty()) words_.push_back(text::to_lower(word));
}

bool CurrencyMention::has_code_word(std::string_view line) {
  size_t i = 0;
  while (i < line.size()) {
    if (!is_letter(line[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < line.size() && is_letter(line[end])) ++end;
    if (end - i == 3 && std::all_of(line.begin() + i, line.begin() + end, is_upper)) return true;
    i = end;
  }
  return false;
}

bool CurrencyMention::in(std::string_view line) const {
  if (has_code_word(line)) return true;
  const std::string lower = text::to_lower(line);
  for (const std::string& word : words_) {
    const bool open_start = is_word_byte(word.front()), open_end = is_word_byte(word.back());
    for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
      const size_t end = at + word.size();
      if (open_start && at > 0 && is_word_byte(lower[at - 1])) continue;
      if (open_end && end < lower.size() && is_word_byte(lower[end])) continue;
      return true;
    }
  }
  return false;
}

}  // namespace ravix::currency
