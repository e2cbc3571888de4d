#pragma once
// Request bases and the save items of the game-server API. A save item carries one category of
// the player's data; the data manager builds them and the server client wraps them in one upload.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Json.h"
#include "server/NetworkState.h"

// Base of every request and of every save item.
struct InfoBase {
  int32_t uid = 0;

  InfoBase() = default;
  explicit InfoBase(int32_t uid_) : uid(uid_) {}
  virtual ~InfoBase() = default;
  InfoBase(const InfoBase&) = default;
  InfoBase& operator=(const InfoBase&) = default;

  // The item written with the fields of its actual kind, base fields first.
  virtual base::Json ToJson() const {
    base::Json j = base::Json::object();
    j["uid"] = uid;
    return j;
  }
  // The same text as ToJson() gives, streamed (a large save is written into one buffer).
  virtual void WriteJsonTo(base::JsonWriter& w) const { w.Value(ToJson()); }
};

// One record of kind T under `category`; an absent record is written as null.
template <class T>
struct SaveObjectRequest : InfoBase {
  std::string category;
  std::optional<T> data;

  SaveObjectRequest(int32_t uid_, std::string category_, std::optional<T> data_)
      : InfoBase(uid_), category(std::move(category_)), data(std::move(data_)) {}

  base::Json ToJson() const override {
    base::Json j = InfoBase::ToJson();
    j["category"] = category;
    j["data"] = data ? base::ToJson(*data) : base::Json();
    return j;
  }
  void WriteJsonTo(base::JsonWriter& w) const override {
    w.BeginObject();
    w.Key("uid");
    w.Int(uid);
    w.Key("category");
    w.String(category);
    w.Key("data");
    base::StreamJson(w, data);
    w.EndObject();
  }
};

// An ordered list of records of kind T under `category`.
template <class T>
struct SaveListRequest : InfoBase {
  std::string category;
  std::vector<T> data;

  SaveListRequest(int32_t uid_, std::string category_, std::vector<T> data_)
      : InfoBase(uid_), category(std::move(category_)), data(std::move(data_)) {}

  base::Json ToJson() const override {
    base::Json j = InfoBase::ToJson();
    j["category"] = category;
    j["data"] = base::ToJson(data);
    return j;
  }
  void WriteJsonTo(base::JsonWriter& w) const override {
    w.BeginObject();
    w.Key("uid");
    w.Int(uid);
    w.Key("category");
    w.String(category);
    w.Key("data");
    base::StreamJson(w, data);
    w.EndObject();
  }
};

using SaveItemList = std::vector<std::shared_ptr<InfoBase>>;

// A save item inside a request record is written with the fields of its actual kind (an absent
// item as null). Items are only ever written: the server never sends them back in this form.
template <>
struct base::JsonTraits<std::shared_ptr<InfoBase>> {
  static bool Read(const base::Json&, std::shared_ptr<InfoBase>&, std::string& error) {
    error = "save items are not read";
    return false;
  }
  static base::Json Write(const std::shared_ptr<InfoBase>& item) { return item ? item->ToJson() : base::Json(); }
  static void Write(base::JsonWriter& w, const std::shared_ptr<InfoBase>& item) {
    if (item) {
      item->WriteJsonTo(w);
    } else {
      w.Null();
    }
  }
};
// (state, result): DUPLICATED with 0, NORMAL with the reply's code, ERROR with the HTTP status
// (0 without an answer).
using SaveResultCallback = std::function<void(NetworkState, int32_t)>;
