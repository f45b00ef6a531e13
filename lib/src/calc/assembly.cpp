#include "calc/assembly.h"

#include "currency/currency_units.h"
#include "currency/rate_converter.h"
#include "extract/date_extractor.h"
#include "extract/datetime_extractor.h"
#include "extract/function_extractor.h"
#include "extract/twelve_hour_time_extractor.h"
#include "extract/unix_time_extractor.h"
#include "extract/written_date_extractor.h"
#include "extract/zone_extractor.h"
#include "fns/builtin_fns.h"
#include "stages/date_op_stage.h"
#include "stages/function_stage.h"
#include "stages/source_zone_stage.h"
#include "stages/time_until_stage.h"
#include "stages/unix_time_stage.h"
#include "text/ascii.h"
#include "text/case_fold.h"
#include "text/prepared_detector.h"
#include "stages/zone_date_stage.h"
#include "tz/tz_converter.h"

#include "extract/combiner.h"
#include "extract/compound_word_extractor.h"
#include "extract/number_extractor.h"
#include "extract/radix_extractor.h"
#include "extract/op_extractor.h"
#include "extract/repr_extractor.h"
#include "extract/scale_extractor.h"
#include "extract/sci_number_extractor.h"
#include "extract/superscript_extractor.h"
#include "extract/unit_extractor.h"
#include "extract/var_extractor.h"
#include "extract/vulgar_fraction_extractor.h"
#include "stages/assignment_stage.h"
#include "stages/conversion_stage.h"
#include "stages/mixed_unit_stage.h"
#include "stages/shown_unit_stage.h"
#include "stages/decimal_op_stage.h"
#include "stages/first_value_stage.h"
#include "stages/implicit_product_stage.h"
#include "stages/parentheses_stage.h"
#include "stages/percent_stage.h"
#include "stages/postfix_op_stage.h"
#include "stages/quantity_stage.h"
#include "stages/representation_stage.h"
#include "stages/running_totals_stage.h"
#include "stages/scale_stage.h"
#include "stages/signed_number_stage.h"
#include "stages/split_op_stage.h"
#include "stages/text_folding_stage.h"
#include "stages/unit_sequence_stage.h"
#include "stages/written_number_stage.h"
#include "stages/written_unit_stage.h"
#include "stages/unknown_call_stage.h"
#include "units/catalogue.h"
#include "units/temperature.h"
#include "units/unit_converter.h"

