// The eight direction buttons beside an angle field (the array copy's direction, a roof's
// azimuth): each writes its angle in degrees into the field. They are laid out as a compass,
// -45, 0, 45 on the upper row, -90 and 90 in the middle, -135, 180, 135 below.
#pragma once

#include <array>
#include <optional>

struct CDirectionButton {
    int id;
    int degrees;
    int row;  // place in the compass, from the top left
    int column;
};

inline constexpr std::array<CDirectionButton, 8> kDirectionButtons = {{
    {8279, -135, 2, 0},
    {8280, -90, 1, 0},
    {8281, -45, 0, 0},
    {8274, 0, 0, 1},
    {8275, 45, 0, 2},
    {8276, 90, 1, 2},
    {8277, 135, 2, 2},
    {8278, 180, 2, 1},
}};

// The angle of button `id`; nothing for an id that is no direction button.
constexpr std::optional<int> DirectionButtonDegrees(int id) {
    for (const CDirectionButton& button : kDirectionButtons) {
        if (button.id == id)
            return button.degrees;
    }
    return std::nullopt;
}
