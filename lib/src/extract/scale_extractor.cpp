#include "extract/scale_extractor.h"

#include "extract/phrase_extraction.h"

namespace ravix::extract {

std::optional<model::ElementList> ScaleExtractor::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  return extract_unit_phrases(list, scales_->detector(), [](std::string_view name) {
    return model::Value().with_scale(name).with_priority(10);
  });
}

}  // namespace ravix::extract
