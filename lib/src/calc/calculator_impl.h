#pragma once
// What a Calculator owns: its registries, both pipelines, the formatter and
// the global store.

#include <memory>
#include <mutex>

#include "calc/registries.h"
#include "currency/currency_mention.h"
#include "format/formatter.h"
#include "pipeline/eval_context.h"
#include "pipeline/list_evaluator.h"
#include "ravix/calculator.h"

namespace ravix {

struct Calculator::Impl {
  std::shared_ptr<calc::Registries> registries;
  pipeline::ListEvaluator extraction;
  pipeline::ListEvaluator evaluation;
  std::unique_ptr<format::Formatter> formatter;
  // Constants and currency rates, which every compute call reads (and
  // none changes).
  pipeline::Store global_store;
  // Made again whenever global_store changes.
  pipeline::EvalContext::SharedSummary global_summary;
  // Made on first use: most runs never ask.
  mutable std::once_flag currency_mention_once;
  mutable std::unique_ptr<currency::CurrencyMention> currency_mention;
  // Counts the changes of global_store, so that a session made before one
  // picks up the new summary.
  uint64_t store_generation = 0;

  LineResult compute_line(const std::string& line, uint32_t precision, pipeline::EvalContext& ctx) const;
  // Fills the result's kind, exact number and unit from the line's value.
  void describe_value(const model::Value& value, LineResult& out) const;
};

}  // namespace ravix
