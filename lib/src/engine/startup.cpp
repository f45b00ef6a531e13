#include "engine/startup.h"

#include "engine/startup_settings.h"
#include "locale/strings_parser.h"
#include "log/log.h"
#include "remote/remote_manager.h"

namespace ravix::engine {

namespace {

constexpr std::string_view kLogTarget = "ravix::ravix";

remote::Document vocabulary_at(std::string address) {
  remote::Document document = remote::Document::at(std::move(address));
  document.accepts = is_vocabulary;
  return document;
}

// The path of the downloaded vocabulary file for the chosen language.
std::optional<std::string> find_locale_file(const StartupInput& input, const StartupSettings& settings) {
  if (settings.locales_url.empty()) return std::nullopt;
  if (input.locale) {
    std::string address = locale_address(settings.locales_url, *input.locale);
    log::debug(kLogTarget, [&] { return "Passed locale argument, pull from " + address; });
    auto path = input.remote->local_file(vocabulary_at(address), input.locale_cache_ttl);
    if (!path) log::debug(kLogTarget, [&] { return "Can't get local file for remote url " + address; });
    return path;
  }
  // English is built in; only the system's language is taken as a hint.
  std::string language = language_of_tag(settings.system_language.value_or("en-US"));
  if (language == "en") return std::nullopt;
  log::debug(kLogTarget, [&] { return "Trying to pull locale for lang " + language; });
  return input.remote->local_file(vocabulary_at(locale_address(settings.locales_url, language)),
                                  input.locale_cache_ttl);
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
  config.locale_path = find_locale_file(input, settings);
  return {std::make_unique<Calculator>(config),
          std::make_unique<RatesLoader>(input.remote, settings.rates_url, settings.crypto_url, input.cache_ttl)};
}

}  // namespace ravix::engine
