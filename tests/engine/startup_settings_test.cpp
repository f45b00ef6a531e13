/*
 * Tests the startup settings' reading of the environment through an injected lookup, so no real
 * process variable is read. system_language turns a locale string into a tag: the territory is
 * joined to the language with a hyphen, any encoding or modifier suffix is dropped, and the C and
 * POSIX locales give no language. LC_ALL outranks LC_MESSAGES, which outranks LANG, and empty
 * values are skipped. language_of_tag and locale_address are checked for the primary subtag and
 * the escaped file name. from_env copies each address as given.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/startup_settings.h"

namespace ravix::engine {
namespace {

// The map is moved into the lambda, so the lookup owns its variables and stays valid after the
// caller's map is gone. A missing name gives nullopt, while a name mapped to "" gives an empty
// string; the cases use this to tell an unset variable from an empty one.
EnvLookup env_of(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(StartupSettingsTest, SystemLanguageFromTheLocaleVariables) {
  struct Case {
    std::map<std::string, std::string> env;
    std::optional<std::string> tag;
  };
  // In the last row LC_ALL=C gives no language even though LANG names one: the first non-empty
  // variable decides, even when it is the C locale.
  const Case cases[] = {
      {{{"LANG", "de_AT.UTF-8@euro"}}, "de-AT"},
      {{{"LANG", "fr_FR@euro"}}, "fr-FR"},
      {{{"LANG", "pt_BR"}}, "pt-BR"},
      {{{"LANG", "en_GB.UTF-8"}}, "en-GB"},
      {{{"LANG", "C"}}, std::nullopt},
      {{{"LANG", "C.UTF-8"}}, std::nullopt},
      {{{"LANG", "POSIX"}}, std::nullopt},
      {{}, std::nullopt},
      {{{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, "ru-RU"},
      {{{"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, "fr-FR"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "de_DE"}}, "de-DE"},
      {{{"LC_ALL", "C"}, {"LANG", "de_DE"}}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::string shown;
    // std::map lists the variables sorted by name, not in the order the row wrote them.
    for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
    EXPECT_EQ(system_language(env_of(c.env)), c.tag) << shown;
  }
}

TEST(StartupSettingsTest, LanguageAndAddressOfItsFile) {
  EXPECT_EQ(language_of_tag("de-AT"), "de");
  EXPECT_EQ(language_of_tag("en-US"), "en");
  EXPECT_EQ(language_of_tag("fr"), "fr");
  EXPECT_EQ(language_of_tag("zh-Hant-TW"), "zh");
  EXPECT_EQ(locale_address("https://h/locales", "de"), "https://h/locales/de.strings");
  // "/" becomes %2F and "?" becomes %3F, so the language stays inside the file name rather than
  // changing the path or adding a query.
  EXPECT_EQ(locale_address("https://h/locales", "../x?y"), "https://h/locales/..%2Fx%3Fy.strings");
}

TEST(StartupSettingsTest, AddressesComeFromTheEnvironmentAndEmptyTurnsOff) {
  StartupSettings s = StartupSettings::from_env(env_of({{"RAVIX_RATES_URL", "https://h/rates"},
                                                        {"RAVIX_CRYPTO_URL", ""},
                                                        {"RAVIX_LOCALES_URL", "https://h/locales"},
                                                        {"LANG", "de_AT.UTF-8"}}));
  EXPECT_EQ(s.rates_url, "https://h/rates");
  EXPECT_EQ(s.crypto_url, "");
  EXPECT_EQ(s.locales_url, "https://h/locales");
  EXPECT_EQ(s.system_language, "de-AT");
}

}  // namespace
}  // namespace ravix::engine
