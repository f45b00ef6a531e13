#include "fns/builtin_fns.h"

#include <array>

#include "fns/date_fns.h"
#include "fns/math_fns.h"

namespace ravix::fns {

namespace {

enum class Handler { Math, Trig, Date };

struct Registration {
  std::string_view name;
  std::array<std::string_view, 2> words;  // an empty word is no word
  Handler handler;
};

constexpr Registration kFunctions[] = {
    {"sqrt", {"sqrt"}, Handler::Math},   {"cbrt", {"cbrt"}, Handler::Math},
    {"log", {"log"}, Handler::Math},     {"ln", {"ln"}, Handler::Math},
    {"round", {"round"}, Handler::Math}, {"ceil", {"ceil"}, Handler::Math},
    {"floor", {"floor"}, Handler::Math}, {"abs", {"abs"}, Handler::Math},
    {"sin", {"sin"}, Handler::Trig},     {"asin", {"asin"}, Handler::Trig},
    {"sinh", {"sinh"}, Handler::Trig},   {"cos", {"cos"}, Handler::Trig},
    {"acos", {"acos"}, Handler::Trig},   {"cosh", {"cosh"}, Handler::Trig},
    {"tan", {"tan"}, Handler::Trig},     {"atan", {"atan"}, Handler::Trig},
    {"tanh", {"tanh"}, Handler::Trig},   {"now", {"now", "time"}, Handler::Date},
    {"today", {"today"}, Handler::Date}, {"tomorrow", {"tomorrow"}, Handler::Date},
    {"yesterday", {"yesterday"}, Handler::Date},
};

struct Constant {
  std::string_view name;
  std::string_view digits;
};

// pi and e to the full 28 decimals of the number type; r is the molar gas
// constant.
constexpr Constant kConstants[] = {
    {"pi", "3.1415926535897932384626433833"},
    {"π", "3.1415926535897932384626433833"},
    {"e", "2.7182818284590452353602874714"},
    {"r", "8.3144598"},
};

}  // namespace

void register_functions(FuncRegistry& registry, const tz::ZoneCatalog& zones) {
  const std::shared_ptr<const FuncHandler> handlers[] = {
      std::make_shared<MathHandler>(), std::make_shared<TrigHandler>(), std::make_shared<DateHandler>(zones)};
  for (const Registration& r : kFunctions) {
    std::span<const std::string_view> words(r.words);
    words = words.first(r.words[1].empty() ? 1 : 2);
    registry.add(r.name, words, handlers[static_cast<size_t>(r.handler)]);
  }
}

std::vector<std::pair<std::string, model::Value>> constants() {
  std::vector<std::pair<std::string, model::Value>> out;
  for (const Constant& c : kConstants) {
    // The digits are fixed and fit the number type.
    out.emplace_back(std::string(c.name), model::Value{}.with_number(*Decimal::parse(c.digits)));
  }
  return out;
}

}  // namespace ravix::fns
