#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <functional>

class QWidget;

// Answers the next modal window with a test's own hands, for code that shows Qt's real boxes. A single-shot timer
// may fire in an event loop that runs before the box exists, and a box nobody answers then blocks the test for
// good; this looks again until `answer` takes the modal window (returns true). When none was taken within `wait`,
// every dialog still open is closed, so that the code under test returns and the test fails on answered().
class ModalAnswer
{
public:
    explicit ModalAnswer(std::function<bool(QWidget*)> answer,
                         std::chrono::milliseconds wait = std::chrono::seconds(5));
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    bool answered() const
    {
        return m_answered;
    }

private:
    void poll();

    std::function<bool(QWidget*)> m_answer;
    std::chrono::milliseconds m_wait;
    QElapsedTimer m_waited;
    QTimer m_poll;
    bool m_answered = false;
};
