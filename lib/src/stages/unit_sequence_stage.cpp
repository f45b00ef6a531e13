#include "stages/unit_sequence_stage.h"

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "matcher/finder.h"
#include "pipeline/eval_context.h"

namespace ravix::stages {

namespace {

constexpr uint32_t kQuantity = 1;

}  // namespace

UnitSequenceStage::UnitSequenceStage(std::shared_ptr<const op::DecimalOp> decimal_op)
    : decimal_op_(std::move(decimal_op)) {
  using namespace matcher;
  pattern_ = repeat(2, group(kQuantity, all_of(list(has_unit(), has_number()))));
}

std::optional<model::ElementList> UnitSequenceStage::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  // A run needs two quantities side by side; a scan rules most lists out
  // before the matcher builds its candidates.
  bool quantity_before = false, has_run = false;
  for (const model::Element& e : list) {
    const bool quantity = e.value.has_number() && e.value.unit();
    if (quantity && quantity_before) {
      has_run = true;
      break;
    }
    quantity_before = quantity;
  }
  if (!has_run) return std::nullopt;
  std::vector<matcher::Match> found = matcher::find_all_matches(*pattern_, list, 0);
  if (found.empty()) return std::nullopt;
  // Only the leftmost run is summed in one pass.
  const matcher::Match& run = found.front();
  const auto& quantities = run.captures.at(kQuantity);
  // Each addition brings the running sum into the unit of the next quantity,
  // so the sum ends in the unit of the run's last quantity.
  model::Value sum = list[quantities.front().first].value;
  for (size_t i = 1; i < quantities.size(); ++i) {
    std::optional<model::Value> next = decimal_op_->apply("+", sum, list[quantities[i].first].value, ctx.conversion_env());
    if (!next) return std::nullopt;
    sum = std::move(*next);
    if (sum.is_error()) break;
  }
  model::ElementList out = list;
  out.replace_with_value(run.start, run.end, std::move(sum));
  return out;
}

}  // namespace ravix::stages
