#include "engine/startup.h"

#include "engine/startup_settings.h"
#include "locale/strings_parser.h"
#include "log/log.h"
#include "log/notice.h"
#include "remote/remote_manager.h"

namespace ravix::engine {

namespace {

constexpr std::string_view kLogTarget = "ravix::ravix";

remote::Document vocabulary_at(std::string address) {
  remote::Document document = remote::Document::at(std::move(address));
  document.accepts = is_vocabulary;
  return document;
}

// The vocabulary of the chosen language, read from the cache or downloaded.
// Held in memory, not handed over as the cache file's path: without a usable
// cache the download still counts.
std::optional<std::string> find_vocabulary(const StartupInput& input, const StartupSettings& settings) {
  if (input.locale) {
    // English is built in: its file only adds words, and its absence is no news.
    const bool english = language_of_tag(*input.locale) == "en";
    if (settings.locales_url.empty()) {
      if (english) return std::nullopt;
      log::notice("no vocabulary for '" + *input.locale + "': vocabulary downloads are off (RAVIX_LOCALES_URL)");
      return std::nullopt;
    }
    std::string address = locale_address(settings.locales_url, *input.locale);
    log::debug(kLogTarget, [&] { return "Passed locale argument, pull from " + address; });
    remote::Fetched fetched = input.remote->obtain(vocabulary_at(address), input.locale_cache_ttl);
    if (!fetched.text) {
      log::debug(kLogTarget, [&] { return "Can't get local file for remote url " + address; });
      // The language was asked for by name: say why it is missing.
      if (!english)
        log::notice("no vocabulary for '" + *input.locale + "' (" +
                    fetched.missing_because.value_or("no document") + "): English words only");
    }
    return std::move(fetched.text);
  }
  if (settings.locales_url.empty()) return std::nullopt;
  // English is built in; only the system's language is taken as a hint.
  std::string language = language_of_tag(settings.system_language.value_or("en-US"));
  if (language == "en") return std::nullopt;
  log::debug(kLogTarget, [&] { return "Trying to pull locale for lang " + language; });
  return input.remote->obtain(vocabulary_at(locale_address(settings.locales_url, language)), input.locale_cache_ttl)
      .text;
}

}  // namespace

bool is_vocabulary(std::string_view text) {
  locale::StringsParser parser;
  parser.parse(text);
  return parser.size() > 0;
}

Started start_up(const StartupInput& input) {
  if (!input.remote) return {std::make_unique<Calculator>(CalcConfig{}), nullptr};
  const StartupSettings settings = StartupSettings::from_env();

  CalcConfig config;
  config.locale_text = find_vocabulary(input, settings);
  return {std::make_unique<Calculator>(config),
          std::make_unique<RatesLoader>(input.remote, settings.rates_url, settings.crypto_url, input.cache_ttl)};
}

}  // namespace ravix::engine
