#include "answer_printer.h"

#include <string>

#include "json_writer.h"

namespace ravix::cli {

void AnswerPrinter::computed(size_t number, std::string_view input, const LineResult& result) {
  if (result.result) return emit(number, input, result, *result.result);
  if (result.kind == ValueKind::Comment) return emit(number, input, result, "");
  // A line of words alone is a label in a document, not a failure; a lone
  // expression that says nothing has always been an error.
  if (result.kind == ValueKind::None && kind_ != RunKind::Expression) return emit(number, input, result, "");
  if (!quiet_) {
    const LineError error = result.error.value_or(LineError{});
    out_.reason("line " + std::to_string(number) + ": " + error.message());
  }
  emit(number, input, result, "error", true);
}

void AnswerPrinter::emit(size_t number, std::string_view input, const LineResult& result, std::string_view text,
                         bool failed) {
  if (json_) {
    out_.answer(json_line(number, input, result, text, failed));
  } else {
    if (text.empty() && kind_ == RunKind::Interactive) return;
    out_.answer(text);
  }
  out_.answer("\n");
}

}  // namespace ravix::cli
