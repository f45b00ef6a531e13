#pragma once
// The implementations of the numeric functions. A function of one argument
// keeps the argument's other attributes on its result, so a unit stays on it
// (the square root of 16 m² is 4 m²); trigonometric functions take angles in
// any angle unit of the catalogue and plain numbers as radians.

#include "fns/func_registry.h"

namespace ravix::fns::math {

using Result = std::optional<model::Value>;

Result sqrt(const FuncCall& c);
Result cbrt(const FuncCall& c);
Result log(const FuncCall& c);  // common logarithm, or to the base of a second argument
Result ln(const FuncCall& c);
Result log2(const FuncCall& c);
Result log10(const FuncCall& c);
Result exp(const FuncCall& c);
Result round(const FuncCall& c);  // to an integer half to even; to n places half away from zero
Result trunc(const FuncCall& c);
Result sign(const FuncCall& c);
Result gamma(const FuncCall& c);
Result choose(const FuncCall& c);   // (n, k): ways to pick k of n
Result permute(const FuncCall& c);  // (n, k): ordered ways to pick k of n
Result hypot(const FuncCall& c);
Result ceil(const FuncCall& c);
Result floor(const FuncCall& c);
Result abs(const FuncCall& c);
Result factorial(const FuncCall& c);
// n! of a value's number, also for the postfix operator: an error value for a
// non-integer, a negative number or a result beyond the number type.
Result factorial_of(const model::Value& v);
Result gcd(const FuncCall& c);
Result lcm(const FuncCall& c);
Result min(const FuncCall& c);
Result max(const FuncCall& c);

Result sin(const FuncCall& c);
Result cos(const FuncCall& c);
Result tan(const FuncCall& c);
Result asin(const FuncCall& c);
Result acos(const FuncCall& c);
Result atan(const FuncCall& c);
Result sinh(const FuncCall& c);
Result cosh(const FuncCall& c);
Result tanh(const FuncCall& c);
Result asinh(const FuncCall& c);
Result acosh(const FuncCall& c);
Result atanh(const FuncCall& c);
Result atan2(const FuncCall& c);  // (y, x)

}  // namespace ravix::fns::math
