#include "eval/dec_unit_seq.h"

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "matcher/finder.h"

namespace ravix::eval {

namespace {

constexpr uint32_t kQuantity = 1;

}  // namespace

DecUnitSequenceEval::DecUnitSequenceEval(std::shared_ptr<const op::DecimalOp> decimal_op)
    : decimal_op_(std::move(decimal_op)) {
  using namespace matcher;
  pattern_ = repeat(2, group(kQuantity, all_of(list(has_unit(), has_number()))));
}

std::optional<text::ElementList> DecUnitSequenceEval::eval(const text::ElementList& list, EvalContext& ctx) const {
  // A run needs two quantities side by side; a scan rules most lists out
  // before the matcher builds its candidates.
  bool quantity_before = false, has_run = false;
  for (const text::Element& e : list) {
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
  text::Value sum = list[quantities.front().first].value;
  for (size_t i = 1; i < quantities.size(); ++i) {
    std::optional<text::Value> next = decimal_op_->apply("+", sum, list[quantities[i].first].value, ctx);
    if (!next) return std::nullopt;
    sum = std::move(*next);
    if (sum.is_error()) break;
  }
  text::ElementList out = list;
  out.replace_with_value(run.start, run.end, std::move(sum));
  return out;
}

}  // namespace ravix::eval
