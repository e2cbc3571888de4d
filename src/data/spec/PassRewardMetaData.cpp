/*
 * Gives the spec reader the key table of a pass step, with two rewards registered side by side.
 */
#include "data/spec/PassRewardMetaData.h"

const base::FieldTable<PassRewardMetaData>& PassRewardMetaData::JsonFields() {
  static const base::FieldTable<PassRewardMetaData> table = [] {
    base::FieldTable<PassRewardMetaData> t;
    GameMetaData::AddFields(t);
    t.Add("set_id", &PassRewardMetaData::set_id);
    t.Add("last", &PassRewardMetaData::last);
    t.Add("value", &PassRewardMetaData::value);
    // Each reward takes three keys that share a prefix, so type, key and count must be registered
    // under the same one.
    t.Add("n_reward_type", &PassRewardMetaData::n_reward_type);
    t.Add("n_reward_key", &PassRewardMetaData::n_reward_key);
    t.Add("n_reward_count", &PassRewardMetaData::n_reward_count);
    t.Add("v_reward_type", &PassRewardMetaData::v_reward_type);
    t.Add("v_reward_key", &PassRewardMetaData::v_reward_key);
    t.Add("v_reward_count", &PassRewardMetaData::v_reward_count);
    return t;
  }();
  return table;
}
