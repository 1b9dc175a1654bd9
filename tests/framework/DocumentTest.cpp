// The document base: modified flag, path and title, and updates to its views.
#include <gtest/gtest.h>

#include <vector>

#include "framework/Document.h"

namespace {

// Counts DeleteContents calls so the test can see that OnNewDocument clears the contents, while
// open and save succeed without touching any file.
class CTestDocument : public CDocument {
public:
    int deleted = 0;
    void DeleteContents() override { ++deleted; }
    bool OnOpenDocument(const std::string&) override { return true; }
    bool OnSaveDocument(const std::string&) override { return true; }
};

class CTestView : public CDocumentObserver {
public:
    explicit CTestView(std::vector<std::string>& log, std::string name)
        : m_log(log), m_name(std::move(name)) {}
    // Logs the name and hint, adds " from a view" when there is a sender, then runs the optional
    // onUpdate hook so a test can act in the middle of a broadcast.
    void OnUpdate(CDocumentObserver* sender, long hint, CObject*) override {
        m_log.push_back(m_name + " hint " + std::to_string(hint) + (sender ? " from a view" : ""));
        if (onUpdate)
            onUpdate();
    }
    std::function<void()> onUpdate;

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

TEST(Document, UpdatesEveryViewButTheSender) {
    CTestDocument doc;
    std::vector<std::string> log;
    CTestView plan(log, "plan"), section(log, "section"), palette(log, "palette");
    doc.AddView(&plan);
    doc.AddView(&section);
    doc.AddView(&section);  // once only
    doc.AddView(&palette);

    doc.UpdateAllViews(nullptr, 1);
    // With plan as the sender, plan is skipped and only section and palette log hint 0.
    doc.UpdateAllViews(&plan, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"plan hint 1", "section hint 1", "palette hint 1",
                                             "section hint 0 from a view",
                                             "palette hint 0 from a view"}));

    // A view that goes away while the others are told is not told any more.
    log.clear();
    // plan is told first and removes section mid-broadcast, so section is skipped, palette is
    // still reached, and two views stay registered.
    plan.onUpdate = [&] { doc.RemoveView(&section); };
    doc.UpdateAllViews(nullptr, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"plan hint 0", "palette hint 0"}));
    EXPECT_EQ(doc.GetViews().size(), 2u);
}

TEST(Document, ANewDocumentIsEmptyUnnamedAndUnmodified) {
    CTestDocument doc;
    // The title is the last part of the path, "house.tam".
    doc.SetPathName("/home/u/建物/house.tam");
    EXPECT_EQ(doc.GetTitle(), "house.tam");
    doc.SetModifiedFlag();
    EXPECT_TRUE(doc.IsModified());

    // OnNewDocument calls DeleteContents once, clears the modified flag and empties both path and
    // title.
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.deleted, 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_EQ(doc.GetTitle(), "");
}

}  // namespace
