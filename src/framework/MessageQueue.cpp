/*
 * Keeps posted entries in a first-in, first-out deque, each holding either a closure or a message
 * with a weak reference to its target. Push wakes the toolkit only when an empty queue gains an
 * entry, so one wake covers every post until the queue is drained.
 */
#include "MessageQueue.h"

void CMessageQueue::Push(Entry entry) {
    bool wasEmpty = m_entries.empty();
    m_entries.push_back(std::move(entry));
    if (wasEmpty && m_wake)
        m_wake();
}

void CMessageQueue::Post(CMessageTarget& target, CPostedMessage message) {
    Push({target.m_alive, std::move(message), {}});
}

void CMessageQueue::PostMessage(CMessageTarget& target, unsigned message, std::int64_t wParam,
                                std::int64_t lParam) {
    CPostedMessage posted;
    posted.message = message;
    posted.wParam = wParam;
    posted.lParam = lParam;
    Post(target, std::move(posted));
}

void CMessageQueue::PostCommand(CMessageTarget& target, unsigned commandId) {
    PostMessage(target, WM_COMMAND, commandId);
}

void CMessageQueue::PostUserMessage(CMessageTarget& target, int code, std::int64_t lParam) {
    PostMessage(target, WM_USER, static_cast<std::int64_t>(code), lParam);
}

void CMessageQueue::PostCall(std::function<void()> call) {
    Push({{}, {}, std::move(call)});
}

bool CMessageQueue::DispatchOne() {
    if (m_entries.empty())
        return false;
    // Taken off the queue first: the receiver may post or dispatch in turn.
    Entry entry = std::move(m_entries.front());
    m_entries.pop_front();
    if (entry.call) {
        entry.call();
    } else if (auto target = entry.target.lock()) {
        (*target)->OnPostedMessage(entry.message);
    }
    return true;
}

std::size_t CMessageQueue::DispatchAll() {
    std::size_t delivered = 0;
    while (DispatchOne())
        ++delivered;
    return delivered;
}

void CMessageQueue::Clear() {
    // After the swap, a destructor of a carried object that posts again adds to the emptied queue
    // and not to the one being freed.
    std::deque<Entry> dropped;
    dropped.swap(m_entries);
}
