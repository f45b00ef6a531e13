#pragma once
// Names of words a line brings that no vocabulary holds: the unknown word
// an error is about ("unknown function `qa`").
//
// The process keeps one copy of every other name for good, which is right
// for vocabulary words: they are few. Words a user types are not: a long
// session of ever new unknown words would grow without bound. While a
// session computes a line it opens its arena on that thread, and such a
// word is kept by the arena instead; after the line the session frees every
// word its variables no longer hold, so its memory stays the size of its
// variables whatever it reads.

#include <string>
#include <string_view>
#include <unordered_set>

#include "model/name.h"
#include "text/string_map.h"

namespace ravix::model {

// The name of `text` for a word that came from a line: a name the process
// keeps already when it has one, else one kept by the arena open on this
// thread; without an open arena (a stage run by itself) an ordinary name.
Name line_name(std::string_view text);

class NameArena {
 public:
  NameArena() = default;
  NameArena(const NameArena&) = delete;
  NameArena& operator=(const NameArena&) = delete;

  // Makes `arena` the one line_name() keeps words in on this thread while it
  // lives (scopes nest: the previous one is back afterwards).
  class Open {
   public:
    explicit Open(NameArena& arena);
    ~Open();
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;

   private:
    NameArena* previous_;
  };

  bool empty() const { return names_.empty(); }
  size_t size() const { return names_.size(); }
  // Frees every word for which `held(text)` is false; views of the others
  // stay valid.
  template <class Held>
  void keep_only(Held&& held) {
    std::erase_if(names_, [&](const std::string& s) { return !held(std::string_view(s)); });
  }

 private:
  friend Name line_name(std::string_view text);
  // Nodes never move, so views of their strings stay valid as it grows.
  std::unordered_set<std::string, text::StringHash, std::equal_to<>> names_;
};

}  // namespace ravix::model
