#include "MessagePump.h"

#include <QMetaObject>

#include "framework/MessageQueue.h"

// Bridges a CMessageQueue into the Qt event loop: the wake callback schedules Deliver as a queued
// call on m_context, and Deliver drains the queue and then runs the after-dispatch hook.
CQtMessagePump::CQtMessagePump(CMessageQueue& queue, std::function<void()> afterDispatch)
    : m_queue(queue), m_afterDispatch(std::move(afterDispatch)) {
    m_queue.SetWakeCallback([this] {
        QMetaObject::invokeMethod(
            &m_context, [this] { Deliver(); }, Qt::QueuedConnection);
    });
    // Messages posted before the pump existed are delivered too.
    if (m_queue.Pending() > 0)
        QMetaObject::invokeMethod(
            &m_context, [this] { Deliver(); }, Qt::QueuedConnection);
}

CQtMessagePump::~CQtMessagePump() {
    // Clearing the callback stops the queue from calling into this pump once it is gone.
    m_queue.SetWakeCallback({});
}

void CQtMessagePump::Deliver() {
    if (m_queue.DispatchAll() > 0 && m_afterDispatch)
        m_afterDispatch();
}
