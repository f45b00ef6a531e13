#pragma once
// Runs every extractor on the same line and keeps a non-overlapping
// selection of their findings, by extraction priority.

#include <vector>

#include "eval/evaluator.h"

namespace ravix::eval {

class Combiner : public Evaluator {
 public:
  Combiner() = default;
  explicit Combiner(std::vector<EvaluatorPtr> extractors) : extractors_(std::move(extractors)) {}

  void add(EvaluatorPtr extractor) { extractors_.push_back(std::move(extractor)); }
  const std::vector<EvaluatorPtr>& extractors() const { return extractors_; }

  std::optional<text::ElementList> eval(const text::ElementList& list, EvalContext& ctx) const override;
  std::string_view name() const override { return "Combiner"; }

  // Merges `found` into `acc`: higher priority first, then later start, then
  // earlier extractor; an element overlapping a kept one is dropped; the
  // result is in text order.
  static std::vector<text::Element> merge(std::vector<text::Element> acc, std::vector<text::Element> found);

 private:
  std::vector<EvaluatorPtr> extractors_;
};

}  // namespace ravix::eval
