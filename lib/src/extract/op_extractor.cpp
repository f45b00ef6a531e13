#include "extract/op_extractor.h"

#include <array>
#include <cstdint>

#include "model/extraction_priority.h"
#include "model/thread_scratch.h"

namespace ravix::extract {

namespace {

// The operators grouped by the first byte of their internal name, made from
// the operator table at compile time: a word found is compared with the few
// names that start as it does (one or two), not with the whole table.
struct NamesByFirstByte {
  std::array<uint8_t, 257> from{};  // the group of byte b: order[from[b]] .. order[from[b + 1]]
  std::array<uint8_t, op::kOpCount> order{};
};

constexpr NamesByFirstByte kByFirstByte = [] {
  NamesByFirstByte t;
  std::array<uint8_t, 257> count{};
  for (const std::string_view name : op::kOpNames) ++count[static_cast<unsigned char>(name.front()) + 1];
  for (size_t b = 0; b < 256; ++b) t.from[b + 1] = static_cast<uint8_t>(t.from[b] + count[b + 1]);
  std::array<uint8_t, 257> next = t.from;
  for (size_t i = 0; i < op::kOpCount; ++i) t.order[next[static_cast<unsigned char>(op::kOpNames[i].front())]++] = static_cast<uint8_t>(i);
  return t;
}();
static_assert(op::kOpCount < 256);

constexpr std::optional<op::Op> op_named(std::string_view name) {
  if (name.empty()) return std::nullopt;
  const auto b = static_cast<unsigned char>(name.front());
  for (size_t i = kByFirstByte.from[b]; i < kByFirstByte.from[b + 1]; ++i)
    if (op::kOpNames[kByFirstByte.order[i]] == name) return static_cast<op::Op>(kByFirstByte.order[i]);
  return std::nullopt;
}
static_assert([] {
  for (size_t i = 0; i < op::kOpCount; ++i)
    if (op_named(op::kOpNames[i]) != static_cast<op::Op>(i)) return false;
  return !op_named("").has_value() && !op_named("inch").has_value();
}(), "every operator is found by its name, and only by it");

}  // namespace

void OpExtractor::find(const model::ElementList& list, pipeline::EvalContext&, model::Elements& out) const {
  const model::ThreadScratch<std::vector<text::PhraseMatch>> found;
  registry_->detector().detect(list[0].attr_text.range(), *found);
  if (found->empty()) return;
  out.reserve(out.size() + found->size());
  for (const text::PhraseMatch& m : *found) {
    const text::Substr& s = m.substr;
    const std::optional<op::Op> op = op_named(m.value);
    if (!op) continue;  // every word the registry holds names an operator
    // Built in place: every operator of every line is built here.
    out.emplace_back(model::Value{}.with_op(*op), model::AttrText(s, model::AttrKind::Op, s.start, s.len),
                     model::priority::kOperator);
  }
}

}  // namespace ravix::extract
