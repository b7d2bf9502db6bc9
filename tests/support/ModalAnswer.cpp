#include "support/ModalAnswer.h"

#include <QApplication>
#include <QDialog>

ModalAnswer::ModalAnswer(std::function<bool(QWidget*)> answer, std::chrono::milliseconds wait)
    : m_answer(std::move(answer))
    , m_wait(wait)
{
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
    m_waited.start();
    m_poll.start();
}

void ModalAnswer::poll()
{
    // The answer may run an event loop of its own: no second look meanwhile.
    m_poll.stop();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && m_answer(modal)) {
        m_answered = true;
        return;
    }
    if (std::chrono::milliseconds(m_waited.elapsed()) >= m_wait) {
        // done() rather than close(): a message box without an escape button ignores being closed.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (dialog && dialog->isVisible()) {
                dialog->done(-1);
            }
        }
        if (QWidget* other = QApplication::activeModalWidget()) {
            other->close();
        }
    }
    m_poll.start();
}
