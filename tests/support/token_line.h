#pragma once
// Builds the element list that extraction would make of a line of tokens:
// the tokens joined by single spaces, each an element with its own value.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/element_list.h"

namespace ravix::testing {

struct Token {
  std::string_view text;
  model::Value value;
};

class TokenLine {
 public:
  explicit TokenLine(std::vector<Token> tokens) {
    std::vector<size_t> starts;
    for (const Token& t : tokens) {
      if (!text_.empty()) text_ += ' ';
      starts.push_back(text_.size());
      text_ += t.text;
    }
    for (size_t i = 0; i < tokens.size(); ++i) {
      text::Substr s{text_, starts[i], tokens[i].text.size()};
      list_.push(model::Element{std::move(tokens[i].value), model::AttrText(s, model::AttrKind::Number, s.start, s.len)});
    }
  }
  TokenLine(const TokenLine&) = delete;  // the elements point into text_

  const model::ElementList& list() const { return list_; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  model::ElementList list_;
};

// The list that extraction starts from: one element over the whole line.
inline model::ElementList whole_line(std::string_view line) {
  model::ElementList list;
  list.push(model::Element::from_text(line));
  return list;
}

}  // namespace ravix::testing
