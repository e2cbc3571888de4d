/*
 * Describes how a package row is read: each text key is tied to a member pointer, and the finished
 * table is kept for the life of the program.
 */
#include "data/spec/PackageMetaData.h"

const base::FieldTable<PackageMetaData>& PackageMetaData::JsonFields() {
  static const base::FieldTable<PackageMetaData> table = [] {
    base::FieldTable<PackageMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("pid", &PackageMetaData::pid);
    t.Add("jewel", &PackageMetaData::jewel);
    t.Add("coin", &PackageMetaData::coin);
    t.Add("stone", &PackageMetaData::stone);
    t.Add("ore", &PackageMetaData::ore);
    t.Add("set_id", &PackageMetaData::set_id);
    t.Add("discount", &PackageMetaData::discount);
    t.Add("weapon_id", &PackageMetaData::weapon_id);
    t.Add("ring_id", &PackageMetaData::ring_id);
    t.Add("hero_5", &PackageMetaData::hero_5);
    t.Add("condition_id", &PackageMetaData::condition_id);
    t.Add("limit_time", &PackageMetaData::limit_time);
    // This member is a string, unlike the numeric members around it, so its value in the file is a
    // text.
    t.Add("use", &PackageMetaData::use);
    t.Add("m_point", &PackageMetaData::m_point);
    return t;
  }();
  return table;
}
