#pragma once

#include "platform/Prompt.h"

#include <QStringList>

#include <deque>
#include <functional>

// Answers the program's questions and file dialogs from queues and records every message, so no test blocks.
// A question or file dialog with nothing queued fails the test at once and is answered with Cancel. A message,
// question or file dialog shown while one of the program's connections holds a lock on its file also fails the test
// (a real box would keep every other program out of the file until answered); it is recorded and answered as usual.
class TestPrompt : public Prompt::Backend
{
public:
    static TestPrompt& get();

    // beforeAnswer runs when the question is asked, before it is answered: what the user does meanwhile, such as
    // closing another program.
    void queueAnswer(Prompt::Button button, std::function<void()> beforeAnswer = {});
    void queueFile(std::optional<QString> file);

    // Messages shown since the last take, in order.
    QStringList takeMessages();
    // Message texts of the questions asked since the last take.
    QStringList takeQuestions();
    bool queuesEmpty() const;
    void reset();

    void message(const QString& text) override;
    Prompt::Button question(const QString& message,
                            const QString& explanation,
                            const QString& actionText,
                            bool showCancel,
                            const QString& cancelText) override;
    std::optional<QString> saveFileName(const QString& defaultName, const QString& filter) override;
    std::optional<QString> openFileName(const QString& filter) override;

    // Runs as each message, question or file dialog shows, before it is answered: what another program does while
    // the box is on screen.
    std::function<void(const QString& text)> whileShown;
    // For a test that leaves a transaction open on purpose: a box shown meanwhile is no failure.
    bool heldFileExpected = false;

    // The default name offered by the last save dialog.
    QString lastDefaultName;
    QString lastFilter;

private:
    std::optional<QString> nextFile(const QString& what);
    // A box waits for the user: the program must have let go of the company file by then.
    void shown(const QString& text);

    std::deque<std::pair<Prompt::Button, std::function<void()>>> m_answers;
    std::deque<std::optional<QString>> m_files;
    QStringList m_messages;
    QStringList m_questions;
};
