/*
 * A single process-wide Prompt backend that answers from two FIFO queues, one of buttons with an
 * optional hook and one of file choices. It records message and question texts for tests to take.
 * Every box first passes through shown, which fails the test when a connection holds its file
 * unless heldFileExpected is set, and then runs whileShown. reset clears the queues, the records
 * and both hooks, so each test starts from the same state.
 */
#include "support/TestPrompt.h"

#include "platform/SQLiteDatabase.h"

#include <gtest/gtest.h>

TestPrompt& TestPrompt::get()
{
    static TestPrompt prompt;
    return prompt;
}

void TestPrompt::queueAnswer(Prompt::Button button, std::function<void()> beforeAnswer)
{
    m_answers.emplace_back(button, std::move(beforeAnswer));
}

void TestPrompt::queueFile(std::optional<QString> file)
{
    m_files.push_back(std::move(file));
}

QStringList TestPrompt::takeMessages()
{
    QStringList out;
    out.swap(m_messages);
    return out;
}

QStringList TestPrompt::takeQuestions()
{
    QStringList out;
    out.swap(m_questions);
    return out;
}

bool TestPrompt::queuesEmpty() const
{
    return m_answers.empty() && m_files.empty();
}

void TestPrompt::reset()
{
    m_answers.clear();
    m_files.clear();
    m_messages.clear();
    m_questions.clear();
    lastDefaultName.clear();
    lastFilter.clear();
    whileShown = nullptr;
    heldFileExpected = false;
}

void TestPrompt::shown(const QString& text)
{
    if (const QString file = SQLiteDatabase::fileHeld(); !file.isNull() && !heldFileExpected) {
        ADD_FAILURE() << "a box waits for the user while the program holds " << file.toStdString() << ": "
                      << text.toStdString();
    }
    if (whileShown) {
        whileShown(text);
    }
}

void TestPrompt::message(const QString& text)
{
    shown(text);
    m_messages << text;
}

Prompt::Button TestPrompt::question(const QString& message, const QString&, const QString&, bool, const QString&)
{
    shown(message);
    m_questions << message;
    if (m_answers.empty()) {
        ADD_FAILURE() << "unanswered question: " << message.toStdString();
        return Prompt::Button::Cancel;
    }
    // The pair is copied out before the pop, so beforeAnswer may queue further answers or ask
    // again without touching a removed element.
    const auto [answer, beforeAnswer] = m_answers.front();
    m_answers.pop_front();
    if (beforeAnswer) {
        beforeAnswer();
    }
    return answer;
}

std::optional<QString> TestPrompt::nextFile(const QString& what)
{
    // An empty queue fails the test and answers as if the dialog had been cancelled.
    if (m_files.empty()) {
        ADD_FAILURE() << "unanswered " << what.toStdString() << " dialog";
        return std::nullopt;
    }
    // Moved out as a plain string and a flag: GCC 12 warns wrongly about a copied optional<QString>.
    const bool chosen = m_files.front().has_value();
    const QString file = chosen ? *m_files.front() : QString();
    m_files.pop_front();
    if (!chosen) {
        return std::nullopt;
    }
    return file;
}

std::optional<QString> TestPrompt::saveFileName(const QString& defaultName, const QString& filter)
{
    shown(QStringLiteral("save dialog"));
    // Recorded before the answer is taken, so a test can check the offered name and filter even
    // when nothing was queued.
    lastDefaultName = defaultName;
    lastFilter = filter;
    return nextFile(QStringLiteral("save"));
}

std::optional<QString> TestPrompt::openFileName(const QString& filter)
{
    shown(QStringLiteral("open dialog"));
    lastFilter = filter;
    return nextFile(QStringLiteral("open"));
}
