#include "text/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace ravix::text {

namespace {

// One match-data block per thread, grown on demand: find_all runs for every
// token piece, and allocating a block per call would dominate short lines.
class ThreadMatchData {
 public:
  ~ThreadMatchData() {
    if (data_) pcre2_match_data_free(data_);
  }
  pcre2_match_data* get(uint32_t pairs) {
    if (!data_ || pcre2_get_ovector_count(data_) < pairs) {
      if (data_) pcre2_match_data_free(data_);
      data_ = pcre2_match_data_create(pairs, nullptr);
      if (!data_) std::abort();
    }
    return data_;
  }

 private:
  pcre2_match_data* data_ = nullptr;
};

// Length of the UTF-8 sequence whose lead byte is at `pos`; 1 for a stray
// byte, so that stepping always advances.
size_t char_len(std::string_view text, size_t pos) {
  size_t next = pos + 1;
  while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
  return next - pos;
}

}  // namespace

// JIT compilation costs as much as a few hundred interpreted matches of a
// short line, and a one-shot command matches each pattern only a handful of
// times. A pattern is therefore interpreted at first and gets a JIT-compiled
// twin once it has been used this often: long-lived hosts still run compiled
// code, a single expression never pays for it.
constexpr uint32_t kJitAfterUses = 64;
// A long subject is compiled for at once: it costs many matches in one call,
// and the interpreter re-validates the UTF-8 of the rest of the subject at
// every match (quadratic on a line of thousands of numbers), which the
// compiled code does not.
constexpr size_t kJitAtLength = 256;

struct Regex::Impl {
  pcre2_code* code = nullptr;
  uint32_t group_count = 0;
  std::atomic<uint32_t> uses{0};
  std::once_flag jit_once;
  // Published once complete; the interpreted `code` is never modified, so
  // matches running on other threads meanwhile are unaffected.
  std::atomic<pcre2_code*> jit{nullptr};

  const pcre2_code* matching_code(size_t subject_len) {
    if (pcre2_code* compiled = jit.load(std::memory_order_acquire)) return compiled;
    if (uses.fetch_add(1, std::memory_order_relaxed) + 1 >= kJitAfterUses || subject_len >= kJitAtLength)
      std::call_once(jit_once, [this] { compile_jit(); });
    pcre2_code* compiled = jit.load(std::memory_order_acquire);
    return compiled ? compiled : code;
  }

  void compile_jit() {
    pcre2_code* copy = pcre2_code_copy(code);
    // Without JIT support the copy is not used: the interpreter it would run
    // is the one `code` runs already.
    if (copy && pcre2_jit_compile(copy, PCRE2_JIT_COMPLETE) == 0) {
      jit.store(copy, std::memory_order_release);
    } else if (copy) {
      pcre2_code_free(copy);
    }
  }
};

Regex::Regex(std::string_view pattern) : impl_(std::make_unique<Impl>()) {
  int error = 0;
  PCRE2_SIZE error_offset = 0;
  // MATCH_INVALID_UTF: a line with stray bytes still matches around them
  // instead of failing as a whole.
  impl_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                              PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &error_offset,
                              nullptr);
  if (!impl_->code) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(error, message, sizeof message);
    std::fprintf(stderr, "ravix: bad regular expression at %zu: %s\n", static_cast<size_t>(error_offset),
                 reinterpret_cast<const char*>(message));
    std::abort();
  }
  pcre2_pattern_info(impl_->code, PCRE2_INFO_CAPTURECOUNT, &impl_->group_count);
}

Regex::~Regex() {
  if (!impl_) return;
  if (impl_->code) pcre2_code_free(impl_->code);
  if (pcre2_code* compiled = impl_->jit.load()) pcre2_code_free(compiled);
}

std::vector<Regex::Match> Regex::find_all(std::string_view text) const {
  thread_local ThreadMatchData thread_data;
  pcre2_match_data* data = thread_data.get(impl_->group_count + 1);
  const auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  const pcre2_code* code = impl_->matching_code(text.size());

  auto run = [&](size_t offset, uint32_t options) {
    int rc = pcre2_match(code, subject, text.size(), offset, options, data, nullptr);
    // A pattern that outgrows the JIT stack still has an answer.
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
      rc = pcre2_match(code, subject, text.size(), offset, options | PCRE2_NO_JIT, data, nullptr);
    return rc;
  };

  std::vector<Match> found;
  size_t offset = 0;
  uint32_t options = 0;
  while (offset <= text.size()) {
    int rc = run(offset, options);
    if (rc < 0) {
      if (options == 0) break;
      // No non-empty match where the empty one was: step over one character.
      if (offset >= text.size()) break;
      offset += char_len(text, offset);
      options = 0;
      continue;
    }
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
    Match m{ov[0], ov[1] - ov[0], {}};
    m.groups.reserve(impl_->group_count);
    for (uint32_t g = 1; g <= impl_->group_count; ++g) {
      bool set = static_cast<int>(g) < rc && ov[2 * g] != PCRE2_UNSET;
      m.groups.emplace_back(set ? ov[2 * g] : std::string_view::npos, set ? ov[2 * g + 1] - ov[2 * g] : 0);
    }
    found.push_back(std::move(m));
    offset = ov[1];
    // After an empty match, first look for a non-empty one at the same spot
    // (the usual PCRE2 iteration), so the scan never stalls.
    options = ov[0] == ov[1] ? (PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED) : 0;
  }
  return found;
}

}  // namespace ravix::text
