#pragma once
// What a Calculator owns: its registries, both pipelines, the formatter,
// the constants and the exchange rates.

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "calc/registries.h"
#include "currency/currency_mention.h"
#include "currency/rate_table.h"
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
  // The constants every compute call starts with as variables, and the
  // currencies with their rates; compute calls read both and change
  // neither.
  pipeline::VariableTable::Shared constants;
  currency::RateTable rates;
  // The vocabulary's currencies that no document priced are known once
  // rates were asked for.
  bool unpriced_added = false;
  // What the host pinned (CalcConfig): every session's lines read them.
  std::optional<model::DateTime> pinned_clock;
  std::optional<std::string> pinned_zone;
  // Made on first use: most runs never ask.
  // The first line asked is compared with the vocabulary's words as they
  // are read; the list is built for the second.
  mutable std::atomic<bool> currency_mention_asked{false};
  mutable std::once_flag currency_mention_once;
  mutable std::unique_ptr<currency::CurrencyMention> currency_mention;
  // The list once made: a document without currencies asks of every line,
  // and a look at this costs less than passing the once flag.
  mutable std::atomic<const currency::CurrencyMention*> currency_mention_made{nullptr};

  // Never throws: a line that fails (out of memory, say) says why.
  LineResult compute_line(const std::string& line, uint32_t precision, pipeline::EvalContext& ctx) const;
  // The same into a result made empty where it is kept (a request's list
  // of results), without moving it there afterwards; without `details`
  // only its result, error and kind (ComputeRequest::details).
  void compute_line(const std::string& line, uint32_t precision, pipeline::EvalContext& ctx, LineResult& out,
                    bool details = true) const;
  // A failure that no stage explained gets its reason from the line's
  // tokens; an unknown word the vocabulary's nearest words as a hint.
  void explain(const model::ElementList& extracted, LineError& error) const;
  // Fills `out`, which is empty.
  void compute_line_unguarded(const std::string& line, uint32_t precision, pipeline::EvalContext& ctx,
                              LineResult& out, bool details) const;
  // Fills the result's kind from the line's value, and with `details` its
  // exact number, unit and date-time.
  void describe_value(const model::Value& value, LineResult& out, bool details) const;
};

}  // namespace ravix
