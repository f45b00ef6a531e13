#include "engine/startup.h"

#include "engine/startup_settings.h"
#include "log/log.h"
#include "remote/remote_manager.h"

namespace ravix::engine {

namespace {

constexpr std::string_view kLogTarget = "ravix::ravix";

// The path of the downloaded vocabulary file for the chosen language.
std::optional<std::string> find_locale_file(const StartupInput& input, const StartupSettings& settings) {
  if (settings.locales_url.empty()) return std::nullopt;
  if (input.locale) {
    std::string address = locale_address(settings.locales_url, *input.locale);
    log::debug(kLogTarget, [&] { return "Passed locale argument, pull from " + address; });
    auto path = input.remote->local_file(remote::Document::at(address), input.locale_cache_ttl);
    if (!path) log::debug(kLogTarget, [&] { return "Can't get local file for remote url " + address; });
    return path;
  }
  // English is built in; only the system's language is taken as a hint.
  std::string language = language_of_tag(settings.system_language.value_or("en-US"));
  if (language == "en") return std::nullopt;
  log::debug(kLogTarget, [&] { return "Trying to pull locale for lang " + language; });
  return input.remote->local_file(remote::Document::at(locale_address(settings.locales_url, language)),
                                  input.locale_cache_ttl);
}

}  // namespace

std::unique_ptr<Calculator> build_calculator(const StartupInput& input) {
  if (!input.remote) return std::make_unique<Calculator>(CalcConfig{});
  const StartupSettings settings = StartupSettings::from_env();

  CalcConfig config;
  config.locale_path = find_locale_file(input, settings);
  auto calculator = std::make_unique<Calculator>(config);

  // One after the other: the crypto document may replace a rate of the first.
  // The cache names are fixed so that an address's last segment cannot pick
  // the file.
  const remote::Document rates[] = {{settings.rates_url, "rates"}, {settings.crypto_url, "crypto"}};
  for (const remote::Document& document : rates) {
    if (document.address.empty()) continue;
    if (auto text = input.remote->fetch(document, input.cache_ttl)) calculator->apply_rates(*text);
  }
  return calculator;
}

}  // namespace ravix::engine
