#pragma once
// The vocabulary and registries shared by the stages of one calculator.
// Stages hold shared handles to the pieces they consult.

#include <memory>

#include "extract/number_word_extractor.h"
#include "fns/func_registry.h"
#include "locale/localizer.h"
#include "op/decimal_op.h"
#include "op/op_registry.h"
#include "text/phrase_detector.h"
#include "units/converter.h"
#include "units/unit_manager.h"
#include "units/scale_manager.h"
#include "units/unit_arithmetic.h"
#include "units/unit_factors.h"
#include "units/unit_table.h"

namespace ravix::calc {

struct Registries {
  std::shared_ptr<const locale::Localizer> localizer;
  std::shared_ptr<units::UnitManager> units;
  std::shared_ptr<units::ConverterChain> converters;
  std::shared_ptr<op::OpRegistry> operators;
  std::shared_ptr<op::DecimalOp> decimal_op;
  std::shared_ptr<text::PhraseDetector> repr_words;
  std::shared_ptr<const extract::NumberWords> number_words;
  std::shared_ptr<units::UnitFactors> unit_factors;
  // The records of the catalogue's units that values hold handles to.
  std::shared_ptr<const units::UnitTable> unit_table;
  std::shared_ptr<const units::UnitArithmetic> unit_arithmetic;
  std::shared_ptr<units::ScaleManager> scales;
  std::shared_ptr<fns::FuncRegistry> functions;
};

}  // namespace ravix::calc
