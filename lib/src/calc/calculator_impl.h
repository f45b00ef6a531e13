#pragma once
// What a Calculator owns: its registries, both pipelines, the formatter and
// the global store.

#include <memory>

#include "calc/registries.h"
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

  LineResult compute_line(const std::string& line, uint32_t precision, pipeline::EvalContext& ctx) const;
};

}  // namespace ravix
