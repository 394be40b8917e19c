/*
 * Holds the description that skeletons and animation states share: slots in order, plus skins and
 * animations by name. FromJson creates the object, then fills it through the same Add methods that
 * code can call directly. The Find methods signal a missing name with null or -1 instead of an
 * error, leaving the caller to decide.
 */
#include "engine/anim/skeleton_data.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {

SkeletonData& SkeletonData::AddAnimation(std::string name, float duration, std::vector<EventData> events) {
  // AnimationState stops at the first event past its time range, so events must be in time order.
  // The stable sort keeps events with equal times in the order they were listed.
  std::stable_sort(events.begin(), events.end(),
                   [](const EventData& a, const EventData& b) { return a.time < b.time; });
  // The name is copied here because the next line still needs it as the key. A negative duration
  // becomes 0.
  Animation animation{name, std::max(0.0f, duration), std::move(events)};
  // Adding a name again replaces the earlier animation.
  animations_[std::move(name)] = std::move(animation);
  return *this;
}

SkeletonData& SkeletonData::AddSlot(std::string name, std::string setupAttachment) {
  slots_.push_back(Slot{std::move(name), std::move(setupAttachment)});
  return *this;
}

SkeletonData& SkeletonData::AddSkin(std::string name, Skin attachments) {
  skins_[std::move(name)] = std::move(attachments);
  return *this;
}

const SkeletonData::Animation* SkeletonData::FindAnimation(const std::string& name) const {
  auto it = animations_.find(name);
  // The pointer refers to the stored entry and must not outlive this data; AnimationState ties it
  // to the shared data for that reason.
  return it == animations_.end() ? nullptr : &it->second;
}

const SkeletonData::Skin* SkeletonData::FindSkin(const std::string& name) const {
  auto it = skins_.find(name);
  return it == skins_.end() ? nullptr : &it->second;
}

int SkeletonData::FindSlot(const std::string& name) const {
  // Slots are not checked for duplicates when added; the first of two equal names is the one
  // found.
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

// Reads the "slots" list in order; a slot without a name is skipped with a message.
void ReadSlots(const Json& json, SkeletonData& data) {
  auto it = json.find("slots");
  if (it == json.end() || !it->is_array()) return;
  for (const Json& slot : *it) {
    if (!slot.is_object() || !slot.contains("name")) {
      Log::Error("Skeleton " + data.Name() + ": slot without a name skipped");
      continue;
    }
    // A name or attachment that is not a string throws here, which FromJson catches.
    data.AddSlot(slot.at("name").get<std::string>(), slot.value("attachment", std::string()));
  }
}

// Reads the "skins" object: each skin maps slot names to attachment names (strings only).
void ReadSkins(const Json& json, SkeletonData& data) {
  auto it = json.find("skins");
  if (it == json.end() || !it->is_object()) return;
  for (const auto& [skin, slots] : it->items()) {
    SkeletonData::Skin attachments;
    if (slots.is_object())
      for (const auto& [slot, attachment] : slots.items())
        if (attachment.is_string()) attachments[slot] = attachment.get<std::string>();
    // A skin whose value is not an object is still added, empty, so selecting it succeeds and
    // changes no attachments.
    data.AddSkin(skin, std::move(attachments));
  }
}

// An animation's "events" list; an event without a name is left out.
std::vector<SkeletonData::EventData> ReadEvents(const Json& animation) {
  std::vector<SkeletonData::EventData> events;
  auto ev = animation.find("events");
  if (ev == animation.end() || !ev->is_array()) return events;
  for (const Json& e : *ev) {
    if (!e.is_object() || !e.contains("name")) continue;
    // Missing fields take defaults, but one of the wrong type throws and ends the reading of all
    // further animations.
    events.push_back(SkeletonData::EventData{e.at("name").get<std::string>(), e.value("time", 0.0f), e.value("int", 0),
                                             e.value("float", 0.0f), e.value("string", std::string())});
  }
  return events;
}

// Reads the "animations" object; an entry that is not an object is skipped with a message.
void ReadAnimations(const Json& json, SkeletonData& data) {
  auto it = json.find("animations");
  if (it == json.end() || !it->is_object()) return;
  for (const auto& [name, animation] : it->items()) {
    if (!animation.is_object()) {
      Log::Error("Skeleton " + data.Name() + ": animation " + name + " skipped");
      continue;
    }
    data.AddAnimation(name, animation.value("duration", 0.0f), ReadEvents(animation));
  }
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const Json& json) {
  if (!json.is_object()) {
    Log::Error("Skeleton: data is not a JSON object");
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>(json.value("name", std::string("skeleton")));
  // The order decides what survives malformed data: whatever was added before the throw is kept. A
  // bad slot name loses the later slots, every skin and every animation, while a bad event loses
  // just its own animation and those after it. The caller still gets the partial object, not null.
  try {
    ReadSlots(json, *data);
    ReadSkins(json, *data);
    ReadAnimations(json, *data);
  } catch (const Json::exception& e) {
    Log::Error("Skeleton " + data->Name() + ": malformed data: " + e.what());
  }
  return data;
}

}  // namespace engine
