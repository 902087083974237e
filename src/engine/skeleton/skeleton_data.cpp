/*
 * Reads figure files into data that is not changed once loaded, and keeps one shared result per
 * figure name. Load looks in the cache, then fetches the text and hands it to Parse, which lets
 * SkeletonDataReader fill a new object section by section. Names of bones and slots become indices
 * on the way, and a reference that leads nowhere fails the whole load, so users of the data need
 * not check indices again. The Find methods are linear searches that report a miss by -1 or null.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/log/log.h"

namespace kf {

using nlohmann::json;

void Skin::Add(int slot, std::string attachmentName, Attachment attachment) {
  // An attachment already under that name in the slot is replaced.
  entries_[slot].insert_or_assign(std::move(attachmentName), std::move(attachment));
}

void Skin::AddSkin(const Skin& other) {
  // Entries are copied, and those of the other skin win: if both hold "hat" in slot 3, this skin
  // ends up with the other's.
  for (const auto& [slot, attachments] : other.entries_)
    for (const auto& [name, attachment] : attachments) entries_[slot].insert_or_assign(name, attachment);
}

// The pointer leads into this skin's own entries, so it is good only while the skin lives and
// keeps that entry.
const Attachment* Skin::Find(int slot, std::string_view attachmentName) const {
  const auto inSlot = entries_.find(slot);
  if (inSlot == entries_.end()) return nullptr;
  const auto it = inSlot->second.find(attachmentName);
  return it == inSlot->second.end() ? nullptr : &it->second;
}

// Counts attachments, not slots: a skin with three in one slot and one in another has size 4.
size_t Skin::Size() const {
  size_t count = 0;
  for (const auto& entry : entries_) count += entry.second.size();
  return count;
}

std::vector<int> Skin::Slots() const {
  std::vector<int> slots;
  for (const auto& entry : entries_) slots.push_back(entry.first);
  return slots;
}

// The reader throws std::runtime_error (or nlohmann's type errors) on the first fault; Parse
// turns that into a null result and a message, so nothing escapes the load.
class SkeletonDataReader {
 public:
  explicit SkeletonDataReader(SkeletonData& data) : data_(data) {}

  // The order of the sections matters. Slots and aims look up bones, skins look up slots,
  // animations look up bones, slots and declared events, and mixes look up animations. Only
  // "bones" is required; at() throws when it is missing, while the other sections fall back to
  // defaults.
  void Read(const json& root) {
    if (!root.is_object()) Fail("the file is not a JSON object");
    if (root.contains("size")) data_.size_ = ReadVec2(root.at("size"));
    data_.defaultMix_ = root.value("defaultMix", 0.0f);
    ReadBones(root.at("bones"));
    ReadSlots(root.value("slots", json::array()));
    ReadAims(root.value("aims", json::array()));
    ReadSkins(root.value("skins", json::object()));
    const json events = root.value("events", json::array());
    for (const json& name : events) data_.events_.push_back(name.get<std::string>());
    ReadAnimations(root.value("animations", json::object()));
    ReadMixes(root.value("mixes", json::array()));
  }

 private:
  [[noreturn]] static void Fail(const std::string& why) { throw std::runtime_error(why); }

  static Vec2 ReadVec2(const json& pair) {
    if (!pair.is_array() || pair.size() != 2) Fail("expected [x, y]");
    return {pair[0].get<float>(), pair[1].get<float>()};
  }

  // Takes six or eight hex digits with no prefix. "ff800080" splits into the colour ff8000 and the
  // alpha 80, which is 128 / 255, about 0.5.
  static Color ReadColor(const std::string& hex) {
    if (hex.size() != 6 && hex.size() != 8) Fail("colour \"" + hex + "\" is not rrggbb or rrggbbaa");
    unsigned value = 0;
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // from_chars stops quietly at the first character that is not a digit, so the end must be
    // checked too: "12345g" would otherwise pass as 12345.
    if (error != std::errc{} || end != hex.data() + hex.size()) Fail("colour \"" + hex + "\" is not hexadecimal");
    if (hex.size() == 6) return Color::Hex(value);
    return Color::Hex(value >> 8, float(value & 0xff) / 255.0f);
  }

  // Turns a failed lookup into a failed load, so the indices stored from here are valid ones.
  int Bone(const std::string& name) const {
    const int index = data_.FindBoneIndex(name);
    if (index < 0) Fail("no bone \"" + name + "\"");
    return index;
  }

  int Slot(const std::string& name) const {
    const int index = data_.FindSlotIndex(name);
    if (index < 0) Fail("no slot \"" + name + "\"");
    return index;
  }

  void ReadBones(const json& bones) {
    for (const json& b : bones) {
      BoneData bone;
      bone.name = b.at("name").get<std::string>();
      if (data_.FindBoneIndex(bone.name) >= 0) Fail("bone \"" + bone.name + "\" is defined twice");
      // The bone itself is added only further down, so its parent must stand earlier in the file
      // and a bone cannot be its own parent. Skeleton relies on this order to compute world
      // transforms in one forward pass.
      if (b.contains("parent")) bone.parent = Bone(b.at("parent").get<std::string>());
      bone.position = {b.value("x", 0.0f), b.value("y", 0.0f)};
      bone.rotation = b.value("rotation", 0.0f);
      bone.scale = {b.value("scaleX", 1.0f), b.value("scaleY", 1.0f)};
      data_.bones_.push_back(std::move(bone));
    }
    if (data_.bones_.empty()) Fail("the figure has no bones");
  }

  void ReadSlots(const json& slots) {
    // The order in the file becomes the draw order of the set-up pose, first slot at the back.
    for (const json& s : slots) {
      SlotData slot;
      slot.name = s.at("name").get<std::string>();
      if (data_.FindSlotIndex(slot.name) >= 0) Fail("slot \"" + slot.name + "\" is defined twice");
      slot.bone = Bone(s.at("bone").get<std::string>());
      if (s.contains("color")) slot.color = ReadColor(s.at("color").get<std::string>());
      // The name is not checked against the skins, which are read later. It is looked up when the
      // slot is drawn, and a name found in no skin shows nothing.
      slot.attachment = s.value("attachment", std::string());
      data_.slots_.push_back(std::move(slot));
    }
  }

  void ReadAims(const json& aims) {
    // Aims are applied in this order, so a later one sees the bones as the earlier ones turned
    // them.
    for (const json& a : aims)
      data_.aims_.push_back({Bone(a.at("bone").get<std::string>()), Bone(a.at("target").get<std::string>())});
  }

  // A missing type means a picture. Width and height are required for both kinds, and a picture
  // must also name its image, though whether that image exists is not checked here.
  Attachment ReadAttachment(const json& a) const {
    Attachment attachment;
    const std::string type = a.value("type", std::string("picture"));
    if (type == "rect") {
      attachment.kind = Attachment::Kind::Rect;
    } else if (type == "picture") {
      attachment.picture = a.at("picture").get<std::string>();
    } else {
      Fail("attachment type \"" + type + "\" is neither picture nor rect");
    }
    attachment.position = {a.value("x", 0.0f), a.value("y", 0.0f)};
    attachment.rotation = a.value("rotation", 0.0f);
    attachment.size = {a.at("width").get<float>(), a.at("height").get<float>()};
    if (a.contains("color")) attachment.color = ReadColor(a.at("color").get<std::string>());
    return attachment;
  }

  void ReadSkins(const json& skins) {
    data_.skins_.reserve(skins.size());
    // The JSON object is walked in sorted key order, so skins are stored by name, not in file
    // order. The same holds for animations.
    for (const auto& [skinName, slots] : skins.items()) {
      Skin skin(skinName);
      for (const auto& [slotName, attachments] : slots.items()) {
        const int slot = Slot(slotName);
        for (const auto& [attachmentName, a] : attachments.items()) skin.Add(slot, attachmentName, ReadAttachment(a));
      }
      data_.skins_.push_back(std::move(skin));
    }
    // This pointer leads into skins_, so it is taken only once the vector has stopped growing. It
    // stays null when no skin is called "default".
    data_.defaultSkin_ = data_.FindSkin("default");
  }

  // A key is an array of time, valueWidth values and an optional curve. With a width of 2, [0.5,
  // 10, 20, "stepped"] has its curve at index 3, and without that word the key keeps its default
  // curve.
  template <class T, class ReadValue>
  static std::vector<Key<T>> ReadKeys(const json& keys, size_t valueWidth, ReadValue readValue) {
    std::vector<Key<T>> result;
    for (const json& k : keys) {
      if (!k.is_array() || k.size() < 1 + valueWidth) Fail("a key is too short");
      Key<T> key;
      key.time = k[0].get<float>();
      key.value = readValue(k);
      if (k.size() > 1 + valueWidth) {
        const std::string curve = k[1 + valueWidth].get<std::string>();
        if (curve != "stepped") Fail("curve \"" + curve + "\" is not stepped");
        key.curve = Curve::Stepped;
      }
      // Equal times are allowed. LastKeyTime depends on this order, since it looks only at the
      // last key of each channel.
      if (!result.empty() && key.time < result.back().time) Fail("keys are out of time order");
      result.push_back(std::move(key));
    }
    return result;
  }

  BoneTimeline ReadBoneTimeline(int bone, const json& t) const {
    BoneTimeline timeline;
    timeline.bone = bone;
    const auto vec = [](const json& k) { return Vec2{k[1].get<float>(), k[2].get<float>()}; };
    timeline.rotate = ReadKeys<float>(t.value("rotate", json::array()), 1, [](const json& k) { return k[1].get<float>(); });
    timeline.translate = ReadKeys<Vec2>(t.value("translate", json::array()), 2, vec);
    timeline.scale = ReadKeys<Vec2>(t.value("scale", json::array()), 2, vec);
    return timeline;
  }

  SlotTimeline ReadSlotTimeline(int slot, const json& t) const {
    SlotTimeline timeline;
    timeline.slot = slot;
    timeline.color = ReadKeys<Color>(t.value("color", json::array()), 1,
                                     [](const json& k) { return ReadColor(k[1].get<std::string>()); });
    timeline.attachment = ReadKeys<std::string>(t.value("attachment", json::array()), 1, [](const json& k) {
      // A null in the file becomes the empty name, which hides whatever the slot showed.
      return k[1].is_null() ? std::string() : k[1].get<std::string>();
    });
    // Names cannot be blended, so these keys are stepped whether the file says so or not.
    for (Key<std::string>& key : timeline.attachment) key.curve = Curve::Stepped;
    return timeline;
  }

  static float LastKeyTime(const Animation& animation) {
    // Starting from zero gives an animation without keys or events a length of 0.
    float last = 0.0f;
    const auto later = [&last](const auto& keys) {
      if (!keys.empty()) last = std::max(last, keys.back().time);
    };
    for (const BoneTimeline& t : animation.bones) {
      later(t.rotate);
      later(t.translate);
      later(t.scale);
    }
    for (const SlotTimeline& t : animation.slots) {
      later(t.color);
      later(t.attachment);
    }
    for (const EventKey& e : animation.events) last = std::max(last, e.time);
    return last;
  }

  void ReadAnimations(const json& animations) {
    for (const auto& [name, a] : animations.items()) {
      Animation animation;
      animation.name = name;
      // The value is kept in a local because items() only refers to it. A temporary inside the
      // loop header could be gone before the first pass.
      const json bones = a.value("bones", json::object());
      for (const auto& [bone, t] : bones.items()) animation.bones.push_back(ReadBoneTimeline(Bone(bone), t));
      const json slots = a.value("slots", json::object());
      for (const auto& [slot, t] : slots.items()) animation.slots.push_back(ReadSlotTimeline(Slot(slot), t));
      const json events = a.value("events", json::array());
      for (const json& e : events) {
        EventKey event{e.at(0).get<float>(), e.at(1).get<std::string>()};
        if (std::ranges::find(data_.events_, event.name) == data_.events_.end())
          Fail("animation \"" + name + "\" fires the undeclared event \"" + event.name + "\"");
        animation.events.push_back(std::move(event));
      }
      // Events may stand in the file in any order. Those at the same time keep their file order.
      std::ranges::stable_sort(animation.events, {}, &EventKey::time);
      animation.duration = a.contains("duration") ? a.at("duration").get<float>() : LastKeyTime(animation);
      // A duration may be longer than the keys but not shorter: with the last key at 0.8, a
      // duration of 1.0 passes and 0.5 fails. A duration taken from the keys passes by itself.
      if (animation.duration < LastKeyTime(animation))
        Fail("animation \"" + name + "\" has keys after its duration");
      data_.animations_.push_back(std::move(animation));
    }
  }

  void ReadMixes(const json& mixes) {
    for (const json& m : mixes) {
      std::string from = m.at("from").get<std::string>();
      std::string to = m.at("to").get<std::string>();
      for (const std::string& name : {from, to})
        if (!data_.FindAnimation(name)) Fail("a mix names the unknown animation \"" + name + "\"");
      // The pair is ordered, so a mix from one animation to another says nothing about the way
      // back. If a pair is listed twice, the later duration stays.
      data_.mixes_[{std::move(from), std::move(to)}] = m.at("duration").get<float>();
    }
  }

  SkeletonData& data_;
};

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text, std::string name, std::string* error) {
  auto data = std::make_shared<SkeletonData>();
  data->name_ = std::move(name);
  // With exceptions switched off, bad JSON comes back as a discarded value, which gets its own
  // short message below.
  const json root = json::parse(text, nullptr, false);
  try {
    if (root.is_discarded()) throw std::runtime_error("the file is not valid JSON");
    // The object is filled in place, which keeps defaultSkin_ pointing at its own skins. After a
    // failure the half-filled object is dropped and the caller gets null; error may be null if the
    // message is not wanted.
    SkeletonDataReader(*data).Read(root);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return nullptr;
  }
  return data;
}

int SkeletonData::FindBoneIndex(std::string_view name) const {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return int(i);
  return -1;
}

int SkeletonData::FindSlotIndex(std::string_view name) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == name) return int(i);
  return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view name) const {
  for (const Skin& skin : skins_)
    if (skin.Name() == name) return &skin;
  return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
  for (const Animation& animation : animations_)
    if (animation.name == name) return &animation;
  return nullptr;
}

// The set of reported names belongs to the data, so figures that share one file log a missing name
// once between them. The kind is part of the key, so a bone and a slot of the same name are
// reported separately.
void SkeletonData::ReportUnknown(std::string_view what, std::string_view missing) const {
  const std::string key = Concat(what, '\n', missing);
  if (!reported_.insert(key).second) return;
  Log::Error(Concat("figure ", name_, ": unknown ", what, " \"", missing, "\""));
}

SkeletonDataCache& SkeletonDataCache::Shared() {
  static SkeletonDataCache cache;
  return cache;
}

SkeletonDataCache::SkeletonDataCache() : roots_(Assets::DefaultRoots()) {}

// Clearing the cache also forgets failures, so the next Load tries the new roots. Figures already
// built keep their old data through their shared pointers.
void SkeletonDataCache::SetRoots(std::vector<std::filesystem::path> roots) {
  roots_ = std::move(roots);
  loaded_.clear();
}

std::shared_ptr<const SkeletonData> SkeletonDataCache::Load(std::string_view figure) {
  // A remembered failure is found here as well and returns null without reading the file again.
  if (const auto it = loaded_.find(figure); it != loaded_.end()) return it->second;
  std::shared_ptr<const SkeletonData> data;
  const std::string asset = Concat("figures/", figure);
  if (const std::optional<std::string> text = Assets(roots_).LoadText(asset)) {
    std::string error;
    data = SkeletonData::Parse(*text, std::string(figure), &error);
    if (!data) Log::Error(Concat("figure ", figure, ": ", asset, ".json does not load: ", error));
  } else {
    Log::Error(Concat("figure ", figure, ": no such asset ", asset, ".json"));
  }
  // Failures are remembered too, so a broken file is reported once, not once per figure.
  loaded_.emplace(std::string(figure), data);
  return data;
}

// The set sorts the names and merges a figure found under several roots into one. Files are not
// opened, so a listed figure may still fail to load, and subfolders are not searched.
std::vector<std::string> SkeletonDataCache::FigureNames() const {
  std::set<std::string> names;
  std::error_code ec;
  for (const std::filesystem::path& root : roots_) {
    const std::filesystem::path folder = root / "figures";
    // A root without a "figures" folder is skipped, and passing ec keeps the check from throwing.
    if (!std::filesystem::is_directory(folder, ec)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      if (entry.is_regular_file() && entry.path().extension() == ".json") names.insert(entry.path().stem().string());
  }
  return {names.begin(), names.end()};
}

}  // namespace kf
