// The edit history on its own: steps back and forward again, nothing recorded for no change, a
// new change ending the way forward, merged steps, and the bounds by count and by bytes.
#include <gtest/gtest.h>

#include <string>

#include "document/EditHistory.h"

namespace {

TEST(EditHistory, StepsGoBackAndForwardAndANewChangeEndsTheWayForward) {
    CEditHistory history;
    EXPECT_FALSE(history.Record("wall", "A"));  // no state yet: this one becomes it
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Record("wall", "A"));  // nothing changed
    EXPECT_TRUE(history.Record("wall", "AB"));
    EXPECT_TRUE(history.Record("roof", "ABC"));
    EXPECT_EQ(history.UndoName(), "roof");

    ASSERT_NE(history.Undo(), nullptr);
    EXPECT_EQ(history.CurrentState(), "AB");
    EXPECT_EQ(history.RedoName(), "roof");
    EXPECT_EQ(*history.Undo(), "A");
    EXPECT_EQ(history.Undo(), nullptr);
    EXPECT_EQ(*history.Redo(), "AB");
    EXPECT_EQ(history.UndoName(), "wall");
    EXPECT_EQ(history.BytesHeld(), std::string("A").size() + 2 + 3);

    EXPECT_TRUE(history.Record("door", "ABD"));  // the roof cannot come back now
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoCount(), 2u);
    EXPECT_EQ(history.BytesHeld(), 1u + 2 + 3);
}

TEST(EditHistory, MergedChangesOfOneActionAreOneStep) {
    CEditHistory history;
    history.Reset("n0");
    EXPECT_TRUE(history.Record("north", "n1", true));
    EXPECT_TRUE(history.Record("north", "n2", true));
    EXPECT_TRUE(history.Record("wall", "n2w", true));  // another action: a step of its own
    EXPECT_TRUE(history.Record("wall", "n2ww"));       // not asked to merge
    EXPECT_EQ(history.UndoCount(), 3u);
    history.Undo();
    history.Undo();
    EXPECT_EQ(*history.Undo(), "n0");
    // A merged step taken back and forward again takes no more changes.
    history.Redo();
    EXPECT_TRUE(history.Record("north", "n3", true));
    EXPECT_EQ(history.UndoCount(), 2u);
}

TEST(EditHistory, TheOldestStepsGoBeyondTheCountOrTheBytesButNeverTheNewest) {
    CEditHistory::Limits limits;
    limits.maxSteps = 3;
    limits.maxBytes = 1000;
    CEditHistory byCount(limits);
    byCount.Reset("0");
    for (char c = '1'; c <= '6'; ++c)
        byCount.Record(std::string("step ") + c, std::string(1, c));
    EXPECT_EQ(byCount.UndoCount(), 3u);
    byCount.Undo();
    byCount.Undo();
    EXPECT_EQ(*byCount.Undo(), "3");
    EXPECT_FALSE(byCount.CanUndo());

    limits.maxSteps = 100;
    limits.maxBytes = 250;
    CEditHistory byBytes(limits);
    byBytes.Reset(std::string(100, 'a'));
    byBytes.Record("b", std::string(100, 'b'));
    EXPECT_EQ(byBytes.UndoCount(), 1u);
    byBytes.Record("c", std::string(100, 'c'));  // 300 bytes: the oldest step goes
    EXPECT_EQ(byBytes.UndoCount(), 1u);
    EXPECT_EQ(byBytes.UndoName(), "c");
    EXPECT_LE(byBytes.BytesHeld(), 250u);
    byBytes.Record("huge", std::string(1000, 'h'));  // alone over the budget: still undoable
    EXPECT_EQ(byBytes.UndoCount(), 1u);
    EXPECT_EQ(*byBytes.Undo(), std::string(100, 'c'));
}

}  // namespace
