#include <gtest/gtest.h>

#include "model/element_list.h"

namespace ravix::model {
namespace {

Decimal dec(const char* s) { return *Decimal::parse(s); }

// "5 km": the number at bytes 0..1, the unit at 2..4.
ElementList five_km(std::string_view line) {
  ElementList list;
  list.push(Element::number(dec("5"), text::Substr{line, 0, 1}));
  list.push(Element{Value{}.with_unit("km"), AttrText(text::Substr{line, 2, 2}, AttrKind::Unit, 2, 2)});
  return list;
}

TEST(AttrTextTest, MergeCoversGapsAndAppendsSubranges) {
  std::string_view line = "5 km";
  AttrText a(text::Substr{line, 0, 1}, AttrKind::Number, 0, 1);
  a.merge(AttrText(text::Substr{line, 2, 2}, AttrKind::Unit, 2, 2));
  EXPECT_EQ(a.range().start, 0u);
  EXPECT_EQ(a.range().len, 4u);
  EXPECT_EQ(a.to_string(), "AttrText \"5\"[Number]; \" \"; \"km\"[Unit]");

  // A zero-length other changes only the sub-range array.
  AttrText b(text::Substr{line, 2, 2});
  b.merge(AttrText(text::Substr{line, 0, 0}, AttrKind::Op, 0, 0));
  EXPECT_EQ(b.range().start, 2u);
  EXPECT_EQ(b.range().len, 2u);
  EXPECT_EQ(b.attrs().size(), 1u);
}

TEST(AttrTextTest, TextForms) {
  std::string_view line = "abc";
  EXPECT_EQ(AttrText(text::Substr{line, 0, 3}).to_string(), "AttrText \"abc\"");
  EXPECT_EQ(AttrText(text::Substr{line, 0, 0}).to_string(), "AttrText ");
  EXPECT_EQ(AttrText(text::Substr{line, 0, 3}, AttrKind::Func, 0, 3).to_string(), "AttrText \"abc\"[Func]");
}

TEST(ValueTest, FieldsAndTextForm) {
  Value v = Value{}.with_unit("km");
  ASSERT_TRUE(v.remove(AttrKey::Unit));
  EXPECT_FALSE(v.unit());
  EXPECT_EQ(v.to_string(), "Value");

  Value q = Value{}.with_number(dec("5")).with_unit("km");
  EXPECT_EQ(q.to_string(), "Value { number: 5, unit: \"km\" }");
  EXPECT_EQ(Value{}.with_number(dec("2.50")).to_string(), "Value { number: 2.50 }");
  EXPECT_EQ(Value{}.with_op(op::Op::Plus).to_string(), "Value { op: \"+\" }");
  EXPECT_EQ(Value{}.with_func("sqrt").with_scale("k").with_repr(model::Repr::Hex).to_string(), "Value");
  EXPECT_EQ(Value::error().to_string(), "Value");
  EXPECT_TRUE(Value::error().is_error());

  // A unit replaces the one before, and the unit it was shown in with it.
  q.set_shown_unit("J");
  q.set_unit("m");
  EXPECT_EQ(*q.unit(), "m");
  EXPECT_FALSE(q.shown_unit());
}

// The keys a value reports follow every change of its attributes.
TEST(ValueTest, KeyBitsFollowChanges) {
  Value v;
  EXPECT_EQ(v.key_bits(), kPlainBit);
  v.set_number(Decimal::from_int(5));
  v.set_unit("km");
  EXPECT_EQ(v.key_bits(), key_bits_of(AttrKey::Number, AttrKey::Unit));
  ASSERT_TRUE(v.remove(AttrKey::Unit));
  EXPECT_EQ(v.key_bits(), key_bit(AttrKey::Number));
  EXPECT_FALSE(v.unit());
  EXPECT_FALSE(v.remove(AttrKey::Unit));
  v.set_unit("m");
  EXPECT_EQ(*v.unit(), "m");
  ASSERT_TRUE(v.remove(AttrKey::Number));
  ASSERT_TRUE(v.remove(AttrKey::Unit));
  EXPECT_EQ(v.key_bits(), kPlainBit);
  EXPECT_EQ(v, Value{});
}

TEST(ValueTest, IntegerOnlyForWholeNumbers) {
  EXPECT_FALSE(Value{}.with_number(dec("2.50")).integer());
  EXPECT_EQ(Value{}.with_number(dec("3.00")).integer(), 3);
  EXPECT_FALSE(Value{}.integer());
}

TEST(ValueTest, DateTimeForm) {
  DateTime dt;
  dt.naivedt = date::local_days{date::year{2024} / 3 / 15} + std::chrono::hours{14} + std::chrono::minutes{30};
  EXPECT_EQ(Value{}.with_datetime(dt).to_string(),
            "Value { datetime: DateTime { naivedt: 2024-03-15T14:30:00, tz: None } }");
  dt.tz = "UTC";
  EXPECT_EQ(dt.to_string(), "DateTime { naivedt: 2024-03-15T14:30:00, tz: Some(\"UTC\") }");
}

TEST(ElementListTest, AttrTextOfBounds) {
  std::string_view line = "5 km";
  ElementList list = five_km(line);
  EXPECT_FALSE(list.attr_text_of(2, 3));
  auto past = list.attr_text_of(1, 10);
  ASSERT_TRUE(past);
  EXPECT_EQ(past->range().start, 2u);
  EXPECT_EQ(past->attrs().size(), 1u);
  auto none = list.attr_text_of(1, 1);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->range().start, 0u);
  EXPECT_EQ(none->range().len, 0u);
  EXPECT_TRUE(none->attrs().empty());
}

TEST(ElementListTest, ReplaceOperations) {
  std::string_view line = "5 km";
  ElementList list = five_km(line);

  ElementList inserted = list;
  ElementList extra;
  extra.push(Element::from_substr(text::Substr{line, 1, 1}));
  inserted.replace(1, 1, extra);
  ASSERT_EQ(inserted.size(), 3u);
  EXPECT_EQ(inserted[1].attr_text.range().start, 1u);

  ElementList joined = list;
  joined.replace_with_value(0, 2, Value{}.with_number(dec("5")).with_unit("km"));
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0].attr_text.range().len, 4u);
  EXPECT_EQ(joined[0].attr_text.attrs().size(), 2u);
  EXPECT_EQ(joined[0].attr_text.attrs()[0].kind, AttrKind::Number);
  EXPECT_EQ(joined[0].attr_text.attrs()[1].kind, AttrKind::Unit);

  ElementList named = list;
  named.replace_with_kind(0, 2, AttrKind::Var, Value{});
  ASSERT_EQ(named[0].attr_text.attrs().size(), 1u);
  EXPECT_EQ(named[0].attr_text.attrs()[0], (TextAttr{0, 4, AttrKind::Var}));

  EXPECT_TRUE(list.slice(1, 1).empty());
  EXPECT_EQ(list.slice(0, 2).size(), 2u);

  // Several ranges in one pass give what replacing them one by one gives.
  std::string_view three = "5 km 7 m 9";
  ElementList run;
  for (size_t at : {0, 2, 5, 7, 9}) run.push(Element::from_substr(text::Substr{three, at, at == 2 ? 2u : 1u}));
  ElementList one_by_one = run;
  one_by_one.replace_with_value(3, 5, Value{}.with_unit("b"));
  one_by_one.replace_with_value(0, 2, Value{}.with_unit("a"));
  ElementList at_once = run;
  at_once.replace_each_with_value({{0, 2, Value{}.with_unit("a")}, {3, 5, Value{}.with_unit("b")}});
  ASSERT_EQ(at_once.size(), 3u);
  EXPECT_EQ(at_once.to_string(), one_by_one.to_string());
  EXPECT_EQ(at_once[2].attr_text.range().as_str(), "m 9");
}

