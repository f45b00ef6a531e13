/*
 * Builds a two-layer vocabulary. The user's language comes from in-memory text or a file and is
 * parsed into locale_. The built-in English goes into builtin_, either wrapped around the table
 * prepared at build time or parsed from the embedded file when no table is prepared. get and
 * variants consult locale_ before builtin_, so a locale entry hides the English one for get, while
 * variants returns both lists joined. Text that is not valid UTF-8, or a file that cannot be read,
 * is logged and leaves locale_ unparsed, so lookups fall through to English.
 */
#include "locale/localizer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "locale/prepared_vocabulary.h"
#include "log/log.h"
#include "text/utf8.h"

namespace ravix::locale {

namespace {

constexpr std::string_view kLogTarget = "ravix::localizer";

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// The pieces as split_variants gives them, cut straight into `out`: the
// calculator's set-up asks for the words of a hundred keys at every start.
void append_split(std::vector<std::string>& out, std::optional<std::string_view> value) {
  if (!value) return;
  const std::string_view text = *value;
  // One slot per comma plus one, so the loop never regrows the vector: "a,b" reserves two more
  // slots.
  out.reserve(out.size() + static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1);
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    // On the last piece comma is npos and substr takes the rest; "a," gives "a" and then an empty
    // piece, as split_variants does.
    out.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return;
    start = comma + 1;
  }
}

}  // namespace

// An empty value still gives one empty piece, not an empty vector.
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

Localizer::Localizer(const std::optional<std::string>& locale_path, const std::optional<std::string>& locale_text) {
  // locale_text wins even when a path is given too; with neither, locale_ stays empty.
  if (locale_text) {
    if (text::is_valid_utf8(*locale_text))
      locale_.parse(*locale_text);
    else
      log::error(kLogTarget, [] { return std::string("The vocabulary given is not UTF-8"); });
  } else if (locale_path) {
    load_file(*locale_path);
  }
  if (const PreparedVocabulary* prepared = prepared_vocabulary())
    builtin_ = StringsParser(text::PhraseTable(prepared->table));
  else
    builtin_.parse(builtin_en_strings());
}

void Localizer::load_file(const std::string& path) {
  // FileCloser closes the file on every return path below.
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
  if (std::ferror(file.get()) || !text::is_valid_utf8(text)) {
    // A read error or invalid UTF-8 discards the whole text: nothing read so far is parsed.
    log::error(kLogTarget, [&] { return "Failed to read localization file " + path; });
    return;
  }
  locale_.parse(text);
  log::debug(kLogTarget, [&] { return "Parsed loc file: " + path; });
}

std::optional<std::string> Localizer::get(std::string_view key) const {
  if (std::optional<std::string_view> value = locale_.get(key)) return std::string(*value);
  if (std::optional<std::string_view> value = builtin_.get(key)) return std::string(*value);
  return std::nullopt;
}

// A layer without the key adds nothing; a key in both layers gives the locale words first, and
// repeats are kept.
std::vector<std::string> Localizer::variants(std::string_view key) const {
  std::vector<std::string> words;
  append_split(words, locale_.get(key));
  append_split(words, builtin_.get(key));
  return words;
}

}  // namespace ravix::locale
