#pragma once
// The shared, read-only description of an animated figure: its slots (drawing places) with their
// setup attachments, its skins (which attachment each slot shows for one look) and its named
// animations with their duration and timed events (such as the "attack" hit frame).
// Many skeletons share one SkeletonData; it is built once, in code or from JSON, and not changed
// while figures use it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/json.h"

namespace engine {

class SkeletonData {
 public:
  /// A timed event of an animation, fired when the track time crosses `time`.
  struct EventData {
    EventData() = default;
    EventData(std::string eventName, float eventTime, int i = 0, float f = 0, std::string s = {})
        : name(std::move(eventName)), time(eventTime), intValue(i), floatValue(f), stringValue(std::move(s)) {}

    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
  };

  struct Animation {
    std::string name;
    /// Seconds of one pass.
    float duration = 0;
    /// Events in ascending time.
    std::vector<EventData> events;
  };

  struct Slot {
    std::string name;
    /// Attachment shown in the setup pose; empty shows nothing there.
    std::string setupAttachment;
  };

  /// Slot name -> attachment name, for the slots the skin dresses.
  using Skin = std::map<std::string, std::string>;

  explicit SkeletonData(std::string name = "skeleton") : name_(std::move(name)) {}

  [[nodiscard]] const std::string& Name() const { return name_; }

  /// Adds or replaces an animation; its events are kept sorted by time.
  SkeletonData& AddAnimation(std::string name, float duration, std::vector<EventData> events = {});
  /// Adds a slot; slots keep their order (the drawing order).
  SkeletonData& AddSlot(std::string name, std::string setupAttachment = {});
  /// Adds or replaces a skin.
  SkeletonData& AddSkin(std::string name, Skin attachments);

  /// The animation of that name, or null.
  [[nodiscard]] const Animation* FindAnimation(const std::string& name) const;
  /// The skin of that name, or null.
  [[nodiscard]] const Skin* FindSkin(const std::string& name) const;
  /// Index of the slot, or -1.
  [[nodiscard]] int FindSlot(const std::string& name) const;

  [[nodiscard]] const std::vector<Slot>& Slots() const { return slots_; }
  [[nodiscard]] const std::map<std::string, Animation>& Animations() const { return animations_; }
  [[nodiscard]] const std::map<std::string, Skin>& Skins() const { return skins_; }

  /// Reads {"name", "slots":[{"name","attachment"}], "skins":{skin:{slot:attachment}},
  /// "animations":{name:{"duration", "events":[{"name","time"}]}}}. Malformed parts are logged
  /// and skipped; nothing for a value that is not an object.
  [[nodiscard]] static std::shared_ptr<SkeletonData> FromJson(const Json& json);

 private:
  std::string name_;
  std::vector<Slot> slots_;
  std::map<std::string, Skin> skins_;
  std::map<std::string, Animation> animations_;
};

}  // namespace engine
