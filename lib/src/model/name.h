#pragma once
// A vocabulary word held by a value (a function, scale or zone name): a
// view of the one copy of that text the process keeps. (A unit is a handle
// of its own, units/unit.h.)
//
// Evaluators copy values all the time, and a std::string per attribute made
// every copy a dispatch over the variant and a string copy, and every
// destruction a dispatch too. A name is a pointer and a length, so a value
// is copied as plain bytes. The words come from the vocabularies, the zone
// catalogue and a few fixed texts, so the copies kept stay few; they are
// never freed.

#include <string>
#include <string_view>

namespace ravix::model {

class Name {
 public:
  Name() = default;  // the empty name
  Name(std::string_view text) : text_(intern(text)) {}
  Name(const std::string& text) : Name(std::string_view(text)) {}
  Name(const char* text) : Name(std::string_view(text)) {}

  std::string_view view() const { return text_; }
  operator std::string_view() const { return text_; }
  bool empty() const { return text_.empty(); }

  // One copy per text: the same text is the same pointer.
  friend bool operator==(const Name& a, const Name& b) { return a.text_.data() == b.text_.data(); }
  friend bool operator==(const Name& a, std::string_view b) { return a.text_ == b; }
  friend bool operator==(const Name& a, const std::string& b) { return a.text_ == b; }
  friend bool operator==(const Name& a, const char* b) { return a.text_ == b; }

 private:
  // The process's copy of `text` (made on first use).
  static std::string_view intern(std::string_view text);

  // One object, so that every empty name has the same address (string
  // literals may be copied once per file).
  static const char kEmptyText[1];
  std::string_view text_{kEmptyText, 0};
};

}  // namespace ravix::model
