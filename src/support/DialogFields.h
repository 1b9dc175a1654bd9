// Moving numbers and texts between the program and a dialog's controls.
//
// Every function addresses a control by its id on a control host (ControlHost.h) and returns
// false (0) when the dialog has no such control. Numbers are formatted and read the same way
// whatever the process locale says: a decimal point, never a comma.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/ControlHost.h"

// Longest text the edit-field number functions write or read, and longest list-view cell text.
inline constexpr std::size_t kFieldNumberLimit = 255;
inline constexpr std::size_t kListCellLimit = 1023;
// Most decimals a real number is shown with.
inline constexpr int kMaxFieldDecimals = 20;

// --- Formatting and reading numbers, without a dialog ---

// `value` in `radix` (2 to 36, lowercase digits): radix 8 gets the prefix "0", radix 16 "0x".
// Outside radix 10 a negative value is written as its 32-bit two's complement. Nothing for a
// radix outside 2 to 36.
std::optional<std::string> FormatFieldInt(std::int32_t value, int radix);

// `value` with `decimals` decimals; a negative count gives 6 decimals. Nothing when decimals
// exceeds kMaxFieldDecimals. Cut to kFieldNumberLimit characters.
std::optional<std::string> FormatFieldDouble(double value, int decimals);

// Reads a 32-bit integer from the start of `text`: leading white space, a sign, then decimal
// digits, "0x" and hexadecimal digits, or a leading "0" and octal digits. Returns the number of
// characters used; 0 (value untouched) when no digit was read or the number does not fit 32 bits.
// What follows the number is ignored ("12abc" reads as 12).
std::size_t ParseFieldInt(std::string_view text, std::int32_t& value);

// Reads a real number: the whole text, apart from white space around it, must be one finite
// decimal number (digits with an optional point and exponent). Returns the number of characters
// up to the number's end; 0 (value untouched) for anything else, among it "nan", "inf",
// hexadecimal numbers, trailing letters and values beyond the range of a double.
std::size_t ParseFieldDouble(std::string_view text, double& value);

// --- Edit fields, static fields and buttons ---

bool EnableField(CControlHost& dlg, int id, bool enable);
bool SetFieldText(CControlHost& dlg, int id, const std::string& text);
bool SetFieldInt(CControlHost& dlg, int id, std::int32_t value, int radix = 10);
// False, and the field unchanged, when decimals exceeds kMaxFieldDecimals.
bool SetFieldDouble(CControlHost& dlg, int id, double value, int decimals);
// The control's text, cut so that its CP932 form fits `size` - 1 bytes (a buffer of `size`
// bytes with its terminator). False when there is no control or `size` is 0.
bool GetFieldText(CControlHost& dlg, int id, std::string& text, std::size_t size);
// ParseFieldInt / ParseFieldDouble of the control's first kFieldNumberLimit characters; the
// number of characters used, 0 when there was no number or no control.
std::size_t GetFieldInt(CControlHost& dlg, int id, std::int32_t& value);
std::size_t GetFieldDouble(CControlHost& dlg, int id, double& value);

// Check boxes, three-state boxes and radio buttons only; false for every other control.
bool GetCheck(CControlHost& dlg, int id, int& state);
bool SetCheck(CControlHost& dlg, int id, int state);

// --- Checking fields when the user presses OK ---

// After a failed check: shows `message` in the dialog's exclamation box, then puts the focus
// into field `id` with its text selected, so that the user corrects it while the dialog stays
// open. Always false, so that a check can end with `return FailField(...)`.
bool FailField(CControlHost& dlg, int id, const std::string& message);

// Reads a number that must lie in [minimum, maximum] (both included). Anything else fails the
// field with `message`; `value` is set only on success.
bool ReadFieldDoubleInRange(CControlHost& dlg, int id, double minimum, double maximum,
                            const std::string& message, double& value);
bool ReadFieldIntInRange(CControlHost& dlg, int id, std::int32_t minimum, std::int32_t maximum,
                         const std::string& message, std::int32_t& value);

// --- List-view cells (texts cut to kListCellLimit CP932 bytes) ---

// The new row's index, or -1.
int InsertListItem(CControlHost& dlg, int id, int row, const std::string& text);
int InsertListItemInt(CControlHost& dlg, int id, int row, std::int32_t value, int radix = 10);
bool SetListItemText(CControlHost& dlg, int id, int row, int column, const std::string& text);
bool SetListItemInt(CControlHost& dlg, int id, int row, int column, std::int32_t value,
                    int radix = 10);
// False, and the cell unchanged, when decimals exceeds kMaxFieldDecimals.
bool SetListItemDouble(CControlHost& dlg, int id, int row, int column, double value, int decimals);
bool GetListItemText(CControlHost& dlg, int id, int row, int column, std::string& text,
                     std::size_t size);
// True when the cell began with a number that fits 32 bits (as GetFieldInt reads it).
bool GetListItemInt(CControlHost& dlg, int id, int row, int column, std::int32_t& value);
