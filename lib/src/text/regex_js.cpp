// The regular-expression wrapper of the browser build: JavaScript's RegExp
// in place of PCRE2, which has no WebAssembly build to link. The patterns
// are rewritten once (js_regex_pattern.h); matching runs on UTF-16, and the
// offsets are mapped back to the bytes of the UTF-8 line.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "text/js_regex_pattern.h"
#include "text/regex.h"

// Compiles the pattern twice: `g` to search from an offset, `y` for the
// non-empty match tried where an empty one was. `d` gives the groups'
// offsets. Returns the pattern's number in the registry, or -1.
EM_JS(int, ravix_regex_compile, (const char* source, int* groups), {
  var text = UTF8ToString(source);
  var all = Module.ravixRegexes || (Module.ravixRegexes = []);
  try {
    var entry = {g: new RegExp(text, "dgu"), y: new RegExp(text, "dyu")};
    HEAP32[groups >> 2] = new RegExp(text + "|", "u").exec("").length - 1;
    all.push(entry);
    return all.length - 1;
  } catch (e) {
    err("ravix: bad regular expression /" + text + "/: " + e.message);
    return -1;
  }
});

// Every match of pattern `id` in the UTF-16 text, iterated as PCRE2's
// find_all does: after an empty match, a non-empty one at the same place
// first, else one character on. Writes per match its start and end and
// those of each group (-1 for a group that took no part) into `out`;
// returns how many numbers that is, or minus that when `capacity` is short.
EM_JS(int, ravix_regex_find_all, (int id, const uint16_t* text, int length, int32_t* out, int capacity), {
  var entry = Module.ravixRegexes[id];
  var units = HEAPU16.subarray(text >> 1, (text >> 1) + length);
  var s;
  if (length < 512) {
    s = String.fromCharCode.apply(null, units);
  } else {
    s = (Module.ravixUtf16 || (Module.ravixUtf16 = new TextDecoder("utf-16le"))).decode(units);
  }
  var found = [];
  var offset = 0;
  var afterEmpty = false;
  while (offset <= s.length) {
    var m;
    if (afterEmpty) {
      entry.y.lastIndex = offset;
      m = entry.y.exec(s);
      if (m && m.indices[0][0] === m.indices[0][1]) m = null;
      afterEmpty = false;
      if (!m) {
        if (offset >= s.length) break;
        offset += s.codePointAt(offset) > 0xffff ? 2 : 1;
        continue;
      }
    } else {
      entry.g.lastIndex = offset;
      m = entry.g.exec(s);
      if (!m) break;
    }
    for (var g = 0; g < m.indices.length; ++g) {
      var at = m.indices[g];
      found.push(at ? at[0] : -1, at ? at[1] : -1);
    }
    offset = m.indices[0][1];
    afterEmpty = m.indices[0][0] === m.indices[0][1];
  }
  if (found.length > capacity) return -found.length;
  HEAP32.set(found, out >> 2);
  return found.length;
});

namespace ravix::text {

namespace {

// The line as UTF-16, and for every code unit the byte it starts at (one
// more entry for the end). A byte that starts no valid UTF-8 sequence is
// one U+FFFD of its own, so that a line with stray bytes still matches
// around them, as with PCRE2's MATCH_INVALID_UTF.
struct Utf16Text {
  std::u16string units;
  std::vector<uint32_t> byte_at;

  explicit Utf16Text(std::string_view text) {
    units.reserve(text.size());
    byte_at.reserve(text.size() + 1);
    size_t i = 0;
    while (i < text.size()) {
      const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
      const unsigned char lead = b(i);
      uint32_t cp = 0xFFFD;
      size_t len = 1;
      auto cont = [&](size_t k) { return k < text.size() && (b(k) & 0xC0) == 0x80; };
      if (lead < 0x80) {
        cp = lead;
      } else if (lead >= 0xC2 && lead < 0xE0 && cont(i + 1)) {
        cp = ((lead & 0x1Fu) << 6) | (b(i + 1) & 0x3Fu);
        len = 2;
      } else if (lead >= 0xE0 && lead < 0xF0 && cont(i + 1) && cont(i + 2)) {
        const uint32_t v = ((lead & 0x0Fu) << 12) | ((b(i + 1) & 0x3Fu) << 6) | (b(i + 2) & 0x3Fu);
        if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
          cp = v;
          len = 3;
        }
      } else if (lead >= 0xF0 && lead < 0xF5 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
        const uint32_t v = ((lead & 0x07u) << 18) | ((b(i + 1) & 0x3Fu) << 12) | ((b(i + 2) & 0x3Fu) << 6) |
                           (b(i + 3) & 0x3Fu);
        if (v >= 0x10000 && v <= 0x10FFFF) {
          cp = v;
          len = 4;
        }
      }
      if (cp >= 0x10000) {
        units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        byte_at.push_back(static_cast<uint32_t>(i));
        byte_at.push_back(static_cast<uint32_t>(i));
      } else {
        units.push_back(static_cast<char16_t>(cp));
        byte_at.push_back(static_cast<uint32_t>(i));
      }
      i += len;
    }
    byte_at.push_back(static_cast<uint32_t>(text.size()));
  }
};

}  // namespace

struct Regex::Impl {
  int id = -1;
  int group_count = 0;
};

Regex::Regex(std::string_view pattern) : impl_(std::make_unique<Impl>()) {
  const JsPattern js = js_regex_pattern(pattern);
  if (js.source.empty()) {
    std::fprintf(stderr, "ravix: regular expression not supported here: %s\n", js.error.c_str());
    std::abort();
  }
  impl_->id = ravix_regex_compile(js.source.c_str(), &impl_->group_count);
  if (impl_->id < 0) std::abort();
}

Regex::~Regex() = default;

std::vector<Regex::Match> Regex::find_all(std::string_view text) const {
  const Utf16Text utf16(text);
  // The numbers of one call; the browser build runs on one thread.
  static std::vector<int32_t> numbers(256);
  int n = ravix_regex_find_all(impl_->id, reinterpret_cast<const uint16_t*>(utf16.units.data()),
                               static_cast<int>(utf16.units.size()), numbers.data(), static_cast<int>(numbers.size()));
  if (n < 0) {
    numbers.resize(static_cast<size_t>(-n));
    n = ravix_regex_find_all(impl_->id, reinterpret_cast<const uint16_t*>(utf16.units.data()),
                             static_cast<int>(utf16.units.size()), numbers.data(), static_cast<int>(numbers.size()));
  }
  std::vector<Match> found;
  const size_t per_match = 2 * (static_cast<size_t>(impl_->group_count) + 1);
  for (size_t at = 0; at + per_match <= static_cast<size_t>(n); at += per_match) {
    const size_t start = utf16.byte_at[static_cast<size_t>(numbers[at])];
    const size_t end = utf16.byte_at[static_cast<size_t>(numbers[at + 1])];
    Match m{start, end - start, {}};
    m.groups.reserve(static_cast<size_t>(impl_->group_count));
    for (size_t g = 1; g <= static_cast<size_t>(impl_->group_count); ++g) {
      const int32_t from = numbers[at + 2 * g], to = numbers[at + 2 * g + 1];
      if (from < 0) {
        m.groups.emplace_back(std::string_view::npos, 0);
      } else {
        const size_t b = utf16.byte_at[static_cast<size_t>(from)];
        m.groups.emplace_back(b, utf16.byte_at[static_cast<size_t>(to)] - b);
      }
    }
    found.push_back(std::move(m));
  }
  return found;
}

}  // namespace ravix::text

#endif
