#pragma once
// Runs every extractor on the same line and keeps a non-overlapping
// selection of their findings, by extraction priority.

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "extract/extractor.h"
#include "pipeline/evaluator.h"

namespace ravix::extract {

// Whether the text between two findings holds nothing but blanks (spaces and
// tabs): such a gap becomes no element.
bool only_blanks(std::string_view text);

class Combiner : public pipeline::Evaluator {
 public:
  Combiner() = default;
  explicit Combiner(std::vector<pipeline::EvaluatorPtr> extractors) {
    for (pipeline::EvaluatorPtr& e : extractors) add(std::move(e));
  }

  // An Extractor given as such adds its findings to the combiner's buffers;
  // any other evaluator (or an Extractor passed as a plain one) is asked
  // for a list, which comes to the same findings.
  template <class E>
  void add(std::unique_ptr<E> extractor) {
    Entry entry;
    entry.evaluator = extractor.get();
    if constexpr (std::is_base_of_v<Extractor, E>) {
      entry.appending = extractor.get();
      entry.needs = extractor->needed_bytes();
      entry.needs_any = !entry.needs.empty();
    }
    note_needs(entries_.size(), entry);
    entries_.push_back(entry);
    extractors_.push_back(std::move(extractor));
  }
  // Closes the gaps between the kept findings with plain-text elements, as
  // GapFiller does after it, while they are moved out: the line's pipeline
  // then copies no element a second time. Gaps of blanks alone stay out. A
  // list that holds an error is left without them, as the pipeline stops at
  // an error before GapFiller.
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
  // What a line asks of each extractor, side by side: the extractor as an
  // Extractor where it is one (else null), which adds its findings to the
  // combiner's own buffers, and the bytes one of which it needs.
  struct Entry {
    const pipeline::Evaluator* evaluator = nullptr;
    const Extractor* appending = nullptr;
    text::ByteBits needs;
    bool needs_any = false;  // needs is not empty
  };
  std::vector<Entry> entries_;
  // The same needs by ASCII byte (bit i stands for entries_[i]; a combiner
  // takes at most kMasked entries): a line's entries to run are gathered
  // from the few bytes it holds, instead of each entry's needs being tested.
  // An entry that needs some byte past ASCII runs on every line that holds
  // one: running an extractor on a line without its bytes finds nothing,
  // and such lines are few.
  static constexpr size_t kMasked = 64;
  std::array<uint64_t, 128> needing_{};
  std::array<uint64_t, 2> needed_{};  // every ASCII byte some entry needs, as bits
  uint64_t past_ascii_ = 0;  // entries that need a byte past ASCII
  uint64_t always_ = 0;      // entries that need no byte: run on every line that is not empty
  uint64_t plain_ = 0;       // entries that are not Extractors: run on every line
  void note_needs(size_t index, const Entry& entry);
  bool fill_gaps_ = false;
};

}  // namespace ravix::extract
