/*
 * Keeps a computation's variables in two layers: the shared table holds a hash map, a bit filter
 * over its names and pointers to its running-total values, and the own table searches its inline
 * slots before its overflow map. get reads the own layer first and then the shared one, while set
 * and slot write only the own layer; slot copies the shared value the first time a name is used.
 * total_slots makes all four running totals in one step when the own table is still empty. The
 * own-name detector grows lazily, picking up from the last name it learned.
 */
#include "pipeline/variable_table.h"

#include "text/prepared_detector.h"

namespace ravix::pipeline {

void VariableTable::Shared::set(const std::string& name, model::Value value) {
  set_without_word(name, std::move(value));
  detector_.add(name, name);
}

void VariableTable::Shared::use_prepared_words(const text::PreparedDetector& words) {
  text::load_prepared(words, detector_);
}

void VariableTable::Shared::set_without_word(const std::string& name, model::Value value) {
  vars_.insert_or_assign(name, std::move(value));
  // Filter bits are only ever set, so a clear bit proves the name was never set. For example,
  // "sum" gives ((115*31+109)*7+3) % 1024 = 121, which is word 1, bit 57.
  const size_t bit = name_bit(name);
  name_bits_[bit / 64] |= uint64_t{1} << (bit % 64);
  // The pointer stays valid as later names are set because Vars is node-based, but the value is
  // replaced in place by a later set of the same name.
  for (size_t i = 0; i < kTotalNames.size(); ++i)
    if (name == kTotalNames[i]) totals_[i] = &vars_.find(name)->second;
}

const model::Value* VariableTable::Shared::find(std::string_view name) const {
  const size_t bit = name_bit(name);
  if (!(name_bits_[bit / 64] >> (bit % 64) & 1)) return nullptr;
  auto it = vars_.find(name);
  return it == vars_.end() ? nullptr : &it->second;
}

namespace {

// Names are short: compared byte by byte rather than through a library call.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < b.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

model::Value* VariableTable::Own::find(std::string_view name) {
  // The inline slots are compared first; the map is hashed only once more than eight names have
  // come.
  for (size_t i = 0; i < count_; ++i)
    if (same_name(slot(i).name, name)) return &slot(i).value;
  if (more_.empty()) return nullptr;
  auto it = more_.find(name);
  return it == more_.end() ? nullptr : &it->second;
}

const model::Value* VariableTable::Own::find(std::string_view name) const {
  // The non-const find changes nothing, so casting away const only reuses it.
  return const_cast<Own*>(this)->find(name);
}

model::Value& VariableTable::Own::add(std::string_view name, model::Value value) {
  if (count_ < kInline) {
    // The slot is constructed in raw storage, and its name is pointed at owned only after that, so
    // the view refers to the string inside the slot and not to a temporary.
    Slot* made = ::new (static_cast<void*>(&slot(count_))) Slot{{}, std::string(name), value};
    made->name = made->owned;
    ++count_;
    return made->value;
  }
  auto& entry = *more_.emplace(std::string(name), std::move(value)).first;
  // The key's address inside the node-based map stays fixed, so it can record the order names
  // arrived in.
  more_order_.push_back(&entry.first);
  return entry.second;
}

model::Value VariableTable::get(std::string_view name) const {
  if (const model::Value* own = own_.find(name)) return *own;
  if (shared_)
    if (const model::Value* shared = shared_->find(name)) return *shared;
  return {};
}

void VariableTable::set(std::string_view name, model::Value value) {
  if (model::Value* own = own_.find(name)) {
    *own = std::move(value);
    return;
  }
  own_.add(name, std::move(value));
}

model::Value& VariableTable::slot(std::string_view name) {
  if (model::Value* own = own_.find(name)) return *own;
  model::Value& made = own_.add(name);
  // A name first met through slot starts from the shared value, so a read-then-write begins at the
  // constant and not at empty.
  if (shared_)
    if (const model::Value* shared = shared_->find(name)) made = *shared;
  return made;
}

std::array<model::Value*, VariableTable::kTotalNames.size()> VariableTable::total_slots() {
  std::array<model::Value*, kTotalNames.size()> out;
  // An empty table takes the four names as the literals themselves, with no owned copies; a total
  // missing from the shared table gets an empty value through the null pointers of kNone.
  if (own_.size() == 0) {
    static constexpr std::array<const model::Value*, kTotalNames.size()> kNone = {};
    own_.add_lasting(kTotalNames, shared_ ? shared_->totals() : kNone, out);
    return out;
  }
  for (size_t i = 0; i < kTotalNames.size(); ++i) out[i] = &slot(kTotalNames[i]);
  return out;
}

const text::PhraseDetector* VariableTable::own_name_detector() const {
  if (own_.size() == 0) return nullptr;
  if (!detector_) detector_ = std::make_unique<text::PhraseDetector>(true);
  // detected_ counts the names already taught, so each call adds only the new ones: with four
  // totals learned and two assignments since, it adds names 4 and 5.
  for (; detected_ < own_.size(); ++detected_) detector_->add(own_.name(detected_), own_.name(detected_));
  return detector_.get();
}

std::vector<std::string> VariableTable::names() const {
  std::vector<std::string> out;
  // This may over-reserve, since an own name hides a shared name of the same spelling.
  out.reserve(own_.size() + (shared_ ? shared_->vars().size() : 0));
  for_each_name([&](std::string_view name) { out.emplace_back(name); });
  return out;
}

}  // namespace ravix::pipeline
