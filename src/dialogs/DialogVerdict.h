// What pressing OK in a dialog comes to: the values the dialog accepted, or the refusal that
// keeps it open.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "framework/UiServices.h"

// A failed check: the box to show (its text, caption and icon), then the control that takes the
// focus with its whole text selected.
struct CDialogRefusal {
    std::string text;
    std::string caption;
    MessageBoxIcon icon = MessageBoxIcon::exclamation;
    int focusId = 0;
};

template <class T>
class CDialogVerdict {
public:
    static CDialogVerdict Accept(T values) {
        CDialogVerdict verdict;
        verdict.m_accepted = std::move(values);
        return verdict;
    }
    static CDialogVerdict Refuse(CDialogRefusal refusal) {
        CDialogVerdict verdict;
        verdict.m_refusal = std::move(refusal);
        return verdict;
    }

    bool IsAccepted() const { return m_accepted.has_value(); }
    // Only for an accepted verdict.
    const T& Values() const { return *m_accepted; }
    // Only for a refused verdict.
    const CDialogRefusal& Refusal() const { return m_refusal; }

private:
    CDialogVerdict() = default;

    std::optional<T> m_accepted;
    CDialogRefusal m_refusal;
};
