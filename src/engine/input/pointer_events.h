#pragma once
// Pointer events as components receive them. A component implements the handler interfaces it
// cares about; the router sends each event to the first handler found walking up from the
// object under the pointer.

#include "engine/core/ref.h"
#include "engine/math/vec2.h"

namespace kf {

class Object;

struct PointerEventData {
  Vec2 position;       ///< World (root canvas) units.
  Vec2 delta;          ///< Movement since the previous event.
  Vec2 pressPosition;
  Object* pointerEnter = nullptr;  ///< Topmost object under the pointer that catches rays.
  Object* pointerPress = nullptr;  ///< The object that received the press.
  Object* pointerDrag = nullptr;   ///< The object being dragged.
  bool dragging = false;
  bool eligibleForClick = false;
};

class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
class IDropHandler { public: virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData& e) = 0; };

}  // namespace kf
