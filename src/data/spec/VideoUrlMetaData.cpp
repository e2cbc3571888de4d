/*
 * Builds, on first use, the shared key-to-member table for VideoUrlMetaData: the GameMetaData
 * fields, then the video type, the two links and the three reward fields.
 */
#include "data/spec/VideoUrlMetaData.h"

const base::FieldTable<VideoUrlMetaData>& VideoUrlMetaData::JsonFields() {
  static const base::FieldTable<VideoUrlMetaData> table = [] {
    base::FieldTable<VideoUrlMetaData> t;
    GameMetaData::AddFields(t);
    t.Add("type", &VideoUrlMetaData::type);
    t.Add("url", &VideoUrlMetaData::url);
    t.Add("url_eng", &VideoUrlMetaData::url_eng);
    t.Add("reward_type", &VideoUrlMetaData::reward_type);
    t.Add("reward_key", &VideoUrlMetaData::reward_key);
    t.Add("reward_count", &VideoUrlMetaData::reward_count);
    return t;
  }();
  return table;
}
