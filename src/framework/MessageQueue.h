// Posted messages: work that one window hands another, to be done after the current event.
//
// Views, palettes and the document post commands, close requests and the private "user" message
// to a window; the toolkit side calls DispatchAll() from its event loop (the wake callback tells
// it when there is something to do). An object handed over with a message belongs to the message
// and then to the receiver that takes it; whatever nobody takes is freed with the message. A
// message for a window that no longer exists is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_COMMAND = 0x0111;
inline constexpr unsigned WM_USER = 0x0400;

// The private "user" message carries in its first parameter a code that its sender and receiver
// agree on (the views define theirs); the framework only delivers it.

class CPostedMessage {
public:
    unsigned message = 0;
    std::int64_t wParam = 0;
    std::int64_t lParam = 0;

    bool IsUserMessage(int code) const { return message == WM_USER && wParam == code; }

    // Takes the object handed over with the message; null when there is none, it was taken
    // already, or it is not a T.
    template <class T>
    std::unique_ptr<T> Take() {
        auto* holder = dynamic_cast<Holder<T>*>(m_object.get());
        if (holder == nullptr)
            return nullptr;
        return std::move(holder->object);
    }

    template <class T>
    void Hand(std::unique_ptr<T> object) {
        m_object = std::make_unique<Holder<T>>(std::move(object));
    }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder : HolderBase {
        explicit Holder(std::unique_ptr<T> held) : object(std::move(held)) {}
        std::unique_ptr<T> object;
    };

    std::unique_ptr<HolderBase> m_object;
};

// A window that receives posted messages.
class CMessageTarget {
public:
    CMessageTarget() : m_alive(std::make_shared<CMessageTarget*>(this)) {}
    virtual ~CMessageTarget() = default;
    CMessageTarget(const CMessageTarget&) = delete;
    CMessageTarget& operator=(const CMessageTarget&) = delete;

    virtual void OnPostedMessage(CPostedMessage& message) = 0;

private:
    friend class CMessageQueue;
    std::shared_ptr<CMessageTarget*> m_alive;
};

class CMessageQueue {
public:
    void PostMessage(CMessageTarget& target, unsigned message, std::int64_t wParam = 0,
                     std::int64_t lParam = 0);
    void PostCommand(CMessageTarget& target, unsigned commandId);
    void PostUserMessage(CMessageTarget& target, int code, std::int64_t lParam = 0);

    // The user message with an object for the receiver (a level record, a grid).
    template <class T>
    void PostUserMessage(CMessageTarget& target, int code, std::unique_ptr<T> object) {
        CPostedMessage message;
        message.message = WM_USER;
        message.wParam = code;
        message.Hand(std::move(object));
        Post(target, std::move(message));
    }

    // Work with no receiving window; the closure owns what it captures.
    void PostCall(std::function<void()> call);

    // Delivers the oldest message; false when there was none.
    bool DispatchOne();
    // Delivers messages until none is left, those posted meanwhile included; returns how many.
    std::size_t DispatchAll();
    std::size_t Pending() const { return m_entries.size(); }
    // Drops every pending message, freeing what they carry.
    void Clear();

    // Called whenever a message is posted into an empty queue.
    void SetWakeCallback(std::function<void()> wake) { m_wake = std::move(wake); }

private:
    struct Entry {
        std::weak_ptr<CMessageTarget*> target;
        CPostedMessage message;
        std::function<void()> call;
    };

    void Post(CMessageTarget& target, CPostedMessage message);
    void Push(Entry entry);

    std::deque<Entry> m_entries;
    std::function<void()> m_wake;
};
