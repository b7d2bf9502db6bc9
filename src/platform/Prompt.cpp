#include "platform/Prompt.h"

#include <QDebug>

#include <utility>

namespace
{
// Used before the GUI installs its backend (and by tools without a GUI): nothing may block.
class LogBackend : public Prompt::Backend
{
public:
    void message(const QString& text) override
    {
        qWarning().noquote() << text;
    }
    Prompt::Button question(const QString& message, const QString&, const QString&, bool, const QString&) override
    {
        qWarning().noquote() << message;
        return Prompt::Button::Cancel;
    }
    std::optional<QString> saveFileName(const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> openFileName(const QString&) override
    {
        return std::nullopt;
    }
};

LogBackend logBackend;
Prompt::Backend* current = &logBackend;
// The innermost HeldMessages that is still holding.
Prompt::HeldMessages* holder = nullptr;
} // namespace

void Prompt::message(const QString& text)
{
    if (holder) {
        holder->m_texts << text;
        return;
    }
    current->message(text);
}

Prompt::HeldMessages::HeldMessages()
    : m_outer(holder)
{
    holder = this;
}

Prompt::HeldMessages::~HeldMessages()
{
    try {
        show();
    } catch (...) {
        // A destructor can do no more; show() is called before this wherever a message matters.
    }
}

void Prompt::HeldMessages::show()
{
    if (!m_holding) {
        return;
    }
    m_holding = false;
    // Two holders need not end in the order they began (transactions on two connections): unlink this one wherever
    // it stands. Its messages then go to the holders that still hold, or to the user.
    if (holder == this) {
        holder = m_outer;
    } else {
        for (HeldMessages* inner = holder; inner; inner = inner->m_outer) {
            if (inner->m_outer == this) {
                inner->m_outer = m_outer;
                break;
            }
        }
    }
    const QStringList texts = std::exchange(m_texts, {});
    for (const QString& text : texts) {
        Prompt::message(text);
    }
}

Prompt::Button Prompt::question(const QString& message,
                                const QString& explanation,
                                const QString& actionText,
                                bool showCancel,
                                const QString& cancelText)
{
    return current->question(message, explanation, actionText, showCancel, cancelText);
}

std::optional<QString> Prompt::saveFileName(const QString& defaultName, const QString& filter)
{
    return current->saveFileName(defaultName, filter);
}

std::optional<QString> Prompt::openFileName(const QString& filter)
{
    return current->openFileName(filter);
}

void Prompt::setBackend(Backend* backend)
{
    current = backend ? backend : &logBackend;
}

Prompt::Backend* Prompt::backend()
{
    return current;
}
