#pragma once
// Runs every extractor on the same line and keeps a non-overlapping
// selection of their findings, by extraction priority.

#include <vector>

#include "pipeline/evaluator.h"

namespace ravix::extract {

class Combiner : public pipeline::Evaluator {
 public:
  Combiner() = default;
  explicit Combiner(std::vector<pipeline::EvaluatorPtr> extractors) : extractors_(std::move(extractors)) {}

  void add(pipeline::EvaluatorPtr extractor) { extractors_.push_back(std::move(extractor)); }
  // Closes the gaps between the kept findings with plain-text elements, as
  // GapFiller does after it, while they are moved out: the line's pipeline
  // then copies no element a second time. A list that holds an error is
  // left without them, as the pipeline stops at an error before GapFiller.
  void fill_gaps(bool fill) { fill_gaps_ = fill; }
  const std::vector<pipeline::EvaluatorPtr>& extractors() const { return extractors_; }

  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "Combiner"; }

  // Merges `found` into `acc`: higher priority first, then later start, then
  // earlier extractor; an element overlapping a kept one is dropped; the
  // result is in text order.
  static std::vector<model::Element> merge(std::vector<model::Element> acc, std::vector<model::Element> found);

 private:
  std::vector<pipeline::EvaluatorPtr> extractors_;
  bool fill_gaps_ = false;
};

}  // namespace ravix::extract
