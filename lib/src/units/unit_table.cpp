#include "units/unit_table.h"

#include <array>
#include <atomic>

#include "units/compound_unit.h"
#include "units/percent.h"
#include "units/unit_factors.h"
#include "units/unit_manager.h"
#include "units/unit_system.h"

namespace ravix::units {

namespace {

thread_local const UnitTable* open_table = nullptr;
thread_local MadeUnits* open_made = nullptr;

struct ProcessUnits {
  std::mutex mutex;
  MadeUnits made;
};
// Never destroyed: values held by statics may be read during exit.
ProcessUnits& process_units() {
  static ProcessUnits* p = new ProcessUnits;
  return *p;
}

std::atomic<uint64_t> next_serial{1};

// The records this thread was last handed, by the address of the text they
// were asked for: most texts come from the same vocabulary words over and
// over, and this spares them the lock and the hash. The text is compared
// too, as the memory asked about may hold other text by now.
struct Recent {
  const char* from = nullptr;
  uint64_t table = 0;
  const UnitRecord* record = nullptr;
};
constexpr size_t kRecent = 128;

void describe_text(UnitRecord& r) {
  r.compound = CompoundUnit::is_compound_text(r.text);
  r.percent = r.text == kPercent;
}

}  // namespace

Unit::Unit(std::string_view text) {
  if (text.empty()) return;
  if (open_table) {
    // A compound is never a catalogue unit.
    if (!CompoundUnit::is_compound_text(text)) record_ = open_table->known(text);
    if (!record_) record_ = open_made->record(text, open_table);
    return;
  }
  ProcessUnits& p = process_units();
  std::lock_guard lock(p.mutex);
  record_ = p.made.record(text);
}

UnitTable::UnitTable(const UnitManager* manager, const UnitFactors* factors, const UnitSystem* system)
    : manager_(manager), factors_(factors), system_(system), serial_(next_serial.fetch_add(1, std::memory_order_relaxed)) {}

uint64_t UnitTable::generation() const { return manager_ ? manager_->generation() : 0; }

UnitTable::Open::Open(const UnitTable& table, MadeUnits& made) : previous_table_(open_table), previous_made_(open_made) {
  made.note_generation(table.generation());
  open_table = &table;
  open_made = &made;
}

UnitTable::Open::~Open() {
  open_table = previous_table_;
  open_made = previous_made_;
}

bool UnitTable::fill(UnitRecord& r) const {
  describe_text(r);
  r.manager = manager_;
  r.factors = factors_;
  r.entry = manager_ ? manager_->entry(r.text) : nullptr;
  r.rows = factors_ ? factors_->entries(r.text) : std::span<const FactorRow>();
  r.steady = !(r.entry && r.entry->currency);
  return r.entry || !r.rows.empty();
}

const UnitRecord* UnitTable::known(std::string_view text) const {
  thread_local std::array<Recent, kRecent> recent{};
  Recent& slot = recent[(reinterpret_cast<uintptr_t>(text.data()) >> 3 ^ text.size()) % kRecent];
  // The manager's entries change only between lines (rates applied), and
  // every record is brought up to date then, under the lock.
  if (slot.from == text.data() && slot.table == serial_ && slot.record->text == text &&
      (!manager_ || manager_->generation() == generation_.load(std::memory_order_relaxed)))
    return slot.record;
  std::lock_guard lock(mutex_);
  if (manager_ && manager_->generation() != generation_.load(std::memory_order_relaxed)) {
    generation_.store(manager_->generation(), std::memory_order_relaxed);
    for (auto& [key, r] : records_) fill(r);
  }
  auto it = records_.find(text);
  if (it == records_.end()) {
    UnitRecord r;
    r.text = text;
    if (!fill(r)) return nullptr;
    it = records_.try_emplace(std::string(text), r).first;
    it->second.text = it->first;
    // Factors do not change once the catalogue is built: resolved once.
    if (system_) {
      it->second.system = system_;
      if (std::optional<ResolvedUnit> resolved = system_->resolve(it->second.text))
        it->second.resolved = &resolved_.emplace_back(*resolved);
    }
  }
  slot = Recent{text.data(), serial_, &it->second};
  return &it->second;
}

const UnitRecord* MadeUnits::record(std::string_view text, const UnitTable* known) {
  if (text.empty()) return nullptr;
  auto it = records_.find(text);
  if (it == records_.end()) {
    it = records_.try_emplace(std::string(text)).first;
    UnitRecord& r = it->second;
    r.text = it->first;
    describe_text(r);
    if (known && r.compound) {
      const std::optional<CompoundUnit> unit = CompoundUnit::parse(r.text);
      r.steady = unit.has_value();
      for (const CompoundUnit::Term& t : unit ? unit->terms() : std::vector<CompoundUnit::Term>{}) {
        const UnitRecord* term = known->known(t.name);
        if (!term || !term->steady) r.steady = false;
      }
    }
  }
  return &it->second;
}

MadeUnits* MadeUnits::open() { return open_made; }

const UnitProduct* MadeUnits::product(const UnitRecord* a, const UnitRecord* b, bool divide) const {
  if (!worked_out_) return nullptr;
  auto it = worked_out_->products.find(ProductKey{a, b, divide});
  return it == worked_out_->products.end() ? nullptr : &it->second;
}

void MadeUnits::remember_product(const UnitRecord* a, const UnitRecord* b, bool divide, const UnitProduct& p) {
  if (!worked_out_) worked_out_ = std::make_unique<WorkedOut>();
  if (worked_out_->products.size() >= kMaxRemembered) worked_out_->products.clear();
  worked_out_->products.insert_or_assign(ProductKey{a, b, divide}, p);
}

const std::string* MadeUnits::display(const UnitRecord* unit) const {
  if (!worked_out_) return nullptr;
  auto it = worked_out_->displays.find(unit);
  return it == worked_out_->displays.end() ? nullptr : &it->second;
}

void MadeUnits::remember_display(const UnitRecord* unit, std::string text) {
  if (!worked_out_) worked_out_ = std::make_unique<WorkedOut>();
  if (worked_out_->displays.size() >= kMaxRemembered) worked_out_->displays.clear();
  worked_out_->displays.insert_or_assign(unit, std::move(text));
}

}  // namespace ravix::units
