/*
 * Maps the save categories of a lobby reply to optional members by JSON name, and reports whether
 * none of them arrived. Both functions go through the same fifteen categories, so a new one has to
 * be put in the two lists as well as in the class.
 */
#include "data/records/UserServerData.h"

bool UserServerData::IsEmpty() const {
  // Presence is tested, not content: an `equipment` holding a list of 0 items is still present, so
  // the result is false.
  return !user && !time && !hero && !equipment && !quest && !achievement && !training && !mission &&
         !rune && !book && !setBonus && !purchases && !honor && !mileageShop && !passEvent;
}

const base::FieldTable<UserServerData>& UserServerData::JsonFields() {
  using T = UserServerData;
  static const auto table = base::FieldTable<T>()
                                .Add("user", &T::user)
                                .Add("time", &T::time)
                                .Add("hero", &T::hero)
                                .Add("equipment", &T::equipment)
                                .Add("quest", &T::quest)
                                .Add("achievement", &T::achievement)
                                .Add("training", &T::training)
                                .Add("mission", &T::mission)
                                .Add("rune", &T::rune)
                                .Add("book", &T::book)
                                .Add("setBonus", &T::setBonus)
                                .Add("purchases", &T::purchases)
                                .Add("honor", &T::honor)
                                .Add("mileageShop", &T::mileageShop)
                                .Add("passEvent", &T::passEvent);
  return table;
}