namespace ravix::calc {

namespace {

// The extractors, in the order in which the combiner runs them. Overlaps
// are settled by extraction priority (model/extraction_priority.h); the
// order breaks the ties that are left.
std::unique_ptr<extract::Combiner> make_combiner(const std::shared_ptr<Registries>& reg) {
  auto c = std::make_unique<extract::Combiner>();
  c->add(std::make_unique<extract::DateExtractor>());          // "2024-03-15"
  c->add(std::make_unique<extract::DatetimeExtractor>());      // a date with a time of day
  c->add(std::make_unique<extract::WrittenDateExtractor>());   // "March 15, 2024", "Dec 25"
  c->add(std::make_unique<extract::TwelveHourTimeExtractor>());  // "9am", "9:30 pm", "noon"
  c->add(std::make_unique<extract::UnixTimeExtractor>());       // "@1700000000"
  // "UTC", "Asia/Tokyo", "Tokyo"; not a unit word right after a number ("5 GB")
  c->add(std::make_unique<extract::ZoneExtractor>(
      tz::ZoneCatalog::system(), vocabulary_word(reg), [units = reg->units](std::string_view word) {
        std::vector<text::PhraseMatch> found = units->detector().detect(text::Substr{word, 0, word.size()});
        return found.size() == 1 && found[0].substr.len == word.size();
      }));
  c->add(std::make_unique<extract::SciNumberExtractor>());     // "1.5e3"
  c->add(std::make_unique<extract::RadixExtractor>());         // "0xff", "0o17", "0b101"
  c->add(std::make_unique<extract::SuperscriptExtractor>());   // "2⁵", "10⁻³"
  c->add(std::make_unique<extract::NumberExtractor>());        // "1,234.5", "3"
  c->add(std::make_unique<extract::VulgarFractionExtractor>());  // "½", "1½", "1 ½"
  c->add(std::make_unique<extract::ReprExtractor>(reg->repr_words));  // "hex", "binary"
  c->add(std::make_unique<extract::OpExtractor>(reg->operators));     // "+", "times", "in"
  c->add(std::make_unique<extract::ScaleExtractor>(reg->scales));     // "million", "k"
  c->add(std::make_unique<extract::NumberWordExtractor>(reg->number_words));  // "twenty five", "a dozen"
  c->add(std::make_unique<extract::UnitExtractor>(reg->units));       // "km", "USD", "celsius"
  c->add(std::make_unique<extract::CompoundWordExtractor>(reg->units, reg->unit_arithmetic));  // "N·m", "s²"
  c->add(std::make_unique<extract::FunctionExtractor>(reg->functions));  // "sqrt", "now"
  c->add(std::make_unique<extract::VarExtractor>());           // names of variables
  return c;
}

// The extraction pipeline: a line becomes tokens.
void build_extraction(const std::shared_ptr<Registries>& reg, pipeline::ListEvaluator& p) {
  // Every extractor's findings, without overlaps, and plain text between
  // them, so no character is lost (what GapFiller does as a stage).
  std::unique_ptr<extract::Combiner> combiner = make_combiner(reg);
  combiner->fill_gaps(true);
  p.add(std::move(combiner));
}

// The evaluation pipeline: the tokens are reduced to one value, stage by
// stage. A stage passes over lists that lack the attributes it needs.
void build_evaluation(const std::shared_ptr<Registries>& reg, pipeline::ListEvaluator& p) {
  p.add(std::make_unique<stages::UnknownCallStage>());       // "oishfod(3)": an unknown word called is an error
  p.add(std::make_unique<stages::AssignmentStage>());        // "x = …": evaluates the rest, stores it
  p.add(std::make_unique<stages::WrittenNumberStage>(reg->units));       // "1 1/2", "1/2 inch", "5'11\"", "12 ft + 6 in"
  p.add(std::make_unique<stages::WrittenUnitStage>(reg->unit_arithmetic, reg->units));  // "km/h", "m/s^2", "N m" as one unit
  p.add(std::make_unique<stages::TextFoldingStage>());       // unknown words fold into their neighbours
  // Before anything computes a date-time: only a written one takes the zone
  // written after it.
  p.add(std::make_unique<stages::SourceZoneStage>());        // "14:30 UTC": the zone the time is in
  p.add(std::make_unique<stages::ParenthesesStage>());       // each "( … )" evaluated by itself
  p.add(std::make_unique<stages::PostfixOpStage>());         // "5!", "2⁵": before any operator or sign
  p.add(std::make_unique<stages::ImplicitProductStage>(reg->functions));   // "2 pi", "2(3 + 4)": a "*" where none is written
  p.add(std::make_unique<stages::QuantityStage>());          // a number and its unit: "5 km"
  p.add(std::make_unique<stages::MixedUnitStage>(reg->converters));  // "… in ft and in": before "and" splits
  p.add(std::make_unique<stages::SplitOpStage>(reg->operators));  // split at the loosest operator
  p.add(std::make_unique<stages::ScaleStage>(reg->scales));       // "3 million"
  p.add(std::make_unique<stages::UnitSequenceStage>(reg->decimal_op));  // "5 ft 3 inch" summed
  // Joining once more what the two stages above leave: a scaled number and
  // the unit after it ("3 million km"), and a bare number after a quantity
  // ("5 km 3" is 3 km). The first pass came before the scale words were read.
  p.add(std::make_unique<stages::QuantityStage>());
  p.add(std::make_unique<stages::DecimalOpStage>(reg->decimal_op));  // arithmetic between two numbers
  p.add(std::make_unique<stages::DateOpStage>(reg->converters));     // a date plus or minus a duration
  p.add(stages::make_percent_stage(reg->converters));                // "20% of 50" and the other phrases
  p.add(std::make_unique<stages::SignedNumberStage>());      // a leading "-" becomes the number's sign
  p.add(std::make_unique<stages::RepresentationStage>());    // "255 in hex"
  // Before the functions: "time until 17:00" reads "time" as the clock.
  p.add(std::make_unique<stages::TimeUntilStage>(reg->functions, reg->converters));  // "days until 2030-01-01"
  p.add(std::make_unique<stages::FunctionStage>(reg->functions));   // a function and its arguments
  p.add(std::make_unique<stages::UnixTimeStage>(reg->converters));    // "1700000000 as date", "now in unix"
  p.add(std::make_unique<stages::ConversionStage>(reg->converters));  // "… in miles", "… in UTC"
  p.add(std::make_unique<stages::ZoneDateStage>(reg->converters));    // "UTC now"
  p.add(std::make_unique<stages::FirstValueStage>());        // whatever is left: the first value
  p.add(std::make_unique<stages::ShownUnitStage>(reg->unit_arithmetic));  // kg·m²/s² shown as J at the end
  p.add(std::make_unique<stages::RunningTotalsStage>(reg->decimal_op));  // prev, sum, cnt, avg
}

// Registries that stages hold must exist before the stages are built; their
// contents are filled afterwards, in this order.
void create_registries(const CalcConfig& config, Registries& reg) {
  reg.localizer = std::make_shared<const locale::Localizer>(config.locale_path, config.locale_text);
  reg.units = std::make_shared<units::UnitManager>();
  reg.converters = std::make_shared<units::ConverterChain>();
  reg.operators = std::make_shared<op::OpRegistry>();
  reg.unit_factors = std::make_shared<units::UnitFactors>();
  auto system = std::make_shared<const units::UnitSystem>(reg.unit_factors);
  reg.unit_table = std::make_shared<const units::UnitTable>(reg.units.get(), reg.unit_factors.get(), system.get());
  reg.unit_arithmetic = std::make_shared<const units::UnitArithmetic>(
      system,
      [units = reg.units](std::string_view name) -> std::optional<std::string_view> {
        const units::UnitEntry* e = units->entry(name);
        if (!e) return std::nullopt;
        return std::string_view(e->format);
      });
  reg.decimal_op = std::make_shared<op::DecimalOp>(reg.converters, reg.unit_arithmetic);
  reg.functions = std::make_shared<fns::FuncRegistry>();
  reg.scales = std::make_shared<units::ScaleManager>();
  reg.repr_words = extract::make_repr_words(*reg.localizer);
  reg.number_words = std::make_shared<const extract::NumberWords>(*reg.localizer);
  reg.converters->add(std::make_unique<units::UnitConverter>(reg.unit_factors, reg.unit_arithmetic));
  reg.converters->add(std::make_unique<currency::RateConverter>());
  reg.converters->add(std::make_unique<tz::TzConverter>(tz::ZoneCatalog::system()));
}

void register_vocabulary(Registries& reg, pipeline::VariableTable::Shared& constants) {
  units::register_catalogue(*reg.localizer, *reg.units, *reg.unit_factors);
  fns::register_functions(*reg.functions, tz::ZoneCatalog::system(), reg.unit_factors, reg.unit_arithmetic);
  units::register_scale_words(*reg.localizer, *reg.scales);
  units::register_temperature_units(*reg.localizer, *reg.units);
  reg.converters->add(std::make_unique<units::TemperatureConverter>());
  // The constants' words are the same in every language: the build entered them.
  std::vector<std::pair<std::string, model::Value>> builtin_constants = fns::constants();
  constants.reserve(builtin_constants.size());
  if (const text::PreparedDetector* words = fns::prepared_constant_words()) {
    constants.use_prepared_words(*words);
    for (auto& [name, value] : builtin_constants) constants.set_without_word(name, std::move(value));
  } else {
    for (auto& [name, value] : builtin_constants) constants.set(name, std::move(value));
  }
  op::register_operators(*reg.operators, *reg.localizer);
}

}  // namespace

std::function<bool(std::string_view)> vocabulary_word(std::shared_ptr<Registries> reg) {
  return [reg = std::move(reg)](std::string_view word) {
    // Asked of every city name when the zone words are made: each form is
    // hashed once for the five tables, and a short ASCII word is lowered on
    // the stack, both in one pass.
    char buffer[64];
    std::string longer;
    std::string_view lower;
    uint64_t lower_hash = text::PhraseTable::hash({});
    if (word.size() <= sizeof buffer && text::is_ascii(word)) {
      for (size_t i = 0; i < word.size(); ++i) {
        const char c = word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
        buffer[i] = c;
        lower_hash = (lower_hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
      }
      lower = std::string_view(buffer, word.size());
    } else {
      longer = text::to_lower(word);
      lower = longer;
      lower_hash = text::PhraseTable::hash(lower);
    }
    const text::PhraseDetector* vocabularies[] = {&reg->units->detector(), &reg->functions->words(),
                                                  &reg->operators->detector(), &reg->scales->detector(),
                                                  reg->repr_words.get()};
    const bool same = lower == word;
    const uint64_t word_hash = same ? lower_hash : text::PhraseTable::hash(word);
    for (const text::PhraseDetector* d : vocabularies)
      if (d->table().find(word, word_hash) || (!same && d->table().find(lower, lower_hash))) return true;
    return false;
  };
}

void assemble(const CalcConfig& config, Calculator::Impl& calc) {
  auto reg = std::make_shared<Registries>();
  create_registries(config, *reg);
  calc.registries = reg;
  build_extraction(reg, calc.extraction);
  build_evaluation(reg, calc.evaluation);
  calc.formatter = std::make_unique<format::Formatter>(reg->units, reg->unit_arithmetic);
  register_vocabulary(*reg, calc.constants);
}

void apply_rates(std::string_view document, Calculator::Impl& calc) {
  apply_rates(currency::read_rates(document), calc);
}

void apply_rates(const std::vector<currency::Rate>& rates, Calculator::Impl& calc) {
  const Registries& reg = *calc.registries;
  currency::apply_rates(rates, *reg.localizer, *reg.units, calc.rates);
  // Rates were asked for: from now on a currency of the vocabulary that no
  // document priced is a currency without a rate, so that converting it is
  // an error with its reason, not the amount left in the wrong currency.
  if (!calc.unpriced_added) {
    currency::add_unpriced_currencies(*reg.localizer, *reg.units, calc.rates);
    calc.unpriced_added = true;
  }
}

}  // namespace ravix::calc
