// TEMPORARY stand-in for the project document (CTamselCadDoc), so that the desktop program can
// start before the document exists: an empty project of three unnamed levels that cannot be read
// from or written to a file. Delete it when the project document takes its place in the desktop
// start (CTamselCadDesktop's document factory).
#pragma once

#include "app/LevelSource.h"
#include "framework/Document.h"

class CPlaceholderDoc : public CDocument, public CLevelSource {
public:
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& pathName) override;
    bool OnSaveDocument(const std::string& pathName) override;

    int GetLevelCount() const override { return 3; }
    std::string GetLevelName(int /*level*/) const override { return {}; }
    void VisitElementStates(int /*level*/, const ElementStateVisitor& /*visit*/) const override {}
};
