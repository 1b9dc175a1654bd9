// Posted messages: order, the "user" message and its codes, and who frees what is handed over.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/MessageQueue.h"

namespace {

// "User" message codes of the test's own; the framework gives codes no meaning.
constexpr int kShowLevel = 2;
constexpr int kRefresh = 1;
constexpr int kApplyRecord = 3;
constexpr int kStoreObject = 4;

// Counts how many of it are alive, to see that handed-over objects are freed exactly once.
struct CCounted {
    static inline int alive = 0;
    int value;
    explicit CCounted(int v) : value(v) { ++alive; }
    ~CCounted() { --alive; }
};

class CReceiver : public CMessageTarget {
public:
    explicit CReceiver(std::string name, bool takes = true)
        : m_name(std::move(name)), m_takes(takes) {}
    void OnPostedMessage(CPostedMessage& message) override {
        std::string line = m_name + " " + std::to_string(message.message) + " " +
                           std::to_string(message.wParam) + " " + std::to_string(message.lParam);
        if (m_takes) {
            if (auto object = message.Take<CCounted>()) {
                line += " object " + std::to_string(object->value);
                kept.push_back(std::move(object));
            }
        }
        received.push_back(line);
        if (onMessage)
            onMessage(message);
    }
    std::vector<std::string> received;
    std::vector<std::unique_ptr<CCounted>> kept;
    std::function<void(CPostedMessage&)> onMessage;

private:
    std::string m_name;
    bool m_takes;
};

TEST(MessageQueue, DeliversInOrderAfterTheCurrentEvent) {
    CMessageQueue queue;
    CReceiver frame("frame"), view("view");
    int wakes = 0;
    queue.SetWakeCallback([&] { ++wakes; });

    queue.PostCommand(frame, 24832);
    queue.PostUserMessage(view, kShowLevel, 2);
    queue.PostMessage(frame, WM_CLOSE);
    EXPECT_EQ(wakes, 1);  // only the first post finds the queue empty
    EXPECT_TRUE(frame.received.empty());

    // A message posted while another is delivered waits its turn.
    view.onMessage = [&](CPostedMessage& m) {
        if (m.IsUserMessage(kShowLevel))
            queue.PostUserMessage(view, kRefresh);
    };
    EXPECT_EQ(queue.DispatchAll(), 4u);
    EXPECT_EQ(frame.received, (std::vector<std::string>{"frame 273 24832 0", "frame 16 0 0"}));
    EXPECT_EQ(view.received, (std::vector<std::string>{"view 1024 2 2", "view 1024 1 0"}));
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(MessageQueue, TheReceiverOwnsWhatIsHandedOver) {
    CCounted::alive = 0;
    CMessageQueue queue;
    {
        CReceiver view("view");
        CReceiver ignoring("ignoring", false);
        auto gone = std::make_unique<CReceiver>("gone");
        queue.PostUserMessage(view, kApplyRecord, std::make_unique<CCounted>(3));
        queue.PostUserMessage(ignoring, kStoreObject, std::make_unique<CCounted>(4));
        queue.PostUserMessage(*gone, kStoreObject, std::make_unique<CCounted>(5));
        gone.reset();  // its message is dropped, its object freed
        EXPECT_EQ(CCounted::alive, 3);

        queue.DispatchAll();
        EXPECT_EQ(view.received, std::vector<std::string>{"view 1024 3 0 object 3"});
        EXPECT_EQ(ignoring.received, std::vector<std::string>{"ignoring 1024 4 0"});
        EXPECT_EQ(CCounted::alive, 1);  // only the one the view kept
    }
    EXPECT_EQ(CCounted::alive, 0);

    // A queued closure owns what it captured; Clear frees what was never delivered.
    auto grid = std::make_unique<CCounted>(6);
    int seen = 0;
    queue.PostCall(
        [grid = std::shared_ptr<CCounted>(std::move(grid)), &seen] { seen = grid->value; });
    CReceiver late("late");
    queue.PostUserMessage(late, kStoreObject, std::make_unique<CCounted>(7));
    EXPECT_TRUE(queue.DispatchOne());
    EXPECT_EQ(seen, 6);
    EXPECT_EQ(CCounted::alive, 1);
    queue.Clear();
    EXPECT_EQ(CCounted::alive, 0);
    EXPECT_TRUE(late.received.empty());
}

TEST(MessageQueue, TakeGivesNothingOfTheWrongTypeOrTwice) {
    CPostedMessage message;
    message.Hand(std::make_unique<CCounted>(1));
    EXPECT_EQ(message.Take<int>(), nullptr);
    auto first = message.Take<CCounted>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, 1);
    EXPECT_EQ(message.Take<CCounted>(), nullptr);
}

}  // namespace
