#pragma once
// An extractor that adds its findings to elements the combiner hands it,
// instead of returning a list of its own: the combiner keeps those elements'
// buffers from line to line, and an extractor that finds nothing (most of
// them, on most lines) builds nothing.

#include <optional>

#include "model/element_list.h"
#include "pipeline/evaluator.h"
#include "text/line_bytes.h"

namespace ravix::extract {

class Extractor : public pipeline::Evaluator {
 public:
  // Appends what it finds in the first element's range (the whole line
  // during extraction) to `out`, in its own order; `list` is not empty, and
  // its line holds one of needed_bytes() (the callers below and the
  // combiner see to it).
  virtual void find(const model::ElementList& list, pipeline::EvalContext& ctx, model::Elements& out) const = 0;

  // Bytes one of which every finding holds (empty: none known): the
  // combiner passes over the extractor on a line that holds none of them.
  const text::ByteBits& needed_bytes() const { return needs_; }

  // The findings as a list of their own; nothing for an empty list.
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override {
    if (list.empty()) return std::nullopt;
    model::Elements out;
    if (needs_.empty() || text::line_bytes(list[0].attr_text.range().as_str()).bytes.meets(needs_)) find(list, ctx, out);
    return model::ElementList(std::move(out));
  }

 protected:
  // Only bytes the extractor itself cannot find anything without.
  void needs_any_of(std::string_view bytes) { needs_ = text::ByteBits::of(bytes); }
  void needs_any_of(const text::ByteBits& bytes) { needs_ = bytes; }

 private:
  text::ByteBits needs_;
};

}  // namespace ravix::extract
