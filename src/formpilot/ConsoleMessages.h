// formpilot's messages: standard error always, and a message box when a display is present.
#pragma once

#include "FormPilot.h"

class CConsoleMessages : public CMessageOutput {
public:
    explicit CConsoleMessages(bool showBoxes) : m_bShowBoxes(showBoxes) {}
    void Show(MessageKind kind, const std::string& text) override;

private:
    bool m_bShowBoxes;
};
