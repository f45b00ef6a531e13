#include "calc/assembly.h"

#include "date/date_op_eval.h"
#include "date/datetime_extr.h"
#include "extr/date_extr.h"
#include "fns/builtin_fns.h"
#include "fns/fn_evaluator.h"
#include "fns/fn_extractor.h"
#include "fns/unknown_call_eval.h"
#include "tz/tz_converter.h"
#include "tz/tz_date_eval.h"
#include "tz/tz_extractor.h"
#include "currency/currency_units.h"
#include "currency/rate_converter.h"

#include "eval/combiner.h"
#include "eval/converter_eval.h"
#include "eval/dec_unit_seq.h"
#include "eval/decimal_unit.h"
#include "eval/percent.h"
#include "eval/scale_eval.h"
#include "eval/scale_extractor.h"
#include "eval/unit_extractor.h"
#include "units/catalogue.h"
#include "units/temperature.h"
#include "units/unit_converter.h"
#include "eval/assignment_eval.h"
#include "eval/parentheses.h"
#include "eval/signed_number.h"
#include "eval/str_filler.h"
#include "eval/str_infuser.h"
#include "eval/token_eval.h"
#include "eval/var_extractor.h"
#include "eval/bin_extractor.h"
#include "eval/first_value.h"
#include "eval/hex_extractor.h"
#include "eval/number_extractor.h"
#include "eval/oct_extractor.h"
#include "eval/repr_eval.h"
#include "eval/repr_extractor.h"
#include "eval/sci_number_extractor.h"
#include "op/decimal_op_eval.h"
#include "op/implicit_product_eval.h"
#include "op/op_extractor.h"
#include "op/postfix_op_eval.h"
#include "op/split_op_eval.h"

namespace ravix::calc {

namespace {

// The extractors, in the order in which the Combiner runs them (the order
// breaks ties between equally ranked findings).
std::unique_ptr<eval::Combiner> make_combiner(const std::shared_ptr<Registries>& reg) {
  (void)reg;
  auto c = std::make_unique<eval::Combiner>();
  c->add(std::make_unique<extr::DateExtractor>());
  c->add(std::make_unique<date::DatetimeExtractor>());
  c->add(std::make_unique<tz::TzExtractor>(tz::ZoneCatalog::system()));
  c->add(std::make_unique<eval::SciNumberExtractor>());
  c->add(std::make_unique<eval::HexExtractor>());
  c->add(std::make_unique<eval::OctExtractor>());
  c->add(std::make_unique<eval::BinExtractor>());
  c->add(std::make_unique<eval::NumberExtractor>());
  c->add(std::make_unique<eval::ReprExtractor>(reg->repr_words));
  c->add(std::make_unique<op::OpExtractor>(reg->operators));
  c->add(std::make_unique<eval::ScaleExtractor>(reg->scales));
  c->add(std::make_unique<eval::UnitExtractor>(reg->units));
  c->add(std::make_unique<fns::FuncExtractor>(reg->functions));
  c->add(std::make_unique<eval::VarExtractor>());
  return c;
}

// The extraction pipeline: the Combiner, then the gap filler.
void build_extraction(const std::shared_ptr<Registries>& reg, eval::ListEval& p) {
  p.add(make_combiner(reg));
  p.add(std::make_unique<eval::StrFiller>());
}

// The evaluation pipeline, stage by stage.
void build_evaluation(const std::shared_ptr<Registries>& reg, eval::ListEval& p) {
  (void)reg;
  (void)p;
  p.add(std::make_unique<fns::UnknownCallEvaluator>());
  p.add(std::make_unique<eval::AssignmentEval>());
  p.add(std::make_unique<eval::StrInfuser>());
  p.add(std::make_unique<eval::ParenthesesEvaluator>());
  p.add(std::make_unique<op::PostfixOpEvaluator>());
  p.add(std::make_unique<op::ImplicitProductEvaluator>());
  p.add(std::make_unique<eval::DecimalUnitEvaluator>());
  p.add(std::make_unique<op::SplitOpEvaluator>(reg->operators));
  p.add(std::make_unique<eval::ScaleEvaluator>(reg->scales));
  p.add(std::make_unique<eval::DecUnitSequenceEval>(reg->decimal_op));
  p.add(std::make_unique<eval::DecimalUnitEvaluator>());
  p.add(std::make_unique<op::DecimalOpEvaluator>(reg->decimal_op));
  p.add(std::make_unique<date::DateOpEval>(reg->converters));
  p.add(eval::make_percent_eval(reg->converters));
  p.add(std::make_unique<eval::SignedNumberEval>());
  p.add(std::make_unique<eval::ReprConverterEval>());
  p.add(std::make_unique<fns::FuncEvaluator>(reg->functions));
  p.add(std::make_unique<eval::ConverterEval>(reg->converters));
  p.add(std::make_unique<tz::TzDateEval>(reg->converters));
  p.add(std::make_unique<eval::FirstValue>());
  p.add(std::make_unique<eval::TokenEval>(reg->decimal_op));
}

// Registries that stages hold must exist before the stages are built; their
// contents are filled afterwards, in this order.
void create_registries(const CalcConfig& config, Registries& reg) {
  reg.localizer = std::make_shared<const locale::Localizer>(config.locale_path);
  reg.units = std::make_shared<units::UnitManager>();
  reg.converters = std::make_shared<units::ConverterChain>();
  reg.operators = std::make_shared<op::OpRegistry>();
  reg.decimal_op = std::make_shared<op::DecimalOp>(reg.converters);
  reg.functions = std::make_shared<fns::FuncRegistry>();
  reg.scales = std::make_shared<units::ScaleManager>();
  reg.unit_factors = std::make_shared<units::UnitFactors>();
  reg.repr_words = eval::make_repr_words(*reg.localizer);
  reg.converters->add(std::make_unique<units::UnitConverter>(reg.unit_factors));
  reg.converters->add(std::make_unique<currency::RateConverter>());
  reg.converters->add(std::make_unique<tz::TzConverter>(tz::ZoneCatalog::system()));
}

void register_vocabulary(Registries& reg, eval::Store& global_store) {
  (void)reg;
  (void)global_store;
  units::register_catalogue(*reg.localizer, *reg.units, *reg.unit_factors);
  fns::register_functions(*reg.functions, tz::ZoneCatalog::system(), reg.unit_factors);
  units::register_scale_words(*reg.localizer, *reg.scales);
  units::register_temperature_units(*reg.localizer, *reg.units);
  reg.converters->add(std::make_unique<units::TemperatureConverter>());
  fns::register_constants(global_store);
  op::register_operators(*reg.operators, *reg.localizer);
}

}  // namespace

void assemble(const CalcConfig& config, Calculator::Impl& calc) {
  auto reg = std::make_shared<Registries>();
  create_registries(config, *reg);
  calc.registries = reg;
  build_extraction(reg, calc.extraction);
  build_evaluation(reg, calc.evaluation);
  calc.formatter = std::make_unique<format::Formatter>(reg->units);
  register_vocabulary(*reg, calc.global_store);
  calc.global_summary = eval::EvalContext::summarize(calc.global_store);
}

void apply_rates(std::string_view document, Calculator::Impl& calc) {
  currency::apply_rates(currency::read_rates(document), *calc.registries->localizer, *calc.registries->units,
                        calc.global_store);
  calc.global_summary = eval::EvalContext::summarize(calc.global_store);
}

}  // namespace ravix::calc
