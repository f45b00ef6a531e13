/*
 * Turns each scale word found by the scale manager's detector into a Unit-kind element carrying
 * the scale name and priority 10.
 */
#include "eval/scale_extractor.h"

#include "eval/phrase_extraction.h"

namespace ravix::eval {

std::optional<text::ElementList> ScaleExtractor::eval(const text::ElementList& list, EvalContext&) const {
  return extract_unit_phrases(list, scales_->detector(), [](std::string_view name) {
    return text::Value().with_scale(name).with_priority(10);
  });
}

}  // namespace ravix::eval
