#pragma once
// The state that travels with the lines of one compute call, each piece a
// typed member: the variables, the exchange rates, the clock and the zone a
// host may pin, the nesting depth and the work done on the current line.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/value.h"
#include "pipeline/variable_table.h"
#include "units/conversion_env.h"

namespace ravix::currency {
class RateTable;
}

namespace ravix::pipeline {

class Evaluator;

class EvalContext {
 public:
  // A context with no shared variables and no rates.
  explicit EvalContext(const Evaluator& evaluator) : evaluator_(&evaluator) {}
  // A context that reads the calculator's constants and rates (which
  // outlive it) without copying them: hundreds of rates would be copied for
  // every request. Rates applied while the context lives are seen at once.
  EvalContext(const Evaluator& evaluator, const VariableTable::Shared* constants,
              const currency::RateTable* rates)
      : evaluator_(&evaluator), variables_(constants), rates_(rates) {}
  EvalContext(const EvalContext&) = delete;
  EvalContext& operator=(const EvalContext&) = delete;

  // Always the calculator's evaluation pipeline: stages that need part of a
  // line evaluated run it on a sub-list with this same context.
  const Evaluator& evaluator() const { return *evaluator_; }

  // A variable's value that is worked out only when something next reads
  // or sets a variable, not by the line that made it stale: the running
  // average, a division every line would pay for and few lines read.
  class Deferred {
   public:
    virtual ~Deferred() = default;
    virtual void settle(EvalContext& ctx) const = 0;
  };
  // Until settled, get_var and set_var settle first; the table itself
  // (variables()) is for the names, not their values.
  void defer(const std::shared_ptr<const Deferred>& deferred) {
    if (deferred_ != deferred) deferred_ = deferred;
    pending_ = true;
  }
  // Drops what was deferred: its variable is about to be set anew.
  void drop_deferred() { pending_ = false; }

  VariableTable& variables() { return variables_; }
  const VariableTable& variables() const { return variables_; }
  model::Value get_var(std::string_view name) {
    settle();
    return variables_.get(name);
  }
  void set_var(std::string_view name, model::Value value) {
    settle();
    variables_.set(name, std::move(value));
  }
  model::Value& var(std::string_view name) {
    settle();
    return variables_.slot(name);
  }
  std::vector<std::string> var_names() const { return variables_.names(); }

  // The running totals' own variables, found once per context (every line
  // sets them) and valid while it lives; null until first found.
  struct Totals {
    model::Value *prev = nullptr, *sum = nullptr, *cnt = nullptr, *avg = nullptr;
    // A sum across units of different dimensions fails without its error's
    // text, which is written from these when a later line reads a variable
    // (most never do: the next line's sum starts afresh).
    units::UnwrittenPair unwritten;
  };
  Totals& totals() { return totals_; }

  // Null when no rates were ever applied.
  const currency::RateTable* rates() const { return rates_; }
  void set_rates(const currency::RateTable* rates) { rates_ = rates; }

  // A date-time a host pins as the current one; absent: the clock's.
  const std::optional<model::DateTime>& clock() const { return clock_; }
  void set_clock(std::optional<model::DateTime> now) { clock_ = std::move(now); }
  // A zone a host pins for date-times without one; absent: the machine's.
  const std::optional<std::string>& zone() const { return zone_; }
  void set_zone(std::optional<std::string> zone) { zone_ = std::move(zone); }

  // What converters may consult.
  units::ConversionEnv conversion_env() const {
    units::ConversionEnv env{rates_, std::nullopt};
    if (zone_) env.zone = *zone_;
    return env;
  }

  // The nesting depth of pipeline runs.
  int64_t eval_level() const { return eval_level_; }
  void set_eval_level(int64_t level) { eval_level_ = level; }

  // How many line values the running sum holds (the average divides by
  // this, not by every line counted).
  int64_t sum_terms() const { return sum_terms_; }
  void set_sum_terms(int64_t terms) { sum_terms_ = terms; }

  // Work accounting for one line: every pipeline run charges the size of the
  // list it is given. A line whose runs add up to more than the budget is
  // pathological (thousands of chained operators, each a deeper run over
  // almost the whole line) and becomes an error instead of running for
  // minutes.
  static constexpr uint64_t kWorkBudget = 2'000'000;
  // A host's request to stop (Ctrl-C) is read here too: every pipeline run
  // passes, so a long line stops within one run, and a relaxed load costs
  // the hot path nothing measurable.
  bool charge(size_t elements) {
    work_ += elements;
    return work_ <= kWorkBudget && !interrupted();
  }
  void reset_work() { work_ = 0; }
  bool interrupted() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }
  // A flag a host sets from another thread or a signal handler; it outlives
  // the context. Null: never interrupted.
  void set_cancel_flag(const std::atomic<bool>* flag) { cancel_ = flag; }

 private:
  const Evaluator* evaluator_;
  VariableTable variables_;
  const currency::RateTable* rates_ = nullptr;
  std::optional<model::DateTime> clock_;
  std::optional<std::string> zone_;
  int64_t eval_level_ = 0;
  int64_t sum_terms_ = 0;
  uint64_t work_ = 0;
  const std::atomic<bool>* cancel_ = nullptr;
  Totals totals_;
  std::shared_ptr<const Deferred> deferred_;
  bool pending_ = false;

  void settle() {
    if (!pending_) return;
    pending_ = false;
    deferred_->settle(*this);
  }
};

}  // namespace ravix::pipeline
