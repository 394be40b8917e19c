#pragma once
// A flow layout: lines up the active children of its object in rows that wrap at the container's
// width, then aligns the block in one of nine ways. It lays out every frame.
#include "engine/core/component.h"

namespace engine {
class RectTransform;
}

namespace game {

class GridViewCustom : public engine::Component {
 public:
  enum class Alignment {
    UpLeft = 0,
    UpRight = 1,
    UpCenter = 2,
    DownLeft = 3,
    DownRight = 4,
    DownCenter = 5,
    MiddleLeft = 6,
    MiddleRight = 7,
    MiddleCenter = 8,
  };

  /// The container's own rect (null when its object has none).
  [[nodiscard]] engine::RectTransform* RectTransform() const;

  [[nodiscard]] Alignment TextAlignment() const { return _textAlignment; }
  [[nodiscard]] float SpacingWith() const { return _spacingWith; }
  [[nodiscard]] float SpacingHeight() const { return _spacingHeight; }
  [[nodiscard]] float PaddingTop() const { return _paddingTop; }
  /// Each setter lays the children out again at once.
  void SetTextAlignment(Alignment alignment);
  void SetSpacingWith(float spacing);
  void SetSpacingHeight(float spacing);
  void SetPaddingTop(float padding);

  /// Places the active children: rows from the top left, a new row when the next child would
  /// reach the container's width, then the vertical and horizontal alignment and the top padding.
  void RandText();

 protected:
  void Start() override { RandText(); }
  void Update() override { RandText(); }

 private:
  Alignment _textAlignment = Alignment::UpLeft;
  float _spacingWith = 0;
  float _spacingHeight = 0;
  float _paddingTop = 0;
};

}  // namespace game
