/*
 * Lays out child rectangles in wrapping rows, in two passes. The first gives each active child a
 * position counted from the top left and records the row widths; the second shifts the rows by
 * alignment and padding. The first pass overwrites old positions, so repeating the layout does not
 * accumulate offsets.
 */
#include "game/gameplay/player/ui/grid_view_custom.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {
using A = GridViewCustom::Alignment;

bool IsDown(A a) { return a == A::DownLeft || a == A::DownRight || a == A::DownCenter; }
bool IsMiddle(A a) { return a == A::MiddleLeft || a == A::MiddleRight || a == A::MiddleCenter; }
bool IsRight(A a) { return a == A::UpRight || a == A::DownRight || a == A::MiddleRight; }
bool IsCenter(A a) { return a == A::UpCenter || a == A::DownCenter || a == A::MiddleCenter; }
}  // namespace

engine::RectTransform* GridViewCustom::RectTransform() const {
  return gameObject()->GetComponent<engine::RectTransform>();
}

void GridViewCustom::SetTextAlignment(Alignment alignment) {
  _textAlignment = alignment;
  RandText();
}

void GridViewCustom::SetSpacingWith(float spacing) {
  _spacingWith = spacing;
  RandText();
}

void GridViewCustom::SetSpacingHeight(float spacing) {
  _spacingHeight = spacing;
  RandText();
}

void GridViewCustom::SetPaddingTop(float padding) {
  _paddingTop = padding;
  RandText();
}

void GridViewCustom::RandText() {
  const engine::RectTransform* container = RectTransform();
  const auto& children = transform()->Children();
  if (!container || children.empty()) return;
  const float containerWidth = container->Width();
  const float containerHeight = container->Height();

  std::vector<float> rowWidths{0};
  std::vector<std::vector<engine::RectTransform*>> rows(1);
  float height = 0;
  std::size_t current = 0;
  for (engine::Transform* t : children) {
    engine::GameObject* child = t->gameObject();
    if (!child->ActiveSelf()) continue;
    auto* rt = child->GetComponent<engine::RectTransform>();
    if (!rt) continue;
    const float width = rt->Width();
    // The trailing gap counts, and an exact fit wraps too: with container width 100, children 30
    // wide and spacing 5, two children bring the row to 70, and 70 + 35 exceeds 100, so the third
    // wraps.
    if (containerWidth <= rowWidths[current] + width + _spacingWith) {
      rowWidths.push_back(0);
      rows.emplace_back();
      // Offsets go negative downwards; the step uses the height of the child that opens the new
      // row.
      height -= rt->Height() + _spacingHeight;
      current = rows.size() - 1;
    }
    t->SetLocalScale({1, 1, 1});
    rt->SetAnchoredPosition({rowWidths[current], height});
    rowWidths[current] += width + _spacingWith;
    rows[current].push_back(rt);
  }

  for (std::size_t r = 0; r < rows.size(); ++r) {
    float dx = 0;
    // The row width includes one trailing gap, so the spacing is added back: 5 + (100 - 70) shifts
    // by 35.
    if (IsRight(_textAlignment)) dx = _spacingWith + (containerWidth - rowWidths[r]);
    else if (IsCenter(_textAlignment)) dx = (_spacingWith + (containerWidth - rowWidths[r])) * 0.5f;
    for (engine::RectTransform* rt : rows[r]) {
      engine::Vector2 p = rt->AnchoredPosition();
      // Here height is the last row's offset: at -50, with container height 200 and child height
      // 40, the shift is 110 and the child lands at -160.
      if (IsDown(_textAlignment)) p.y -= height + containerHeight - rt->Height();
      else if (IsMiddle(_textAlignment)) p.y -= (height + containerHeight) * 0.5f - rt->Height() * 0.5f;
      p.x += dx;
      p.y += _paddingTop;
      rt->SetAnchoredPosition(p);
    }
  }
}

}  // namespace game
