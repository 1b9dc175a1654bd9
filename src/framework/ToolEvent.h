// The mouse and key events a view hands to its interaction handler (the current drawing tool, a
// point picker), without any toolkit type, so that tools can be driven by event sequences in
// tests without a window.
#pragma once

#include <cstdint>

#include "framework/DeviceTypes.h"
#include "framework/RealPoint.h"

class CDrawContext;
class CViewport;

enum class ToolEventKind {
    mouseMove,
    leftDown,
    leftUp,
    rightDown,
    rightUp,
    keyDown,
    keyUp,
    character,  // a typed character: `key` is its code (27 for escape, 13 for return)
};

// Virtual-key codes of the keys the tools know.
inline constexpr unsigned VK_BACK = 0x08;
inline constexpr unsigned VK_RETURN = 0x0D;
inline constexpr unsigned VK_ESCAPE = 0x1B;
inline constexpr unsigned VK_DELETE = 0x2E;

// Modifier keys held during the event.
inline constexpr unsigned MK_SHIFT = 0x0004;
inline constexpr unsigned MK_CONTROL = 0x0008;

struct CToolEvent {
    ToolEventKind kind = ToolEventKind::mouseMove;
    CPoint point;      // in the window (the client area's top-left is 0, 0)
    CRealPoint world;  // the same point in the world the view shows
    unsigned key = 0;  // virtual-key code (key events) or character code (character events)
    unsigned modifiers = 0;

    bool IsMouse() const { return kind <= ToolEventKind::rightUp; }
};

// What a view feeds its events to.
class CInteractionHandler {
public:
    virtual ~CInteractionHandler() = default;

    // True when the handler consumed the event.
    virtual bool HandleEvent(const CToolEvent& event) = 0;

    // Draws the shape under construction (a rubber band, the points clicked so far) over the
    // view's picture, in drawing pixels.
    virtual void DrawFeedback(CDrawContext& /*dc*/, const CViewport& /*viewport*/) const {}
};
