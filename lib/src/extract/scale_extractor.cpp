/*
 * Emits one scale element per scale phrase in the line, whose value carries the phrase's name and
 * whose priority is the scale priority.
 */
#include "extract/scale_extractor.h"

#include "extract/phrase_extraction.h"
#include "model/extraction_priority.h"

namespace ravix::extract {

void ScaleExtractor::find(const model::ElementList& list, pipeline::EvalContext&, model::Elements& out) const {
  append_unit_phrases(list, scales_->detector(), [](std::string_view name) {
    return PhraseToken{model::Value().with_scale(name), model::priority::kScale};
  }, out);
}

}  // namespace ravix::extract
