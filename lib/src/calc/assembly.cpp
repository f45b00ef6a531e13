#include "calc/assembly.h"

#include "eval/combiner.h"

namespace ravix::calc {

namespace {

// The extractors, in the order in which the Combiner runs them (the order
// breaks ties between equally ranked findings).
std::unique_ptr<eval::Combiner> make_combiner(const std::shared_ptr<Registries>& reg) {
  (void)reg;
  auto c = std::make_unique<eval::Combiner>();
  // [extractor 1: DateExtractor]
  // [extractor 2: DatetimeExtractor]
  // [extractor 3: TzExtractor]
  // [extractor 4: SciNumberExtractor]
  // [extractor 5: HexExtractor]
  // [extractor 6: OctExtractor]
  // [extractor 7: BinExtractor]
  // [extractor 8: NumberExtractor]
  // [extractor 9: ReprExtractor]
  // [extractor 10: OpExtractor]
  // [extractor 11: ScaleExtractor]
  // [extractor 12: UnitExtractor]
  // [extractor 13: FuncExtractor]
  // [extractor 14: VarExtractor]
  return c;
}

// The extraction pipeline: the Combiner, then the gap filler.
void build_extraction(const std::shared_ptr<Registries>& reg, eval::ListEval& p) {
  p.add(make_combiner(reg));
  // [extraction 2: StrFiller]
}

// The evaluation pipeline, stage by stage.
void build_evaluation(const std::shared_ptr<Registries>& reg, eval::ListEval& p) {
  (void)reg;
  (void)p;
  // [stage 1: AssignmentEval]
  // [stage 2: StrInfuser]
  // [stage 3: ParenthesesEvaluator]
  // [stage 4: DecimalUnitEvaluator]
  // [stage 5: SplitOpEvaluator]
  // [stage 6: ScaleEvaluator]
  // [stage 7: DecUnitSequenceEval]
  // [stage 8: DecimalUnitEvaluator]
  // [stage 9: DecimalOpEvaluator]
  // [stage 10: DateOpEval]
  // [stage 11: PercentEval]
  // [stage 12: SignedNumberEval]
  // [stage 13: ReprConverterEval]
  // [stage 14: FuncEvaluator]
  // [stage 15: ConverterEval]
  // [stage 16: TzDateEval]
  // [stage 17: FirstValue]
  // [stage 18: TokenEval]
}

// Registries that stages hold must exist before the stages are built; their
// contents are filled afterwards, in this order.
void create_registries(const CalcConfig& config, Registries& reg) {
  reg.localizer = std::make_shared<const locale::Localizer>(config.locale_path);
  reg.units = std::make_shared<units::UnitManager>();
  reg.converters = std::make_shared<units::ConverterChain>();
  // [registry: operators]
  // [registry: decimal operator applier]
  // [registry: functions]
  // [registry: scales]
  // [registry: unit factors]
  // [registry: representation words]
  // [converter 1: UnitConverter]
  // [converter 2: RateConverter]
  // [converter 3: TzConverter]
}

void register_vocabulary(Registries& reg, eval::Store& global_store) {
  (void)reg;
  (void)global_store;
  // [register 1: unit catalogue]
  // [register 2: functions]
  // [register 3: scale words]
  // [register 4: temperature units and TemperatureConverter (4th converter)]
  // [register 5: constants into the global store]
  // [register 6: operators]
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
}

void apply_rates(std::string_view document, Calculator::Impl& calc) {
  (void)document;
  (void)calc;
  // [rates: read the document, store the rates, register the currencies]
}

}  // namespace ravix::calc
