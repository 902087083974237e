/*
 * Fills plain records from JSON by a table of fields, either from a parsed document (FromValue) or
 * straight from text (FromText). Both look keys up in the schema, check the value's kind and
 * range, and write through untyped member pointers; unknown keys and null members leave the record
 * as it was. FromValue recurses and throws on a mismatch, while FromText gives the parser a
 * Reader, which follows the nesting on a stack of frames and keeps the error as text. After a
 * failure, whatever was stored before it stays in the record.
 */
#include "tower/data/record_schema.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/log/log.h"

namespace kf::schema {
namespace {

using Json = nlohmann::json;

std::string_view Expected(const Field& field) {
  switch (field.kind) {
    case Kind::Int:
      return "a 32-bit whole number";
    case Kind::Float:
      return "a number from -3.4e38 to 3.4e38";
    case Kind::Bool:
      return "true or false";
    case Kind::Text:
    case Kind::OptionalText:
      return "a text";
    case Kind::Record:
      return "an object";
    case Kind::RecordArray:
      return "an array";
  }
  return "something else";
}

std::string Mismatch(const Field& field, std::string_view found) {
  return Concat("\"", field.key, "\" must be ", Expected(field), ", not ", found);
}

[[noreturn]] void Throw(std::string message) {
  throw Json::type_error::create(302, message, static_cast<const Json*>(nullptr));
}

/// Stores `value` unless a float cannot hold it (beyond its range, or not finite).
bool StoreFloat(void* target, double value) {
  // The negated comparison also refuses NaN, for which `<=` is false. A double such as 1e39 is
  // turned away before the cast, which is undefined for values out of range.
  if (!(std::fabs(value) <= double(std::numeric_limits<float>::max()))) return false;
  *static_cast<float*>(target) = static_cast<float>(value);
  return true;
}

bool FitsInt(std::int64_t value) {
  return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

const Field* Schema::Find(std::string_view key) const {
  for (const Field& field : fields) {
    if (field.key == key) return &field;
  }
  return nullptr;
}

// `record` must point to the type that `schema` describes, since the casts below are unchecked.
void FromValue(const Json& value, const Schema& schema, void* record) {
  if (!value.is_object()) Throw(Concat("a ", schema.name, " must be an object, not ", value.type_name()));
  for (auto entry = value.begin(); entry != value.end(); ++entry) {
    const Json& item = entry.value();
    const Field* field = schema.Find(entry.key());
    if (!field || item.is_null()) continue;
    void* target = field->member(record);
    const auto wrong = [&] { Throw(Mismatch(*field, item.type_name())); };
    switch (field->kind) {
      case Kind::Int:
        if (!item.is_number_integer()) wrong();
        // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
        // number would come out as -1 and pass FitsInt.
        if (item.is_number_unsigned()
                ? item.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int32_t>::max())
                : !FitsInt(item.get<std::int64_t>())) {
          wrong();
        }
        *static_cast<int*>(target) = static_cast<int>(item.get<std::int64_t>());
        break;
      case Kind::Float:
        if (!item.is_number() || !StoreFloat(target, item.get<double>())) wrong();
        break;
      case Kind::Bool:
        if (!item.is_boolean()) wrong();
        *static_cast<bool*>(target) = item.get<bool>();
        break;
      case Kind::Text:
        if (!item.is_string()) wrong();
        *static_cast<std::string*>(target) = item.get_ref<const std::string&>();
        break;
      case Kind::OptionalText:
        if (!item.is_string()) wrong();
        *static_cast<std::optional<std::string>*>(target) = item.get_ref<const std::string&>();
        break;
      case Kind::Record:
        FromValue(item, *field->nested, target);
        break;
      case Kind::RecordArray:
        if (!item.is_array()) wrong();
        // The old elements go first, so the JSON array replaces the list instead of extending it.
        field->clear(target);
        // Each element is filled before the next append, which may move the earlier ones when a
        // vector grows.
        for (const Json& element : item) FromValue(element, *field->nested, field->append(target));
        break;
    }
  }
}

namespace {

// Fills records as the parser reads, without a document in between.
class Reader {
 public:
  // Keeps a reference to the schema and a bare pointer to the record, so both must outlive the
  // parse.
  Reader(const Schema& schema, void* record) : rootSchema_(schema), root_(record) {}

  const std::optional<std::string>& error() const { return error_; }

  // Null goes through Scalar so that it is still refused as the root or as an array element; as a
  // member's value it changes nothing.
  bool null() {
    return Scalar(
        "null", [](const Field&, void*) { return true; }, true);
  }
  bool boolean(bool value) {
    return Scalar("a boolean", [&](const Field& field, void* target) {
      if (field.kind != Kind::Bool) return false;
      *static_cast<bool*>(target) = value;
      return true;
    });
  }
  bool number_integer(Json::number_integer_t value) {
    return Scalar("a number", [&](const Field& field, void* target) { return Number(field, target, value, true); });
  }
  bool number_unsigned(Json::number_unsigned_t value) {
    // For 3000000000 `fits` is false: an Int field refuses it, and a Float field stores the double
    // passed last. The -1 is only a filler, which Number does not use in that case.
    const bool fits = value <= std::uint64_t(std::numeric_limits<std::int32_t>::max());
    return Scalar("a number", [&](const Field& field, void* target) {
      return Number(field, target, fits ? std::int64_t(value) : std::int64_t{-1}, fits, double(value));
    });
  }
  // A value written as 1.0 arrives here, so an Int field refuses it although it is whole.
  bool number_float(Json::number_float_t value, const std::string&) {
    return Scalar("a number with a fraction", [&](const Field& field, void* target) {
      return field.kind == Kind::Float && StoreFloat(target, value);
    });
  }
  bool string(std::string& value) {
    return Scalar("a text", [&](const Field& field, void* target) {
      if (field.kind == Kind::Text) {
        *static_cast<std::string*>(target) = std::move(value);
      } else if (field.kind == Kind::OptionalText) {
        *static_cast<std::optional<std::string>*>(target) = std::move(value);
      } else {
        return false;
      }
      return true;
    });
  }
  bool binary(Json::binary_t&) { return Fail("binary data is not JSON text"); }