// The units of the elements in order, "-" for an element without one.
std::string units(const ElementList& l) {
  std::string out;
  for (const Element& e : l) out += e.value.unit() ? std::string(*e.value.unit()) : std::string("-");
  return out;
}

// Copies and slices share storage; a change to any of them must never show
// in another.
TEST(ElementListTest, CopiesAndSlicesAreIndependentOnceChanged) {
  std::string_view line = "5 km";
  ElementList base = five_km(line);
  ElementList copy = base;
  ElementList tail = base.slice(1, 2);
  ElementList head = base.slice(0, 1);

  copy.push(Element{Value{}.with_unit("m"), AttrText(text::Substr{line, 0, 0})});
  tail.get(0).value.set_unit("mi");
  base.replace_with_value(0, 2, Value{}.with_unit("whole"));
  EXPECT_EQ(units(base), "whole");
  EXPECT_EQ(units(copy), "-kmm");
  EXPECT_EQ(units(tail), "mi");
  EXPECT_EQ(units(head), "-");

  // A list replaced with, or extended by, a part of itself.
  ElementList self = five_km(line);
  self.replace(0, 1, self.slice(1, 2));
  EXPECT_EQ(units(self), "kmkm");
  ElementList shared = self;
  self.append(std::move(shared));
  EXPECT_EQ(units(self), "kmkmkmkm");
  EXPECT_EQ(units(self.slice(1, 3)), "kmkm");
  EXPECT_THROW(self.slice(1, 3).get(2), std::out_of_range);
}

