#pragma once
// The failure of a word that stands where a unit must be and is none (the
// source of a conversion, its target): every stage that finds one makes it
// here, so that the reason reads the same everywhere ("unknown unit
// `lbs`"), and the calculator adds the words of the vocabulary that come
// close ("did you mean `lb`?") once the line is done.

#include <string_view>

#include "model/line_names.h"
#include "model/name.h"
#include "model/value.h"

namespace ravix::units {

inline model::Value unknown_unit(std::string_view word) {
  return model::Value::error(ErrorKind::UnknownUnit, model::line_name(word));
}

}  // namespace ravix::units
