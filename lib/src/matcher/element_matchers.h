#pragma once
// Matchers of one element.

#include <optional>
#include <string>

#include "matcher/matcher.h"

namespace ravix::matcher {

MatcherPtr has_number();
MatcherPtr has_unit();
MatcherPtr has_scale();
MatcherPtr has_func();
MatcherPtr has_tz();
MatcherPtr has_datetime();
MatcherPtr has_repr();
MatcherPtr is_op(std::optional<std::string> name = std::nullopt);
MatcherPtr any_element();

}  // namespace ravix::matcher