// Storage of lists that ended is handed to new lists: a new list starts
// empty whichever way the old one ended, and storage still shared with a
// live list is never handed on.
TEST(ElementListTest, StorageOfEndedListsStartsEmpty) {
  std::string_view line = "5 km";
  ElementList survivor;
  {
    ElementList dropped = five_km(line);
    ElementList shared = five_km(line);
    survivor = shared.slice(1, 2);
    ElementList moved = five_km(line);
    ElementList target = std::move(moved);
    EXPECT_TRUE(moved.empty());
    target = five_km(line);  // the target's first storage ends here
  }
  for (int i = 0; i < 40; ++i) {
    ElementList fresh;
    EXPECT_TRUE(fresh.empty());
    fresh.push(Element{Value{}.with_unit("m"), AttrText(text::Substr{line, 0, 0})});
    EXPECT_EQ(units(fresh), "m");
    ElementList from_vector(Elements(2, Element::from_text(line)));
    EXPECT_EQ(units(from_vector), "--");
  }
  EXPECT_EQ(units(survivor), "km");
}

// One element in place of a range, whether the storage is shared or not,
// and an empty range, which inserts.
TEST(ElementListTest, ReplaceWithValueSharedOrAlone) {
  std::string_view line = "5 km";
  for (bool shared : {false, true}) {
    ElementList list = five_km(line);
    ElementList other = shared ? list : ElementList{};
    list.replace_with_value(1, 1, Value{}.with_unit("in"));
    EXPECT_EQ(units(list), "-inkm") << shared;
    list.replace_with_value(0, 2, Value{}.with_unit("both"));
    EXPECT_EQ(units(list), "bothkm") << shared;
    EXPECT_EQ(list[0].attr_text.range().len, 1u) << shared;  // the inserted element covers no text
    if (shared) {
      EXPECT_EQ(units(other), "-km");
    }
  }
}

TEST(ElementListTest, TextForms) {
  EXPECT_EQ(ElementList{}.to_string(), "ElementList - empty");
  ElementList one;
  one.push(Element::from_text("ab"));
  EXPECT_EQ(one.to_string(), "ElementList {\n  [0]: Element { value: Value, attr_text: AttrText \"ab\" }\n}");
}

}  // namespace
}  // namespace ravix::model
