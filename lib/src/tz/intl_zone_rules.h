#pragma once
// The zone-rules interface of zone_rules_abi.h backed by the browser's Intl
// (the browser build, which loads no plug-in): the browser's own zone data
// gives the offsets, the embedded zone index the names.

struct RavixTzApi;

namespace ravix::tz {

const RavixTzApi* intl_tz_api();

}  // namespace ravix::tz
