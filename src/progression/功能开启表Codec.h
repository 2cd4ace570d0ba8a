#pragma once

#include "framework/EnumNames.h"
#include "framework/RecordJson.h"
#include "platform/engine/DebugLog.h"
#include "progression/Data_玩家数据.h"

namespace framework {

// The unlock table is stored under the features' names, in their order. A stored name that
// is no feature of this game (a hand edit, a feature gone) is left out with a log line
// instead of costing the whole player record.
template <>
struct JsonCodec<progression::功能开启表> {
  static Json encode(const progression::功能开启表& table) {
    return JsonMapCodec<progression::功能开启表>::encode(table);
  }
  static bool decode(const Json& json, progression::功能开启表& table, JsonDecodeContext& context) {
    if (!json.is_object()) return context.wrongType("an object", json);
    Json known = Json::object();
    for (auto entry = json.begin(); entry != json.end(); ++entry) {
      if (enumFromName<progression::功能类型>(entry.key())) {
        known[entry.key()] = entry.value();
      } else {
        engine::log().warn("玩家数据: 功能开启 holds '{}', no feature of this game; left out",
                           entry.key().substr(0, 100));
      }
    }
    return JsonMapCodec<progression::功能开启表>::decode(known, table, context);
  }
};

}  // namespace framework
