#pragma once
// One table of fields per record, read two ways: from an nlohmann value (from_json) and straight
// from the text with nlohmann's SAX parser, which skips building a document and keeps the boot's
// catalogue load fast. Both apply the same rules: a missing or null key keeps the default, an
// unknown key is skipped, and a value of the wrong kind is an error.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace kf::schema {

enum class Kind { Int, Float, Bool, Text, OptionalText, Record, RecordArray };

struct Schema;

struct Field {
  std::string_view key;
  Kind kind;
  void* (*member)(void* record);            // the field inside a record of the owning schema
  const Schema* nested = nullptr;           // Record, RecordArray: the schema of the value or element
  void* (*append)(void* vector) = nullptr;  // RecordArray: adds a default element, returns it
  void (*clear)(void* vector) = nullptr;    // RecordArray: empties the vector
};

struct Schema {
  std::string_view name;  // named in errors: "level", "floor", "slot"...
  std::span<const Field> fields;
  const Field* Find(std::string_view key) const;
};

/// Fills `record` (described by `schema`) from a parsed value; throws nlohmann's type_error.
void FromValue(const nlohmann::json& value, const Schema& schema, void* record);

/// Fills `record` from JSON text in one pass. On failure returns the reader's message and
/// leaves `record` partly filled: callers start again from defaults.
std::optional<std::string> FromText(std::string_view text, const Schema& schema, void* record);

template <auto Member>
struct MemberTraits;
template <class R, class T, T R::*Member>
struct MemberTraits<Member> {
  using Type = T;
  static void* At(void* record) { return &(static_cast<R*>(record)->*Member); }
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
constexpr Kind KindOf() {
  if constexpr (std::is_same_v<T, int>) {
    return Kind::Int;
  } else if constexpr (std::is_same_v<T, float>) {
    return Kind::Float;
  } else if constexpr (std::is_same_v<T, bool>) {
    return Kind::Bool;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Kind::Text;
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    return Kind::OptionalText;
  } else if constexpr (IsVector<T>::value) {
    return Kind::RecordArray;
  } else {
    return Kind::Record;
  }
}

/// The field `key` stored in `Member` (say &FloorConfig::locked); its kind follows from the
/// member's type, and records and arrays of records name the schema of their values.
template <auto Member>
constexpr Field FieldOf(std::string_view key, const Schema* nested = nullptr) {
  using T = typename MemberTraits<Member>::Type;
  Field field{key, KindOf<T>(), &MemberTraits<Member>::At, nested};
  if constexpr (IsVector<T>::value) {
    field.append = [](void* vector) -> void* { return &static_cast<T*>(vector)->emplace_back(); };
    field.clear = [](void* vector) { static_cast<T*>(vector)->clear(); };
  }
  return field;
}

/// Parses `text` into a fresh Record; on failure the record keeps all its defaults.
template <class Record>
Record Read(std::string_view text, const Schema& schema, std::optional<std::string>& error) {
  Record record;
  error = FromText(text, schema, &record);
  if (error) record = Record{};
  return record;
}

}  // namespace kf::schema
