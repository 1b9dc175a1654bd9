/*
 * Turns metres into field text in the document's unit, gives the range text used in refusals, and
 * reads a length field back into metres.
 */
#include "dialogs/LengthUnit.h"

#include "dialogs/FieldForm.h"
#include "support/DialogFields.h"

std::string CLengthUnit::Format(double metres) const {
    // For example, 2.8 m gives 2800 with 2 decimals in millimetres, or 2.8 with 5 decimals in
    // metres; empty text when FormatFieldDouble has no result.
    return m_bMillimetres ? FormatFieldDouble(metres * 1000.0, 2).value_or(std::string())
                          : FormatFieldDouble(metres, 5).value_or(std::string());
}

std::string CLengthUnit::RangeText() const {
    return "(" + FormatFieldDouble(Minimum(), 6).value_or(std::string()) + "～" +
           FormatFieldDouble(Maximum(), 6).value_or(std::string()) + ")";
}

bool ReadLengthField(CFieldForm& form, int id, const CLengthUnit& unit, const std::string& message,
                     double& metres) {
    double entered = 0.0;
    if (GetFieldDouble(form, id, entered) == 0)
        return FailField(form, id, message);
    metres = unit.ToMetres(entered);
    return true;
}
