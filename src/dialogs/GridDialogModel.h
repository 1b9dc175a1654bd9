// The grid dialog ("グリッドプロパティ") without its window: the fields of a grid, the choice of
// style that enables the radius, the colour numbers, and the checks of OK.
//
// Colours are entered as numbers of entries of the document's palette. A colour field left at the
// number it was shown with keeps the grid's colour reference as it was; another number stands for
// that entry's colour, stored as a palette-relative colour like every drawing colour.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/DialogVerdict.h"
#include "dialogs/FieldForm.h"
#include "dialogs/LengthUnit.h"
#include "framework/ColorRef.h"
#include "model/Grid.h"

inline constexpr int IDC_GRID_SHOW = 8192;
inline constexpr int IDC_GRID_SHOW_X_AXIS = 8193;
inline constexpr int IDC_GRID_SHOW_Y_AXIS = 8194;
inline constexpr int IDC_GRID_STYLE = 8195;
inline constexpr int IDC_GRID_COLOR = 8196;
inline constexpr int IDC_GRID_COLOR_CHOOSE = 8347;
inline constexpr int IDC_GRID_RADIUS = 8197;
inline constexpr int IDC_GRID_ORIGIN_X = 8329;
inline constexpr int IDC_GRID_ORIGIN_Y = 8330;
inline constexpr int IDC_GRID_PITCH_X = 8198;
inline constexpr int IDC_GRID_PITCH_Y = 8199;
inline constexpr int IDC_GRID_DIV_X = 8333;
inline constexpr int IDC_GRID_DIV_Y = 8334;
inline constexpr int IDC_GRID_X_AXIS_COLOR = 8200;
inline constexpr int IDC_GRID_X_AXIS_COLOR_CHOOSE = 8348;
inline constexpr int IDC_GRID_Y_AXIS_COLOR = 8201;
inline constexpr int IDC_GRID_Y_AXIS_COLOR_CHOOSE = 8349;

// Reads grid pitch field `id` into metres: a length of the unit's range and, in metres, below
// the grid's largest pitch (100 m is in the range but no grid: it would neither show nor snap).
// Fails the field with `message` otherwise.
bool ReadGridPitch(CControlHost& form, int id, const CLengthUnit& unit, const std::string& message,
                   double& pitch);

class CGridDialogModel {
public:
    static constexpr const char* kCaption = "グリッドプロパティ";
    static constexpr std::int32_t kMinRadius = 1;
    static constexpr std::int32_t kMaxRadius = 10;

    // The fields show `grid`; lengths and coordinates in the unit of `unitMode`.
    CGridDialogModel(const CGrid& grid, int unitMode, std::span<const COLORREF> palette);

    CFieldForm& Form() { return m_form; }
    const CFieldForm& Form() const { return m_form; }
    const CLengthUnit& Unit() const { return m_unit; }

    // Chooses style entry `index` (-1: none) and enables the radius when that style draws marks.
    void ChooseStyle(int index);
    // Dots, rectangles and circles are drawn at the radius; lines and nothing need none.
    static bool StyleUsesRadius(std::int32_t code);

    // The colour a colour number stands for (plain RGB), for the colour chooser to start from
    // and for a swatch beside the field; nothing when the text is not a palette entry's number.
    std::optional<COLORREF> ColorOfNumber(std::string_view text) const;
    // Writes the number of the palette entry nearest to `rgb` into colour field `id`: what the
    // colour chooser's answer comes to. Nothing changes without a palette.
    void SetChosenColor(int id, COLORREF rgb);

    // The checks of OK, in order; on success the grid with the entered values.
    CDialogVerdict<CGrid> Ok();

private:
    bool ReadColor(int id, COLORREF original, const char* message, COLORREF& color);
    bool ReadPitch(int id, const std::string& message, double& pitch);

    CGrid m_grid;
    CLengthUnit m_unit;
    std::vector<COLORREF> m_palette;
    CFieldForm m_form;
};
