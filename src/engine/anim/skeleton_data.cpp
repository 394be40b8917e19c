#include "engine/anim/skeleton_data.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {

SkeletonData& SkeletonData::AddAnimation(std::string name, float duration, std::vector<EventData> events) {
  std::stable_sort(events.begin(), events.end(),
                   [](const EventData& a, const EventData& b) { return a.time < b.time; });
  Animation animation{name, std::max(0.0f, duration), std::move(events)};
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
  return it == animations_.end() ? nullptr : &it->second;
}

const SkeletonData::Skin* SkeletonData::FindSkin(const std::string& name) const {
  auto it = skins_.find(name);
  return it == skins_.end() ? nullptr : &it->second;
}

int SkeletonData::FindSlot(const std::string& name) const {
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const Json& json) {
  if (!json.is_object()) {
    Log::Error("Skeleton: data is not a JSON object");
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>(json.value("name", std::string("skeleton")));
  const std::string& who = data->Name();
  try {
    if (auto it = json.find("slots"); it != json.end() && it->is_array()) {
      for (const Json& slot : *it) {
        if (!slot.is_object() || !slot.contains("name")) {
          Log::Error("Skeleton " + who + ": slot without a name skipped");
          continue;
        }
        data->AddSlot(slot.at("name").get<std::string>(), slot.value("attachment", std::string()));
      }
    }
    if (auto it = json.find("skins"); it != json.end() && it->is_object()) {
      for (const auto& [skin, slots] : it->items()) {
        Skin attachments;
        if (slots.is_object())
          for (const auto& [slot, attachment] : slots.items())
            if (attachment.is_string()) attachments[slot] = attachment.get<std::string>();
        data->AddSkin(skin, std::move(attachments));
      }
    }
    if (auto it = json.find("animations"); it != json.end() && it->is_object()) {
      for (const auto& [name, animation] : it->items()) {
        if (!animation.is_object()) {
          Log::Error("Skeleton " + who + ": animation " + name + " skipped");
          continue;
        }
        std::vector<EventData> events;
        if (auto ev = animation.find("events"); ev != animation.end() && ev->is_array())
          for (const Json& e : *ev) {
            if (!e.is_object() || !e.contains("name")) continue;
            events.push_back(EventData{e.at("name").get<std::string>(), e.value("time", 0.0f), e.value("int", 0),
                                       e.value("float", 0.0f), e.value("string", std::string())});
          }
        data->AddAnimation(name, animation.value("duration", 0.0f), std::move(events));
      }
    }
  } catch (const Json::exception& e) {
    Log::Error("Skeleton " + who + ": malformed data: " + e.what());
  }
  return data;
}

}  // namespace engine
