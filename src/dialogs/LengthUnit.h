// How the dialogs take and show lengths and coordinates: metres, or millimetres when the
// document's unit mode is -3.
#pragma once

#include <string>

class CFieldForm;

class CLengthUnit {
public:
    static constexpr int kMillimetreMode = -3;

    explicit CLengthUnit(int unitMode) : m_bMillimetres(unitMode == kMillimetreMode) {}

    bool IsMillimetres() const { return m_bMillimetres; }

    // The range every length field accepts, in the entered unit, both bounds included:
    // 0.001 ... 100.0 metres or 1.0 ... 100000.0 millimetres.
    double Minimum() const { return m_bMillimetres ? 1.0 : 0.001; }
    double Maximum() const { return m_bMillimetres ? 100000.0 : 100.0; }

    // The range as the refusals show it, each bound with 6 decimals whatever the locale:
    // "(0.001000～100.000000)" or "(1.000000～100000.000000)".
    std::string RangeText() const;

    // An entered value in metres. Millimetres are divided by 1000, which gives the double nearest
    // to the true quotient (1 mm is exactly 0.001, 2800 mm exactly 2.8).
    double ToMetres(double entered) const { return m_bMillimetres ? entered / 1000.0 : entered; }
    // A length as a field shows it: metres with 5 decimals, or millimetres with 2.
    std::string Format(double metres) const;

    // The word beside a length field: "メートル" or "ミリメートル".
    const char* Name() const { return m_bMillimetres ? "ミリメートル" : "メートル"; }
    // Its short form: "m" or "mm".
    const char* Symbol() const { return m_bMillimetres ? "mm" : "m"; }

private:
    bool m_bMillimetres;
};

// Reads length or coordinate field `id` of `form` into metres. Anything but a finite decimal
// number fails the field with `message`; `metres` is set only on success.
bool ReadLengthField(CFieldForm& form, int id, const CLengthUnit& unit, const std::string& message,
                     double& metres);