  bool start_object(std::size_t) {
    if (frames_.empty()) {
      frames_.push_back({&rootSchema_, root_, nullptr, 0});
      return true;
    }
    Frame& top = frames_.back();
    if (top.skipDepth > 0) return ++top.skipDepth, true;
    if (top.array) {  // an element of an array of records
      // The element's address is held only until its frame is popped, and the next append comes
      // after that, so a growing vector cannot leave a frame pointing at a moved record.
      frames_.push_back({top.array->nested, top.array->append(top.record), nullptr, 0});
      return true;
    }
    if (!pending_) return Skip();
    const Field& field = *pending_;
    if (field.kind != Kind::Record) return Fail(Mismatch(field, "an object"));
    frames_.push_back({field.nested, field.member(top.record), nullptr, 0});
    return true;
  }
  bool key(std::string& name) {
    const Frame& top = frames_.back();
    // An unknown key gives null, which makes the value after it pass unread. Inside a skipped
    // value no lookup is possible, because that frame has no schema.
    pending_ = top.skipDepth > 0 ? nullptr : top.schema->Find(name);
    return true;
  }
  bool end_object() { return Pop(); }
  bool start_array(std::size_t) {
    if (frames_.empty()) return Fail(Concat("a ", rootSchema_.name, " must be an object, not an array"));
    Frame& top = frames_.back();
    if (top.skipDepth > 0) return ++top.skipDepth, true;
    if (top.array) return Fail(Concat("a ", top.array->nested->name, " must be an object, not an array"));
    if (!pending_) return Skip();
    const Field& field = *pending_;
    if (field.kind != Kind::RecordArray) return Fail(Mismatch(field, "an array"));
    void* vector = field.member(top.record);
    // A key given twice therefore keeps only the elements of its last array.
    field.clear(vector);
    frames_.push_back({nullptr, vector, &field, 0});
    return true;
  }
  bool end_array() { return Pop(); }
  // Reached for malformed text. When a handler returns false the parser stops without calling
  // this, so the message set by Fail survives.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    error_ = error.what();
    return false;
  }

 private:
  struct Frame {
    const Schema* schema;  // the object being filled (none for an array frame)
    void* record;          // the record, or the vector for an array frame
    const Field* array;    // an array frame: the field whose elements follow
    int skipDepth;         // inside an unknown key's value: nesting left to skip
  };

  template <class Assign>
  bool Scalar(std::string_view found, Assign assign, bool isNull = false) {
    if (frames_.empty()) return Fail(Concat("a ", rootSchema_.name, " must be an object, not ", found));
    const Frame& top = frames_.back();
    if (top.skipDepth > 0) return true;
    if (top.array) {
      return Fail(Concat("a ", top.array->nested->name, " must be an object, not ", found));
    }
    if (!pending_ || isNull) return true;
    if (!assign(*pending_, pending_->member(top.record))) return Fail(Mismatch(*pending_, found));
    return true;
  }

  static bool Number(const Field& field, void* target, std::int64_t value, bool fitsInt, double asFloat = 0) {
    if (field.kind == Kind::Float) return StoreFloat(target, fitsInt ? double(value) : asFloat);
    if (field.kind != Kind::Int || !fitsInt || !FitsInt(value)) return false;
    *static_cast<int*>(target) = static_cast<int>(value);
    return true;
  }

  bool Skip() {
    // For an unknown key holding {"a": [1]} the depth goes 1, 2 and back to 1, and the closing
    // brace then makes Pop remove the frame.
    frames_.push_back({nullptr, nullptr, nullptr, 1});
    return true;
  }

  bool Pop() {
    Frame& top = frames_.back();
    if (top.skipDepth > 1) {
      --top.skipDepth;
      return true;
    }
    frames_.pop_back();
    // The last key read inside the closed value may belong to another schema, so it must not stay
    // pending. The enclosing object sends a new key before its next value.
    pending_ = nullptr;
    return true;
  }

  bool Fail(std::string message) {
    error_ = Json::type_error::create(302, message, static_cast<const Json*>(nullptr)).what();
    return false;
  }

  const Schema& rootSchema_;
  void* root_;
  std::vector<Frame> frames_;
  const Field* pending_ = nullptr;
  std::optional<std::string> error_;
};

}  // namespace

std::optional<std::string> FromText(std::string_view text, const Schema& schema, void* record) {
  Reader reader(schema, record);
  // The parser also expects the text to end after the root value, so trailing characters give an
  // error although the record has already been filled.
  const bool ok = Json::sax_parse(text.begin(), text.end(), &reader);
  if (!ok && !reader.error()) return std::string("the text is not JSON");
  return reader.error();
}

}  // namespace kf::schema
