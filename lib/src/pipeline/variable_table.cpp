#include "pipeline/variable_table.h"

namespace ravix::pipeline {

void VariableTable::Shared::set(const std::string& name, model::Value value) {
  vars_.insert_or_assign(name, std::move(value));
  name_bits_ |= name_bit(name);
  detector_.add(name, name);
}

const model::Value* VariableTable::Shared::find(std::string_view name) const {
  if (!(name_bits_ & name_bit(name))) return nullptr;
  auto it = vars_.find(name);
  return it == vars_.end() ? nullptr : &it->second;
}

model::Value* VariableTable::Own::find(std::string_view name) {
  for (size_t i = 0; i < count_; ++i)
    if (names_[i] == name) return &values_[i];
  if (more_.empty()) return nullptr;
  auto it = more_.find(name);
  return it == more_.end() ? nullptr : &it->second;
}

const model::Value* VariableTable::Own::find(std::string_view name) const {
  return const_cast<Own*>(this)->find(name);
}

model::Value& VariableTable::Own::add(std::string_view name, model::Value value) {
  if (count_ < kInline) {
    names_[count_].assign(name);
    values_[count_] = std::move(value);
    return values_[count_++];
  }
  return more_.emplace(std::string(name), std::move(value)).first->second;
}

model::Value& VariableTable::Own::add(std::string_view name) {
  if (count_ < kInline) {
    names_[count_].assign(name);
    return values_[count_++];
  }
  return more_.emplace(std::string(name), model::Value{}).first->second;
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
  added(name);
}

model::Value& VariableTable::slot(std::string_view name) {
  if (model::Value* own = own_.find(name)) return *own;
  model::Value& made = own_.add(name);
  added(name);
  if (shared_)
    if (const model::Value* shared = shared_->find(name)) made = *shared;
  return made;
}

const text::PhraseDetector* VariableTable::own_name_detector() const {
  if (own_order_.empty()) return nullptr;
  if (!detector_) detector_ = std::make_unique<text::PhraseDetector>(true);
  for (; detected_ < own_order_.size(); ++detected_) detector_->add(own_order_[detected_], own_order_[detected_]);
  return detector_.get();
}

std::vector<std::string> VariableTable::names() const {
  std::vector<std::string> out;
  out.reserve(own_.size() + (shared_ ? shared_->vars().size() : 0));
  for_each_name([&](const std::string& name) { out.push_back(name); });
  return out;
}

}  // namespace ravix::pipeline
