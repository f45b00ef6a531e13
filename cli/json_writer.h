#pragma once
// One line of input as one JSON object (JSON Lines), for scripts and
// editors. The fields and their meaning are documented in the README; the
// "version" field changes when a field changes its meaning or goes away.

#include <cstddef>
#include <string>
#include <string_view>

#include "ravix/calculator.h"

namespace ravix::cli {

inline constexpr int kJsonVersion = 2;

// The object, without a line break. `text` is what the line shows in text output; `failed` when that is
// `error` (the error field is filled then).
std::string json_line(size_t number, std::string_view input, const LineResult& result, std::string_view text,
                      bool failed);

}  // namespace ravix::cli
