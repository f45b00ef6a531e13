#include "extract/scale_extractor.h"

#include "extract/phrase_extraction.h"
#include "model/extraction_priority.h"

namespace ravix::extract {

std::optional<model::ElementList> ScaleExtractor::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  return extract_unit_phrases(list, scales_->detector(), [](std::string_view name) {
    return PhraseToken{model::Value().with_scale(name), model::priority::kScale};
  });
}

}  // namespace ravix::extract
