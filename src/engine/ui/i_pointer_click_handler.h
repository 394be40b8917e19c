#pragma once
// Implemented by components that want the pointer clicks the dispatcher delivers to their object.
namespace engine {

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  /// Called when a click on the screen is delivered to this component's object.
  virtual void OnPointerClick() = 0;
};

}  // namespace engine
