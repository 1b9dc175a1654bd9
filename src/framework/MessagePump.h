// Delivers the posted messages of a queue from the Qt event loop: posting into an empty queue
// schedules one delivery of everything that is waiting.
#pragma once

#include <QObject>
#include <functional>

class CMessageQueue;

class CQtMessagePump {
public:
    // `afterDispatch` runs after each delivery round (the frame's title refresh).
    explicit CQtMessagePump(CMessageQueue& queue, std::function<void()> afterDispatch = {});
    ~CQtMessagePump();
    CQtMessagePump(const CQtMessagePump&) = delete;
    CQtMessagePump& operator=(const CQtMessagePump&) = delete;

private:
    void Deliver();

    CMessageQueue& m_queue;
    std::function<void()> m_afterDispatch;
    QObject m_context;  // gone with the pump, so a scheduled delivery after it is dropped
};
