#include "extract/function_extractor.h"

#include "model/extraction_priority.h"
#include "model/thread_scratch.h"
#include "op/op_names.h"

namespace ravix::extract {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The position of the first non-space byte at or after `at`.
size_t skip_spaces(std::string_view line, size_t at) {
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  return at;
}

// Whether a number starts at `at`, perhaps after a sign.
bool number_at(const text::Substr& line, size_t at) {
  const std::string_view text = line.text;
  if (at < line.end() && (text[at] == '-' || text[at] == '+')) ++at;
  if (at < line.end() && text[at] == '.') ++at;
  return at < line.end() && text[at] >= '0' && text[at] <= '9';
}

// The commas between the arguments of a call whose "(" is at `open`: those
// at the call's own bracket depth, up to its ")".
void push_separators(const text::Substr& line, size_t open, model::Elements& out) {
  const std::string_view text = line.text;
  int depth = 0;
  for (size_t i = open; i < line.end(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return;
    if (text[i] != ',' || depth != 1) continue;
    const text::Substr comma{text, i, 1};
    out.emplace_back(model::Value{}.with_op(op::Op::Separator), model::AttrText(comma, model::AttrKind::Op, i, 1),
                     model::priority::kArgumentSeparator);
  }
}

}  // namespace

void FunctionExtractor::find(const model::ElementList& list, pipeline::EvalContext&, model::Elements& out) const {
  const model::ThreadScratch<std::vector<text::PhraseMatch>> found;
  const text::Substr& line = list[0].attr_text.range();
  registry_->words().detect(line, *found);
  for (text::PhraseMatch m : *found) {
    const std::string_view text = m.substr.as_str();
    if (text.find_first_of(" \t\r\n") != std::string_view::npos) {
      // Function words are single words: one found across a space ("log 10"
      // read as the word log10) is the function of its first word only.
      size_t cut = 0;
      while (cut < text.size() && !is_space(text[cut])) ++cut;
      const std::vector<text::PhraseMatch> first = registry_->words().detect(text::Substr{m.substr.text, m.substr.start, cut});
      if (first.empty()) continue;
      m = first.front();
    }
    const fns::FuncDef* def = registry_->find(m.value);
    const size_t after = skip_spaces(m.substr.text, m.substr.end());
    const bool called = after < line.end() && m.substr.text[after] == '(';
    // A function of one argument is also called by a number after it
    // ("exp 2"), which its other meaning ("in exp") never has.
    if (def && def->call_only && !called && !(def->max_args == 1 && number_at(line, after))) continue;
    out.emplace_back(model::Value{}.with_func(m.value),
                     model::AttrText(m.substr, model::AttrKind::Func, m.substr.start, m.substr.len),
                     model::priority::kFunction);
    if (called) push_separators(line, after, out);
  }
}

}  // namespace ravix::extract
