#pragma once
// Reasons a user can act on. A line that ends without an answer and without
// a stage saying why is read again, token by token, for what is missing or
// out of place: two values with nothing between them, an operator without
// a value on one side, a function without its argument, a parenthesis never
// closed. Words the vocabulary does not know get the words that come close
// to them as a suggestion. Runs only for lines that failed.

#include <optional>
#include <string>
#include <string_view>

#include "calc/registries.h"
#include "model/element_list.h"
#include "ravix/error.h"

namespace ravix::calc {

// Why the extracted line cannot be computed, when its tokens tell; nothing
// when they look like a well-formed line.
std::optional<LineError> diagnose(const model::ElementList& extracted);

// "did you mean `lb`?" for an unknown unit, function, zone or word, from the
// words of the vocabulary nearest in edit distance; empty when none is near.
std::string suggestion(const Registries& reg, ErrorKind kind, std::string_view word);

// The edit distance with transpositions (optimal string alignment), in
// bytes: "lbs" is 1 from "lb", "kgs" 1 from "kg", "teh" 1 from "the".
size_t edit_distance(std::string_view a, std::string_view b);

}  // namespace ravix::calc
