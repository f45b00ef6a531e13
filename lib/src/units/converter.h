#pragma once
// Conversion of a value into the unit (or time zone) of a target value. One
// entry point, convert_value, walks a fixed chain of converters.

#include <memory>
#include <optional>
#include <vector>

#include "model/value.h"
#include "units/conversion_env.h"

namespace ravix::units {

class Converter {
 public:
  virtual ~Converter() = default;
  // The target counts only for its unit (or tz); its number is ignored.
  // Nothing when this converter does not know how; the error value when it
  // applies but the arithmetic fails (overflow, division by zero).
  virtual std::optional<model::Value> convert(const model::Value& value, const model::Value& target,
                                             const ConversionEnv& env) const = 0;
};

// Unit factors, then currency rates, then time zones, then temperatures.
class ConverterChain {
 public:
  void add(std::unique_ptr<Converter> c) { converters_.push_back(std::move(c)); }
  const std::vector<std::unique_ptr<Converter>>& converters() const { return converters_; }

 private:
  std::vector<std::unique_ptr<Converter>> converters_;
};

std::optional<model::Value> convert_once(const model::Value& value, const model::Value& target,
                                        const ConverterChain& chain, const ConversionEnv& env);
// Two steps, so that a unit reaches a target that is neither its base nor
// based on it (inch -> m -> ft).
std::optional<model::Value> convert_value(const model::Value& value, const model::Value& target,
                                         const ConverterChain& chain, const ConversionEnv& env);

}  // namespace ravix::units
